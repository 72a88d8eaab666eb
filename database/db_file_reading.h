// Reading the five database files and isec.txt into navDatabase's record
// arrays, line by line, with the ILS frequencies of the runways, and returning
// the arrays to the heap. When to read them is database_life's.
#pragma once

#include <cstdint>
#include <cstdio>

#include "database/nav_records.h"

// The five database files, by the index of their reports and inputs.
enum DbFileKind : int { DB_FILE_NDB, DB_FILE_VOR, DB_FILE_APT, DB_FILE_WPT, DB_FILE_SUP, DB_FILE_COUNT };
// In the order the presence check tests them.
constexpr const char* DB_FILE_NAMES[DB_FILE_COUNT] = {"NVD_NDB.DAT", "NVD_VOR.DAT", "NVD_APT.DAT",
                                                      "NVD_WPT.DAT", "NVD_SUP.DAT"};
constexpr const char* ISEC_FILE_NAME = "isec.txt";   // the intersections read with EXTINTDB

// What one file gave: the count line, the record lines read, and the records kept.
struct FileLoadReport {
  bool opened;          // the file opened for reading
  bool hasCount;        // its last line is a hexadecimal count
  uint32_t count;       // the count line's number (0 without one)
  uint32_t linesRead;   // record lines read (airports: pairs)
  uint32_t loaded;      // records kept
  uint32_t damaged;     // lines that made no record: too long, no identifier, off the globe
};

// What a whole load gave, file by file.
struct DatabaseLoadReport {
  FileLoadReport files[DB_FILE_COUNT];   // by DbFileKind; WPT holds isec.txt with EXTINTDB
  uint32_t ilsLines;                     // ILS lines of the VOR file
  uint32_t ilsApplied;                   // runway ends that got a frequency
  int userDamaged;                       // users.dat entries that did not load (slots held)
};

// What a load needs besides the files.
struct DatabaseLoadInputs {
  std::FILE* files[DB_FILE_COUNT];   // by DbFileKind, null when not opened
  std::FILE* isec;                   // isec.txt, read instead of NVD_WPT.DAT when extIntDb
  int ilsFreq;                       // ILSFREQ: non-zero gives the runways their ILS frequencies
  int extIntDb;                      // EXTINTDB
  DbAllocator heap;                  // the database heap
};

// Fills the five arrays from the files (not the user slots, not the indexes).
void LoadDatabaseFiles(const DatabaseLoadInputs& inputs, DatabaseLoadReport* report);
// True when a load left records out: lines damaged, fewer lines than the
// count, or a file without its count line.
bool LoadFellShort(const DatabaseLoadReport& report);

// Per-file loaders: the records of an open file whose count line said count
// (0 without one) into navDatabase's array of the kind, sorted by identifier;
// damaged lines counted in report and skipped; no array when the heap gives
// none. Each ends between records once a stop is requested (work_stop.h).
void LoadNdbs(std::FILE* file, uint32_t count, const DbAllocator& heap, FileLoadReport* report);
void LoadVors(std::FILE* file, uint32_t count, const DbAllocator& heap, int ilsFreq,
              FileLoadReport* report, DatabaseLoadReport* ils);
void LoadAirports(std::FILE* file, uint32_t count, const DbAllocator& heap, FileLoadReport* report);
void LoadIntersections(std::FILE* file, uint32_t count, const DbAllocator& heap,
                       FileLoadReport* report);
void LoadIsecFile(std::FILE* file, const DbAllocator& heap, FileLoadReport* report);
void LoadSupplementaryWaypoints(std::FILE* file, uint32_t count, const DbAllocator& heap,
                                FileLoadReport* report);

// One isec.txt line: identifier, latitude and longitude, then a blank, a tab
// or the line's end.
bool ParseIsecLine(const char* line, WaypointRecord* out);
// The airport with exactly this identifier (case counts) in the sorted
// airport array; null when none or for a null identifier.
AirportRecord* FindAirportExact(const char* ident);

// Returns every array, runway and COM array to the heap; counts 0.
void FreeDatabaseArrays(const DbAllocator& heap);

// True when an open file ends with its count line, as the loader reads it.
bool DatabaseFileHasCountLine(std::FILE* file);
