// SID and STAR procedures from the files of the data folder's SID_STAR folder:
// the name lists owned by the airport records and the two point tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "database/nav_records.h"

constexpr int PROCEDURE_POINT_ROOM = 40;        // entries of each point table
constexpr size_t PROCEDURE_TEXT_BYTES = 260;    // one value read from a file
constexpr size_t PROCEDURE_PATH_BYTES = 264;   // a file path with its terminator
constexpr int PROCEDURE_SECTION_LIMIT = 1000;   // sections are numbered 000..999
constexpr const char* PROCEDURE_FOLDER_NAME = "SID_STAR";    // below the data folder
constexpr const char* PROCEDURE_FILE_STEM = "ZLT_sid_star";  // then "_XY.dat"
constexpr const char* PROCEDURE_ABSENT_TEXT = "NULL";        // a value that is not there

// Texts of one list: procedure names, runways of a procedure or point names.
struct NameList {
  char** names;        // each on the database heap, terminated
  int32_t count;       // names filled
  int32_t capacity;    // room of names
};

// How the files are read: the value of a key of a section of the file at path
// into out (cut to outBytes), PROCEDURE_ABSENT_TEXT when file, section or key is absent.
struct ProcedureStore {
  void (*read)(const char* path, const char* section, const char* key, char* out,
               size_t outBytes);
};

struct ProcedureFileState {
  ProcedureStore store = {};                 // set at database load
  DbAllocator heap = {};                     // the lists' allocator; set at database load
  char folder[PROCEDURE_PATH_BYTES] = {};    // data folder ending in a backslash
};
extern ProcedureFileState procedureFiles;   // set by SetProcedureSource

struct ProcedurePointTables {
  PointRecord sid[PROCEDURE_POINT_ROOM] = {};    // points of the last SID points load
  PointRecord star[PROCEDURE_POINT_ROOM] = {};   // points of the last STAR load, then its runway end
  int32_t sidCount = 0;                          // filled entries of sid
  int32_t starCount = 0;                         // filled entries of star, the runway end included
};
extern ProcedurePointTables procedurePoints;   // filled by the points loads

// Reader, allocator and data folder; every later load reads through them.
void SetProcedureSource(const ProcedureStore& store, const DbAllocator& heap, const char* folder);

// "<folder>SID_STAR\ZLT_sid_star_XY.dat" of an airport ident: false (out empty)
// when the ident has fewer than two letters or digits first or the path does not fit.
bool ProcedureFilePath(const char* folder, const char* ident, char* out, size_t outBytes);

// Both lists made and filled with the sorted names, unless both exist already.
void LoadProcedureNames(AirportRecord* airport);
// The list refilled with "RW" and the runway of each section of the named procedure, sorted.
void LoadSidRunways(AirportRecord* airport, const char* name);
void LoadStarRunways(AirportRecord* airport, const char* name);
// The list refilled with the point names of the procedure's section for one
// runway (without "RW"), the table with its points; a STAR's runway end after them.
void LoadSidPoints(AirportRecord* airport, const char* name, const char* runway);
void LoadStarPoints(AirportRecord* airport, const char* name, const char* runway);
// Entry n of a table for n below PROCEDURE_POINT_ROOM, else null.
const PointRecord* SidPoint(int n);
const PointRecord* StarPoint(int n);
// 1 with the runway end of this designator ("9L", "27") in out, else 0 and out untouched.
int RunwayEndPoint(PointRecord* out, const char* designator, const AirportRecord* airport);
// Both lists freed and the names loaded again.
void ResetProcedures(AirportRecord* airport);
// Both lists returned to the heap (the database's free).
void FreeProcedureLists(AirportRecord* airport, const DbAllocator& heap);

int32_t NameCount(const NameList* list);              // 0 for no list
const char* NameAt(const NameList* list, int index);  // null outside the list
