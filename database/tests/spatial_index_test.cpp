// Grid cells of positions, filling both indexes, the duplicate test and
// removing a record again.
#include "database/spatial_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "database/ident_key.h"
#include "testing/small_database.h"

namespace {

struct CellCase {
  double lon;
  double lat;
  bool hasCell;
  int column;
  int row;
};

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

const CellCase CELL_CASES[] = {
    {0.0, 0.0, true, 0, 90},       {0.5, 0.5, true, 0, 90},       {-0.5, -0.5, true, 359, 89},
    {180.0, 10.0, true, 180, 100}, {-180.0, 10.0, true, 180, 100}, {179.99, 89.99, true, 179, 179},
    {-179.5, -89.5, true, 180, 0}, {12.0, 90.0, true, 12, 180},   {12.0, -90.0, true, 12, 0},
    {-1e-300, 0.0, true, 0, 90},   // just west of Greenwich rounds to 360, the cell of 0
    {180.001, 0.0, false, 0, 0},   {-180.001, 0.0, false, 0, 0},  {0.0, 90.5, false, 0, 0},
    {0.0, -91.0, false, 0, 0},     {NaN, 0.0, false, 0, 0},       {0.0, NaN, false, 0, 0},
    {INF, 0.0, false, 0, 0},       {0.0, -INF, false, 0, 0},
};

TEST(GridCell, ColumnAndRowOfPositions) {
  for (const CellCase& c : CELL_CASES) {
    int column = -1, row = -1;
    const bool has = GridCellOf(c.lon, c.lat, &column, &row);
    EXPECT_EQ(has, c.hasCell) << c.lon << " " << c.lat;
    EXPECT_EQ(GridCell(c.lon, c.lat) != nullptr, c.hasCell) << c.lon << " " << c.lat;
    if (has && c.hasCell) {
      EXPECT_EQ(column, c.column) << c.lon << " " << c.lat;
      EXPECT_EQ(row, c.row) << c.lon << " " << c.lat;
      EXPECT_EQ(GridCell(c.lon, c.lat), GridCellAt(c.column, c.row));
    }
  }
  EXPECT_EQ(GridCellAt(360, 0), nullptr);
  EXPECT_EQ(GridCellAt(0, 181), nullptr);
  EXPECT_EQ(GridCellAt(-1, 0), nullptr);
}

class Indexes : public ::testing::Test {
 protected:
  SmallDatabase db;
  void TearDown() override { UninstallDatabase(); }
  IdList keyIds;   // the ids of the last Key
  const IdList* Key(const char* ident) {
    const IdRun* run = FindIdentKey(KeyFromIdent(ident));
    if (!run) return nullptr;
    keyIds.assign(run->begin(), run->end());
    return &keyIds;
  }
  IdList Cell(double lon, double lat) {
    const GridCellIds* cell = GridCell(lon, lat);
    return IdList(cell->begin(), cell->end());
  }
};

TEST_F(Indexes, NavaidsAtOnePlaceWithOneFrequencyKeepTheFirst) {
  db.ndbs = {Ndb("AB", 10.5, 20.5, 350000), Ndb("CD", 10.5, 20.5, 350000),
             Ndb("EF", 10.5, 20.5, 351000)};
  db.vors = {Vor("VX", 10.6, 20.6, 113500000), Vor("VY", 10.6, 20.6, 113500000),
             Vor("VZ", 10.6, 20.7, 113500000)};
  db.Install();
  BuildIndexes();
  // NDB ids 0..2, VOR ids 3..5: the second of each pair is a duplicate.
  EXPECT_EQ(Cell(20.5, 10.5), (IdList{0, 2, 3, 5}));
  ASSERT_NE(Key("AB"), nullptr);
  EXPECT_EQ(Key("CD"), nullptr);
  EXPECT_EQ(Key("VY"), nullptr);
  EXPECT_EQ(*Key("VZ"), IdList{5});
}

TEST_F(Indexes, AirportDuplicatesKeepTheRicherOneInTheIndexedSlot) {
  struct Case {
    int firstRunways, firstComs, laterRunways, laterComs;
    bool exchanged;
  };
  const Case cases[] = {
      {1, 3, 2, 0, true},    // later has more runways
      {2, 1, 2, 4, true},    // as many runways, more COMs
      {2, 2, 2, 2, false},   // same counts
      {3, 0, 2, 9, false},   // later has fewer runways
      {2, 5, 2, 1, false},   // fewer COMs
  };
  for (const Case& c : cases) {
    db.airports = {Airport("EDDF", 50.03, 8.57, c.firstRunways, c.firstComs),
                   Airport("EDDF", 50.04, 8.56, c.laterRunways, c.laterComs)};
    db.Install();
    BuildIndexes();
    EXPECT_EQ(Cell(8.5, 50.0), IdList{0});
    EXPECT_EQ(*Key("EDDF"), IdList{0});
    const AirportRecord& indexed = db.airports[0];
    EXPECT_EQ(indexed.runwayCount, c.exchanged ? c.laterRunways : c.firstRunways);
    EXPECT_EQ(indexed.comCount, c.exchanged ? c.laterComs : c.firstComs);
    EXPECT_EQ(indexed.head.lat, c.exchanged ? 50.04 : 50.03);
    EXPECT_EQ(db.airports[1].runwayCount, c.exchanged ? c.firstRunways : c.laterRunways);
    UninstallDatabase();
  }
}

// Tens of thousands of records in one cell: each duplicate test looks the
// record up instead of walking the cell.
TEST_F(Indexes, CrowdedCellKeepsOneOfEachDuplicate) {
  constexpr int NDBS = 80000, AIRPORTS = 5000;
  char ident[16];
  for (int i = 0; i < NDBS; ++i) {
    std::snprintf(ident, sizeof ident, "%05d", i);
    db.ndbs.push_back(Ndb(ident, 10.0 + (i % 400) / 400.0, 20.0 + (i / 400) / 400.0, 350000));
  }
  for (int i = 0; i < NDBS; i += 1000) {   // the same place and frequency under other idents
    NdbRecord copy = db.ndbs[i];
    copy.head.ident[0] = 'D';
    db.ndbs.push_back(copy);
  }
  for (int copy = 0; copy < 2; ++copy)
    for (int i = 0; i < AIRPORTS; ++i) {
      std::snprintf(ident, sizeof ident, "A%04d", i);
      db.airports.push_back(Airport(ident, 30.5, 40.5, copy + 1));
    }
  db.Install();
  BuildIndexes();
  const IdList& ndbCell = Cell(20.5, 10.5);
  ASSERT_EQ(ndbCell.size(), static_cast<size_t>(NDBS));
  EXPECT_EQ(ndbCell.front(), 0);
  EXPECT_EQ(ndbCell.back(), NDBS - 1);
  EXPECT_EQ(Key("D0000"), nullptr);
  const IdList& airportCell = Cell(40.5, 30.5);
  ASSERT_EQ(airportCell.size(), static_cast<size_t>(AIRPORTS));
  for (int i = 0; i < AIRPORTS; ++i) {
    EXPECT_EQ(db.airports[i].runwayCount, 2) << i;             // the richer one, exchanged in
    EXPECT_EQ(db.airports[AIRPORTS + i].runwayCount, 1) << i;
  }
}

// Navaids and airports over several cells, their duplicate keys out of order
// from cell to cell: each record is kept out exactly when an earlier one of
// the same kind has its key (found here by comparing every earlier record).
TEST_F(Indexes, DuplicatesOverManyCellsAreThoseOfAnEarlierRecord) {
  constexpr int NDBS = 60, AIRPORTS = 40;
  char ident[16];
  for (int i = 0; i < NDBS; ++i) {
    std::snprintf(ident, sizeof ident, "N%02d", i);
    db.ndbs.push_back(Ndb(ident, 10.5 + i % 3, 20.5 - i % 4, 400000 - (i % 2) * 100000));
  }
  for (int i = 0; i < AIRPORTS; ++i) {
    std::snprintf(ident, sizeof ident, "A%d", i % 4);
    db.airports.push_back(Airport(ident, 30.5 - i % 3, 40.5 + i % 2, 1));
  }
  db.Install();
  BuildIndexes();
  for (int i = 0; i < NDBS; ++i) {
    bool earlier = false;
    for (int j = 0; j < i; ++j)
      earlier = earlier || (db.ndbs[j].freqHz == db.ndbs[i].freqHz && db.ndbs[j].head.lat == db.ndbs[i].head.lat &&
                            db.ndbs[j].head.lon == db.ndbs[i].head.lon);
    const IdList& cell = Cell(db.ndbs[i].head.lon, db.ndbs[i].head.lat);
    EXPECT_EQ(std::count(cell.begin(), cell.end(), i), earlier ? 0 : 1) << db.ndbs[i].head.ident;
  }
  for (int i = 0; i < AIRPORTS; ++i) {
    bool earlier = false;
    for (int j = 0; j < i; ++j) {
      int columnI = 0, rowI = 0, columnJ = 0, rowJ = 0;
      GridCellOf(db.airports[i].head.lon, db.airports[i].head.lat, &columnI, &rowI);
      GridCellOf(db.airports[j].head.lon, db.airports[j].head.lat, &columnJ, &rowJ);
      earlier = earlier || (std::strcmp(db.airports[j].head.ident, db.airports[i].head.ident) == 0 &&
                            columnI == columnJ && rowI == rowJ);
    }
    const IdList& cell = Cell(db.airports[i].head.lon, db.airports[i].head.lat);
    EXPECT_EQ(std::count(cell.begin(), cell.end(), NDBS + i), earlier ? 0 : 1) << i;
  }
}

// What a build files, worked out plainly: each record against every earlier
// one in id order, the cells filled in id order, the keys by a stable sort.
struct ReferenceBuild {
  std::vector<std::pair<int, IdList>> cells;   // (column * GRID_ROWS + row, ids) of each cell with ids
  std::vector<std::pair<IdentKey, DatabaseId>> keys;
  std::vector<AirportRecord> airports;         // after the exchanges
};

ReferenceBuild BuildPlainly(const SmallDatabase& db) {
  ReferenceBuild ref;
  ref.airports = db.airports;
  std::vector<IdList> cells(GRID_COLUMNS * GRID_ROWS);
  auto cellOf = [](const PointRecord& head) {
    int column = 0, row = 0;
    return GridCellOf(head.lon, head.lat, &column, &row) ? column * GRID_ROWS + row : -1;
  };
  auto file = [&](const PointRecord& head, DatabaseId id) {
    if (cellOf(head) >= 0) cells[cellOf(head)].push_back(id);
    ref.keys.emplace_back(KeyFromIdent(head.ident), id);
  };
  DatabaseId id = 0;
  auto sameNavaid = [&](const auto& a, const auto& b) {
    return a.freqHz == b.freqHz && a.head.lat == b.head.lat && a.head.lon == b.head.lon && cellOf(a.head) >= 0;
  };
  for (size_t i = 0; i < db.ndbs.size(); ++i, ++id) {
    bool earlier = false;
    for (size_t j = 0; j < i; ++j) earlier = earlier || sameNavaid(db.ndbs[j], db.ndbs[i]);
    if (!earlier) file(db.ndbs[i].head, id);
  }
  for (size_t i = 0; i < db.vors.size(); ++i, ++id) {
    bool earlier = false;
    for (size_t j = 0; j < i; ++j) earlier = earlier || sameNavaid(db.vors[j], db.vors[i]);
    if (!earlier) file(db.vors[i].head, id);
  }
  for (size_t i = 0; i < ref.airports.size(); ++i, ++id) {
    AirportRecord& later = ref.airports[i];
    size_t j = 0;
    while (j < i && !(cellOf(later.head) >= 0 && cellOf(ref.airports[j].head) == cellOf(later.head) &&
                      std::strncmp(ref.airports[j].head.ident, later.head.ident, IDENT_BYTES) == 0))
      ++j;
    if (j == i) {
      file(later.head, id);
      continue;
    }
    AirportRecord& first = ref.airports[j];
    if (later.runwayCount > first.runwayCount ||
        (later.runwayCount == first.runwayCount && later.comCount > first.comCount))
      std::swap(first, later);
  }
  for (const WaypointRecord& r : db.intersections) file(r.head, id++);
  for (const WaypointRecord& r : db.sups) file(r.head, id++);
  for (const WaypointRecord& r : db.users) {
    if (r.head.ident[0] != '\0') file(r.head, id);
    ++id;
  }
  for (size_t c = 0; c < cells.size(); ++c)
    if (!cells[c].empty()) ref.cells.emplace_back(static_cast<int>(c), cells[c]);
  std::stable_sort(ref.keys.begin(), ref.keys.end(),
                   [](const std::pair<IdentKey, DatabaseId>& a, const std::pair<IdentKey, DatabaseId>& b) {
                     return a.first < b.first;
                   });
  return ref;
}

// Every cell and key of the index against the plain build.
void ExpectFiledAs(const ReferenceBuild& ref) {
  std::vector<std::pair<int, IdList>> cells;
  for (int column = 0; column < GRID_COLUMNS; ++column)
    for (int row = 0; row < GRID_ROWS; ++row) {
      const GridCellIds* cell = GridCellAt(column, row);
      if (!cell->empty()) cells.emplace_back(column * GRID_ROWS + row, IdList(cell->begin(), cell->end()));
    }
  EXPECT_EQ(cells, ref.cells);
  const IdentIndex& index = spatialIndex.identIndex;
  ASSERT_EQ(index.keys.size(), ref.keys.size());
  ASSERT_EQ(index.ids.size(), ref.keys.size());
  for (size_t i = 0; i < ref.keys.size(); ++i) {
    EXPECT_EQ(index.keys[i], ref.keys[i].first) << i;
    EXPECT_EQ(index.ids[i], ref.keys[i].second) << i;
  }
}

// Navaids and airports repeating over cells both sparse and crowded (more
// than a few airports of one identifier in a cell), records without a cell,
// free and used user slots: filed as the plain build files them; then a
// waypoint added and one taken out of a filled cell, and a second build
// without a clear, after what the first filed.
TEST_F(Indexes, FiledAsAPlainBuildFilesThem) {
  uint32_t state = 2024;
  auto next = [&state](uint32_t n) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % n;
  };
  char ident[IDENT_BYTES];
  const double places[] = {10.25, 10.5, 10.75, 11.5, -0.5, 0.0};
  for (int i = 0; i < 400; ++i) {
    std::snprintf(ident, sizeof ident, "N%u", next(40));
    db.ndbs.push_back(Ndb(ident, places[next(6)], places[next(4)] + 20.0, 300000 + 1000 * static_cast<int>(next(3))));
  }
  for (int i = 0; i < 200; ++i) {
    std::snprintf(ident, sizeof ident, "V%u", next(30));
    db.vors.push_back(Vor(ident, places[next(4)], places[next(6)] + 20.0, 113000000 + 50000 * static_cast<int>(next(2))));
  }
  for (int i = 0; i < 150; ++i)   // a few a cell
    db.ndbs.push_back(Ndb("M1", 50.5 + next(8), 0.5 + next(8), 200000 + 1000 * static_cast<int>(next(2))));
  db.ndbs.push_back(Ndb("NAN", NaN, 20.5, 300000));
  for (int i = 0; i < 150; ++i)   // a few a cell
    db.ndbs.push_back(Ndb("M1", 50.5 + next(8), 0.5 + next(8), 200000 + 1000 * static_cast<int>(next(2))));
  db.ndbs.push_back(Ndb("NAN", NaN, 20.5, 300000));
  for (int i = 0; i < 600; ++i) {
    // Most in two crowded cells, the rest a few a cell.
    const bool spread = next(4) == 0;
    std::snprintf(ident, sizeof ident, "A%u", next(spread ? 6 : 25));
    const double lat = spread ? 30.5 + next(5) : 30.2 + 0.1 * next(7);
    const double lon = spread ? -100.5 + next(4) : 40.1 + 0.1 * next(2) + (next(2) ? 1.0 : 0.0);
    db.airports.push_back(Airport(ident, lat, lon, static_cast<int>(next(4)), static_cast<int>(next(3))));
  }
  db.airports.push_back(Airport("A1", 95.0, 40.5, 3));   // no cell: never a duplicate
  db.airports.push_back(Airport("A1", 95.0, 40.5, 4));
  for (int i = 0; i < 500; ++i) {
    std::snprintf(ident, sizeof ident, "F%u", next(60));
    db.intersections.push_back(Fix(ident, places[next(6)], places[next(6)] + 20.0));
  }
  db.intersections.push_back(Fix("LONE", 60.5, 60.5));   // alone in its cell
  db.sups = {Fix("N3", 10.5, 20.5), Fix("S1", 200.0, 0.0)};
  db.users[2] = Fix("U1", 10.5, 20.5, WPT_NDB);
  db.users[9] = Fix("A3", 30.5, 40.5, WPT_APT);
  db.Install();
  const ReferenceBuild ref = BuildPlainly(db);
  BuildIndexes();
  ExpectFiledAs(ref);
  for (size_t i = 0; i < db.airports.size(); ++i) {
    EXPECT_EQ(db.airports[i].runwayCount, ref.airports[i].runwayCount) << i;
    EXPECT_EQ(db.airports[i].comCount, ref.airports[i].comCount) << i;
    EXPECT_EQ(db.airports[i].head.lat, ref.airports[i].head.lat) << i;
  }

