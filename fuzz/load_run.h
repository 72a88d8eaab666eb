// One load of the database files from texts in memory, its records checked
// and held against the lines of the texts, everything returned to the heap
// afterwards.
#pragma once

#include <memory>
#include <string>

#include "database/db_file_reading.h"
#include "database/spatial_index.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/load_oracle.h"

// Text of each database file by DbFileKind. isec reaches the load only when hasIsec is set, and
// ilsFreq and extIntDb are copied into the inputs unchanged.
struct LoadTexts {
  std::string files[DB_FILE_COUNT];   // by DbFileKind
  std::string isec;
  bool hasIsec = false;
  int ilsFreq = 1;
  int extIntDb = 0;
};

// Steps from the first record's head by stride bytes, so one loop serves every array whose records
// hold a PointRecord. With stride set to the record's size, i = 2 lands on the third record's
// head.
inline void CheckRecords(const PointRecord* first, size_t stride, int32_t count) {
  FUZZ_ASSERT(count >= 0);
  for (int32_t i = 0; i < count; ++i) {
    const PointRecord& p = *reinterpret_cast<const PointRecord*>(
        reinterpret_cast<const char*>(first) + static_cast<size_t>(i) * stride);
    // strnlen is bounded by the array, so an identifier without a terminator still gives a length
    // of at most sizeof ident.
    const size_t n = strnlen(p.ident, sizeof p.ident);
    FUZZ_ASSERT(n >= 1 && n <= IDENT_MAX_CHARS);
    FUZZ_ASSERT(p.lat >= -90.0 && p.lat <= 90.0 && p.lon >= -180.0 && p.lon <= 180.0);
  }
}

// Loads, checks every record kept against the oracle and the index over
// them, frees; the report stays.
inline void LoadAndCheck(const LoadTexts& texts, DatabaseLoadReport* report) {
  // The readers are held until the function returns, so each handle copied into in.files stays
  // valid through the load.
  std::unique_ptr<MemoryReadFile> files[DB_FILE_COUNT];
  DatabaseLoadInputs in = {};
  for (int k = 0; k < DB_FILE_COUNT; ++k) {
    files[k] = std::make_unique<MemoryReadFile>(texts.files[k]);
    in.files[k] = files[k]->file;
  }
  // Built even when hasIsec is false, so the handle outlives the load whenever it is passed.
  MemoryReadFile isec(texts.isec);
  in.isec = texts.hasIsec ? isec.file : nullptr;
  in.ilsFreq = texts.ilsFreq;
  in.extIntDb = texts.extIntDb;
  in.heap = FUZZ_HEAP;
  LoadDatabaseFiles(in, report);
  // No file keeps more records than it read lines, unless it read no lines at all.
  for (const FileLoadReport& f : report->files) FUZZ_ASSERT(f.loaded <= f.linesRead || f.linesRead == 0);
  const NavDatabase& db = navDatabase;
  // A null array is skipped, since taking its first element's head would dereference null.
  if (db.ndbs) CheckRecords(&db.ndbs[0].head, sizeof db.ndbs[0], db.ndbCount);
  if (db.vors) CheckRecords(&db.vors[0].head, sizeof db.vors[0], db.vorCount);
  if (db.airports) CheckRecords(&db.airports[0].head, sizeof db.airports[0], db.airportCount);
  if (db.intersections)
    CheckRecords(&db.intersections[0].head, sizeof db.intersections[0], db.intersectionCount);
  if (db.supWaypoints) CheckRecords(&db.supWaypoints[0].head, sizeof db.supWaypoints[0], db.supCount);
  // Any airport with runways or frequencies must have the array that holds them.
  for (int32_t i = 0; db.airports && i < db.airportCount; ++i) {
    const AirportRecord& a = db.airports[i];
    FUZZ_ASSERT(a.runwayCount >= 0 && a.comCount >= 0);
    FUZZ_ASSERT((a.runwayCount == 0 || a.runways) && (a.comCount == 0 || a.coms));
  }
  // Without isec the oracle gets empty text, matching the null isec handle given to the load.
  CheckLoadAgainstLines(texts.files, texts.hasIsec ? texts.isec : std::string(), texts.extIntDb != 0);
  // The indexes are built over the loaded arrays and cleared before those arrays go back to the
  // heap.
  BuildIndexes();
  ClearIndexes();
  FreeDatabaseArrays(FUZZ_HEAP);
}
