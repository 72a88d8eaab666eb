// The spatial grid of one-degree cells and the identifier index over the
// records of the navigation database, with the duplicate test of the load.
#pragma once

#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "database/ident_key.h"
#include "database/nav_records.h"

constexpr int GRID_COLUMNS = 360;   // longitude 0..359 east of Greenwich
constexpr int GRID_ROWS = 181;      // latitude -90..90

// Ids in the order they were filed.
using IdList = std::vector<DatabaseId>;

// The identifier index: one (key, id) pair per indexed record, sorted by key
// in two arrays side by side; the ids of one key keep their insertion order.
struct IdentIndex {
  std::vector<IdentKey> keys;     // sorted
  std::vector<DatabaseId> ids;    // ids[i] is filed under keys[i]
  bool empty() const { return keys.empty(); }
};

// The ids of one key, as the index holds them.
struct IdRun {
  const DatabaseId* ids;
  size_t count;
  const DatabaseId* begin() const { return ids; }
  const DatabaseId* end() const { return ids + count; }
  size_t size() const { return count; }
  DatabaseId operator[](size_t i) const { return ids[i]; }
};

// The ids of one cell in insertion order: the cell's run of the block a build
// filled, until a change one id at a time gives the cell a list of its own.
struct GridCellIds {
  const DatabaseId* ids = nullptr;
  uint32_t count = 0;
  std::unique_ptr<IdList> own;   // once changed; ids is then its data
  const DatabaseId* begin() const { return ids; }
  const DatabaseId* end() const { return ids + count; }
  size_t size() const { return count; }
  bool empty() const { return count == 0; }
  DatabaseId operator[](size_t i) const { return ids[i]; }
};

// Both indexes, empty from module load; filled by BuildIndexes, changed by the
// user-waypoint operations, emptied by ClearIndexes at power-off.
struct SpatialIndexState {
  GridCellIds cells[GRID_COLUMNS][GRID_ROWS];
  IdList cellBlock;                          // the runs of the cells the last build filled
  IdentIndex identIndex;                     // ids of every identifier key
  IdRun found;                               // the run FindIdentKey answered last
};
extern SpatialIndexState spatialIndex;

// What is filed: the record's number, its type (-1: a user waypoint, which
// the load's duplicate test passes by) and its index in its own array.
struct IndexEntry {
  DatabaseId id;
  int32_t type;
  int32_t local;
};

// Column and row of a position; false (no cell) for a position outside
// -180..180 and -90..90 or not finite.
bool GridCellOf(double lon, double lat, int* column, int* row);
// The cell of a position, null when the position has no cell.
const GridCellIds* GridCell(double lon, double lat);
const GridCellIds* GridCellAt(int column, int row);   // null outside the grid

// The ids of a key, null when the key is absent (never adds it); the run
// stays valid until the next look-up or change of the index.
const IdRun* FindIdentKey(IdentKey key);
// Distinct keys in the identifier index.
size_t IdentKeyCount();

// One record (a user waypoint) into its cell and under its identifier, after
// those there; and out again.
void IndexRecord(double lon, double lat, const IndexEntry& entry, const char* ident);
void UnindexRecord(double lon, double lat, const IndexEntry& entry, const char* ident);
// 0 when both have the same frequency and exactly the same position, else 1:
// the duplicate test of navaids in one cell, and the pages' DUP key.
int NdbDiffers(const NdbRecord& a, const NdbRecord& b);
int VorDiffers(const VorRecord& a, const VorRecord& b);

// How airport a stands to airport b of the same cell in the duplicate test:
// the first of them with more runways, then more COMs, keeps the slot.
enum AirportComparison : int {
  AIRPORTS_ALIKE = 0,          // same identifier, runway and COM counts
  AIRPORTS_OTHER_IDENT = 1,    // other identifiers: no duplicates
  AIRPORT_MORE_RUNWAYS = 2,    // a has more runways
  AIRPORT_FEWER_RUNWAYS = 3,
  AIRPORT_MORE_COMS = 4,       // as many runways, a has more COMs
  AIRPORT_FEWER_COMS = 5,
};
AirportComparison CompareAirportRecords(const AirportRecord& a, const AirportRecord& b);

// Indexes every array of navDatabase and the used user slots. Of NDBs and
// VORs with the same type and frequency at exactly the same place only the
// first is indexed; of airports with the same identifier in a cell the
// first slot, which is given the record with more runways, then more COMs.
void BuildIndexes();
// Empties every cell and every key.
void ClearIndexes();

// The record of any id of the six blocks, null outside them.
const PointRecord* RecordOfId(DatabaseId id);
// First DatabaseId of the user block: the sum of the five counts.
DatabaseId UserBlockStart();