  // A user waypoint into a filled cell and an NDB out of it, as the user
  // waypoints change cells one id at a time.
  const DatabaseId extra = UserBlockStart() + 20;
  const NdbRecord& ndb = db.ndbs[0];
  IdList expected;
  int column = 0, row = 0;
  ASSERT_TRUE(GridCellOf(ndb.head.lon, ndb.head.lat, &column, &row));
  for (const auto& cell : ref.cells)
    if (cell.first == column * GRID_ROWS + row) expected = cell.second;
  ASSERT_FALSE(expected.empty());
  IndexRecord(ndb.head.lon, ndb.head.lat, IndexEntry{extra, -1, 20}, "U2");
  expected.push_back(extra);
  EXPECT_EQ(Cell(ndb.head.lon, ndb.head.lat), expected);
  UnindexRecord(ndb.head.lon, ndb.head.lat, IndexEntry{0, WPT_NDB, 0}, ndb.head.ident);
  expected.erase(std::find(expected.begin(), expected.end(), 0));
  EXPECT_EQ(Cell(ndb.head.lon, ndb.head.lat), expected);

  // A second build without the intersections: each cell and key gets the ids
  // filed again after those it holds; a cell of intersections only keeps its.
  std::vector<std::pair<int, IdList>> cellsBefore = ref.cells;
  for (auto& cell : cellsBefore)
    if (cell.first == column * GRID_ROWS + row) cell.second = expected;
  std::vector<std::pair<IdentKey, DatabaseId>> keysBefore = ref.keys;
  keysBefore.erase(std::find(keysBefore.begin(), keysBefore.end(),
                             std::make_pair(KeyFromIdent(ndb.head.ident), DatabaseId{0})));
  keysBefore.emplace_back(KeyFromIdent("U2"), extra);
  db.intersections.clear();
  db.Install();
  const ReferenceBuild again = BuildPlainly(db);
  ReferenceBuild both;
  std::vector<IdList> cells(GRID_COLUMNS * GRID_ROWS);
  for (const auto& cell : cellsBefore) cells[cell.first] = cell.second;
  for (const auto& cell : again.cells) cells[cell.first].insert(cells[cell.first].end(), cell.second.begin(), cell.second.end());
  for (size_t c = 0; c < cells.size(); ++c)
    if (!cells[c].empty()) both.cells.emplace_back(static_cast<int>(c), cells[c]);
  both.keys = keysBefore;
  both.keys.insert(both.keys.end(), again.keys.begin(), again.keys.end());
  std::stable_sort(both.keys.begin(), both.keys.end(),
                   [](const std::pair<IdentKey, DatabaseId>& a, const std::pair<IdentKey, DatabaseId>& b) {
                     return a.first < b.first;
                   });
  BuildIndexes();
  ExpectFiledAs(both);
}

