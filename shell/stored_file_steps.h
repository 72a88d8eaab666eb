// The calls that write the stored files of the data folder (the database
// files, "fpls.dat", "users.dat", "zeltar.cnf"): one table, the system's
// calls by default, that a test replaces to make any step fail.
#pragma once

#include <cstdio>

// The writers call these on the navigator thread; a test swaps the table
// only while no writer runs.
struct StoredFileSteps {
  FILE* (*open)(const char* path, const char* mode);  // a new file's stream (fopen)
  int (*flush)(FILE* file);                           // 0 when the stream's bytes reached the file (fflush)
  int (*close)(FILE* file);                           // 0 when closed without error (fclose)
  bool (*writeKey)(const char* path, const char* section, const char* key,
                   const char* value);                // one private-profile key written
  bool (*copy)(const char* from, const char* to);     // a file copied over any file at to
  bool (*move)(const char* from, const char* to);     // a file moved over any file at to
  bool (*remove)(const char* path);                   // a file deleted
};

// The system's calls.
extern const StoredFileSteps SYSTEM_STORED_FILE_STEPS;

// The calls the writers use; SYSTEM_STORED_FILE_STEPS unless a test put its own in.
extern StoredFileSteps storedFileSteps;

// Any thread: a file's size in bytes; -1 when it cannot be read or is a folder.
long long StoredFileBytes(const char* path);

// A file made writable and deleted through the table in use; true when none
// is left at path (none was there counts).
bool DiscardStoredFile(const char* path);
