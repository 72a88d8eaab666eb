// The spatial grid of one-degree cells and the identifier index over the
// records of the navigation database, with the duplicate test of the load.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "database/ident_key.h"
#include "database/nav_records.h"

constexpr int GRID_COLUMNS = 360;   // longitude 0..359 east of Greenwich
constexpr int GRID_ROWS = 181;      // latitude -90..90

using IdList = std::vector<DatabaseId>;

// Both indexes, empty from module load; filled by BuildIndexes, changed by the
// user-waypoint operations, emptied by ClearIndexes at power-off.
struct SpatialIndexState {
  IdList cells[GRID_COLUMNS][GRID_ROWS];     // ids of a cell in insertion order
  std::map<IdentKey, IdList> identIndex;     // ids of an identifier key; no empty list kept
  // What the duplicate test looks for among the NDBs, VORs and airports in the
  // grid, so that it takes no walk over a cell:
  std::set<std::tuple<int32_t, int32_t, double, double>> navaids;   // type, freqHz, lat, lon
  std::map<std::pair<int32_t, std::string>, int32_t> airports;      // cell, ident -> array index
};
extern SpatialIndexState spatialIndex;

// What IndexRecord files: the record's number, its type (-1: no duplicate test)
// and its index in its own array.
struct IndexEntry {
  DatabaseId id;
  int32_t type;
  int32_t local;
};

// Column and row of a position; false (no cell) for a position outside
// -180..180 and -90..90 or not finite.
bool GridCellOf(double lon, double lat, int* column, int* row);
// The cell list of a position, null when the position has no cell.
IdList* GridCell(double lon, double lat);
IdList* GridCellAt(int column, int row);   // null outside the grid

// The list of a key, null when the key is absent (never adds it).
const IdList* FindIdentKey(IdentKey key);

void IndexRecord(double lon, double lat, const IndexEntry& entry, const char* ident);
void UnindexRecord(double lon, double lat, const IndexEntry& entry, const char* ident);
// 0 when both have the same frequency and exactly the same position, else 1:
// the duplicate test of navaids in one cell, and the pages' DUP key.
int NdbDiffers(const NdbRecord& a, const NdbRecord& b);
int VorDiffers(const VorRecord& a, const VorRecord& b);

bool IsDuplicateInCell(double lat, double lon, const IndexEntry& entry);
int CompareAirportRecords(const AirportRecord& a, const AirportRecord& b);

// Indexes every array of navDatabase and the used user slots.
void BuildIndexes();
// Empties every cell and every key.
void ClearIndexes();

// The record of any id of the six blocks, null outside them.
const PointRecord* RecordOfId(DatabaseId id);
// First DatabaseId of the user block: the sum of the five counts.
DatabaseId UserBlockStart();