TEST_F(Indexes, AirportsWithOtherIdentsOrCellsAreNoDuplicates) {
  db.airports = {Airport("KAAA", 40.1, -75.1, 1), Airport("kaaa", 40.2, -75.2, 2),
                 Airport("KAAA", 41.1, -75.1, 3)};
  db.Install();
  BuildIndexes();
  EXPECT_EQ(Cell(-75.1, 40.1), (IdList{0, 1}));
  EXPECT_EQ(*Key("KAAA"), (IdList{0, 2}));
  EXPECT_EQ(db.airports[0].runwayCount, 1);
}

TEST_F(Indexes, IntersectionsSupsAndUsersAreAlwaysIndexed) {
  db.ndbs = {Ndb("XY", 5.5, 5.5, 300000)};
  db.intersections = {Fix("XY", 5.5, 5.5), Fix("XY", 5.5, 5.5)};
  db.sups = {Fix("XY", 5.5, 5.5)};
  db.users[3] = Fix("XY", 5.5, 5.5, WPT_NDB);
  db.users[7] = Fix("", 5.5, 5.5, WPT_SUP);   // free slot
  db.Install();
  BuildIndexes();
  // NDB 0, intersections 1 and 2, sup 3, user block from 4: slot 3 is id 7.
  EXPECT_EQ(Cell(5.5, 5.5), (IdList{0, 1, 2, 3, 7}));
  EXPECT_EQ(*Key("XY"), (IdList{0, 1, 2, 3, 7}));
  EXPECT_EQ(UserBlockStart(), 4);
  EXPECT_EQ(RecordOfId(7), &db.users[3].head);
  EXPECT_EQ(RecordOfId(3), &db.sups[0].head);
}

