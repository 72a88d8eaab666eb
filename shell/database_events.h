// The database's load and free as the shell runs them: the database's own call
// first, then the page events of the pages that hold records.
#pragma once

// Navigator thread.
// The load at the start of operation from the simulator's root folder, then PAGE_INIT to the FPL and APT pages
// once the records exist.
void LoadDatabaseThenInitPages(const char* root);
// The free at power-off, then PAGE_RESET to the NDB, VOR, APT, INT, SUP, FPL,
// left NAV and ACT pages, in this order.
void FreeDatabaseThenResetPages();
