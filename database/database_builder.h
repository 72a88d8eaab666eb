// The database builder: the five database files made from the simulator's
// scenery library, local areas and areas in cabinet files on a scenery disc.
#pragma once

#include "shell/shell_links.h"  // BuildProgressFn

// A progress callback that shows nothing.
void IgnoreBuildProgress(int percent);

// Runs BuildDatabase(root, progress): 0 when the five files were put in place, else 1.
int RunDatabaseBuild(const char* root, BuildProgressFn progress);

// The update of files already in use: 1 (the files as they were) when root
// has no scenery library list, whose absence would leave them empty; else RunDatabaseBuild.
int RunDatabaseUpdate(const char* root, BuildProgressFn progress);

// Builds the five files of root's data folder; root ends with a backslash.
// progress is told the percentage of areas done before each area. The files
// are written aside and put in place only when all five are complete, every
// byte of each in its file: false (and the files as they were) when that
// fails, and at once when a database file is read-only.
bool BuildDatabase(const char* root, BuildProgressFn progress = IgnoreBuildProgress);