// Many identifiers, some repeated, sharing leading and trailing characters:
// the keys come out ascending and each key's ids in filing order.
TEST_F(Indexes, EveryKeyInOrderWithItsIdsInFilingOrder) {
  const char* const parts[] = {"A", "Z", "K0", "9", "QQ", "B7X"};
  char ident[IDENT_BYTES];
  uint32_t state = 12345;
  for (int i = 0; i < 3000; ++i) {
    state = state * 1103515245u + 12345u;
    std::snprintf(ident, sizeof ident, "%s%s", parts[(state >> 16) % 6], parts[(state >> 20) % 6]);
    db.intersections.push_back(Fix(ident, 1.0 + (state >> 24) % 50, 2.0));
  }
  db.Install();
  BuildIndexes();
  const IdentIndex& index = spatialIndex.identIndex;
  ASSERT_EQ(index.keys.size(), db.intersections.size());
  for (size_t i = 1; i < index.keys.size(); ++i) {
    ASSERT_LE(index.keys[i - 1], index.keys[i]) << i;
    if (index.keys[i - 1] == index.keys[i]) {
      ASSERT_LT(index.ids[i - 1], index.ids[i]) << i;
    }
  }
  for (size_t id = 0; id < db.intersections.size(); ++id) {
    const IdList* ids = Key(db.intersections[id].head.ident);
    ASSERT_NE(ids, nullptr);
    EXPECT_NE(std::find(ids->begin(), ids->end(), static_cast<DatabaseId>(id)), ids->end());
  }
}

