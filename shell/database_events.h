// The database's load and free as the shell runs them: the database's own call
// first, then the page events of the pages that hold records.
#pragma once

// The load at the start of operation, then PAGE_INIT to the FPL and APT pages
// once the records exist.
void LoadDatabaseThenInitPages(const char* root);
// The free at power-off, then PAGE_RESET to the NDB, VOR, APT, INT, SUP, FPL
// and left NAV pages, in this order.
void FreeDatabaseThenResetPages();
