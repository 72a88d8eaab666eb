// The database's life cycle: the presence check of its files at the end of
// the self test, the load into memory at the start of operation and the free
// at power-off (the shell sends the page events around the load and the free).
// Reading the files' lines is db_file_reading's.
#pragma once

#include <cstddef>

#include "database/db_file_reading.h"
#include "shell/shell_links.h"   // DatabaseCheck

constexpr size_t DB_PATH_BYTES = 264;   // room of one file path with its terminator
constexpr const char* DATA_FOLDER_NAME = "ZELTAR";   // the data folder, below the root
constexpr const char* MAGDEC_RELATIVE_PATH = "Scenery\\Base\\Scenery\\magdec.bgl";   // below the root
// Shown when a load left records out of damaged or short files.
constexpr const char* DB_SHORT_TEXT = "DATABASE CRITICAL ERROR";

// DatabaseFileState answers.
enum DbFilePresence : int { DB_FILE_ABSENT = 0, DB_FILE_NO_COUNT = 1, DB_FILE_PRESENT = 2 };

// The data folder itself is kept with the folder texts (GetDataFolder).
struct DatabaseFilesState {
  char paths[DB_FILE_COUNT][DB_PATH_BYTES] = {};   // by DbFileKind; set by PrepareDatabaseFiles
  int ilsFreq = 1;                                 // ILSFREQ, 1 until the settings say otherwise
  DatabaseLoadReport report = {};                  // what the last load gave
};
extern DatabaseFilesState databaseFiles;   // the paths, setting and report of the set in use

// The paths of the files made from root (ending in a backslash) and the data
// folder made when absent. A DatabaseCheck: DB_READY when every file is there
// with its count line, DB_CRITICAL when the folder cannot be made or used,
// DB_MISSING when a file does not open or has lost its count line.
int PrepareDatabaseFiles(const char* root);
// A DbFilePresence: whether the file opens, and whether it has its count line.
int DatabaseFileState(const char* path);
// Frees what a previous load left, then loads the five files, the
// intersections file when EXTINTDB is set, the user waypoints, the variation
// table and the indexes; databaseFiles.report says what was left out, and a
// load that fell short (not stopped) queues DB_SHORT_TEXT.
void LoadDatabase(const char* root);
// Frees every record array, the user slots and the indexes, and empties the
// nearest lists; the database is then empty.
void FreeDatabase();