// Keys that differ only in a few low bits (one-character identifiers, and
// two-character ones of one first character), filed out of their order.
TEST_F(Indexes, KeysOfFewBitsFiledInOrder) {
  const char* const idents[] = {"C", "A", "B", "A", "C", "B", "A", "Z", "0"};
  for (size_t i = 0; i < sizeof idents / sizeof *idents; ++i)
    db.intersections.push_back(Fix(idents[i], 1.0 + static_cast<double>(i), 2.0));
  db.Install();
  BuildIndexes();
  ExpectFiledAs(BuildPlainly(db));
  UninstallDatabase();
  db = SmallDatabase{};
  const char* const pairs[] = {"K7", "K2", "K9", "K2", "K0", "K7", "K5"};
  for (size_t i = 0; i < sizeof pairs / sizeof *pairs; ++i)
    db.sups.push_back(Fix(pairs[i], 3.0, 4.0 + static_cast<double>(i)));
  db.Install();
  BuildIndexes();
  ExpectFiledAs(BuildPlainly(db));
}

TEST_F(Indexes, RecordsWithoutACellAreFoundByIdentOnly) {
  db.intersections = {Fix("BAD1", NaN, 10.0), Fix("BAD2", 95.0, 10.0), Fix("GOOD", 1.0, 1.0)};
  db.Install();
  BuildIndexes();
  size_t filed = 0;
  for (auto& column : spatialIndex.cells)
    for (const GridCellIds& cell : column) filed += cell.size();
  EXPECT_EQ(filed, 1u);
  EXPECT_NE(Key("BAD1"), nullptr);
  EXPECT_NE(Key("BAD2"), nullptr);
}

