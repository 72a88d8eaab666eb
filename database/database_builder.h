// The database builder: the five database files made from the simulator's
// scenery library, local areas and areas in cabinet files on a scenery disc.
#pragma once

// Runs BuildDatabase(root): 0 when the five files were put in place, else 1.
int RunDatabaseBuild(const char* root);

// The update of files already in use: 1 (the files as they were) when root
// has no scenery library list, whose absence would leave them empty; else RunDatabaseBuild.
int RunDatabaseUpdate(const char* root);

// Builds the five files of root's data folder; root ends with a backslash.
// The files are written aside and put in place only when all five are
// complete: false (and the files as they were) when that fails.
bool BuildDatabase(const char* root);