TEST_F(Indexes, UnindexRemovesTheFirstOccurrenceAndEmptyKeys) {
  db.Install();
  const IndexEntry a{40, -1, 0}, b{41, -1, 1};
  IndexRecord(3.5, 4.5, a, "USR1");
  IndexRecord(3.5, 4.5, b, "USR1");
  IndexRecord(3.5, 4.5, a, "USR1");
  UnindexRecord(3.5, 4.5, a, "USR1");
  EXPECT_EQ(Cell(3.5, 4.5), (IdList{41, 40}));
  EXPECT_EQ(*Key("USR1"), (IdList{41, 40}));
  UnindexRecord(3.5, 4.5, a, "USR1");
  UnindexRecord(3.5, 4.5, b, "USR1");
  EXPECT_TRUE(Cell(3.5, 4.5).empty());
  EXPECT_EQ(Key("USR1"), nullptr);
  UnindexRecord(3.5, 4.5, b, "NONE");   // an absent key changes nothing
  EXPECT_TRUE(spatialIndex.identIndex.empty());
}

TEST_F(Indexes, ClearEmptiesEverything) {
  db.ndbs = {Ndb("A", 1, 1, 1), Ndb("B", -1, -1, 2)};
  db.Install();
  BuildIndexes();
  ClearIndexes();
  EXPECT_TRUE(spatialIndex.identIndex.empty());
  EXPECT_TRUE(Cell(1, 1).empty());
  EXPECT_TRUE(Cell(-1, -1).empty());
}

}  // namespace
