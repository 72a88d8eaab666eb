// Nearest lists against a scan of every record, at places that stress the
// grid, and the rules of the update: its period, the radius, the runway length.
#include "database/nearest_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "testing/small_database.h"
#include "engine/great_circle.h"

namespace {

// Distances of the nine nearest records of a kind within the radius, from a
// scan of the whole array.
template <typename Record, typename Keep>
std::vector<double> BruteForce(const std::vector<Record>& records, double lat, double lon,
                               Keep keep) {
  std::vector<double> km;
  for (const Record& r : records) {
    if (!keep(r)) continue;
    const double d = DistanceKm(lat, lon, r.head.lat, r.head.lon);
    if (d < NEAREST_RADIUS_KM) km.push_back(d);
  }
  std::sort(km.begin(), km.end());
  if (km.size() > static_cast<size_t>(NEAREST_SHOWN)) km.resize(NEAREST_SHOWN);
  return km;
}

std::vector<double> Listed(NearestKind kind) {
  std::vector<double> km;
  const NearestList& list = nearestLists.lists[kind];
  for (int i = 0; i < list.count; ++i) km.push_back(list.entries[i].distanceKm);
  return km;
}

bool Always(const NdbRecord&) { return true; }

class Nearest : public ::testing::Test {
 protected:
  SmallDatabase db;
  std::vector<RunwayRecord> runways;   // one runway per airport
  uint32_t nowMs = 100000;

  void SetUp() override { ResetNearestLists(); }
  void TearDown() override { UninstallDatabase(); }

  void Load() {
    runways.assign(db.airports.size(), RunwayRecord{});
    for (size_t i = 0; i < db.airports.size(); ++i) {
      runways[i].lengthM = 1500.0f + 100.0f * static_cast<float>(i % 20);
      if (db.airports[i].runwayCount > 0) db.airports[i].runways = &runways[i];
    }
    db.Install();
    BuildIndexes();
  }
  void Update(double lat, double lon, int minRunwayFt = 0) {
    nowMs += NEAREST_PERIOD_MS;
    UpdateNearestListsAt(nowMs, lat, lon, 0.0, minRunwayFt);
  }
};

// Records scattered around a place, a few of them on the far side of a pole
// or the antimeridian, some on the cell edges.
void Scatter(SmallDatabase& db, double lat, double lon, int count, std::mt19937& random) {
  std::uniform_real_distribution<double> offset(-7.0, 7.0);
  for (int i = 0; i < count; ++i) {
    double la = lat + offset(random) * 0.6, lo = lon + offset(random) * 3.0;
    if (i % 7 == 0) { la = std::floor(la); lo = std::floor(lo); }   // on a cell corner
    if (la > 90.0) { la = 180.0 - la; lo += 180.0; }
    if (la < -90.0) { la = -180.0 - la; lo += 180.0; }
    while (lo > 180.0) lo -= 360.0;
    while (lo < -180.0) lo += 360.0;
    db.ndbs.push_back(Ndb("N", la, lo, 200000 + i));
    db.vors.push_back(Vor("V", la, lo, 108000000 + i));
    db.airports.push_back(Airport("A", la, lo, 1));
  }
}

struct Place {
  const char* name;
  double lat;
  double lon;
};

const Place PLACES[] = {
    {"north pole", 90.0, 0.0},        {"near the north pole", 88.7, -45.0},
    {"south pole", -90.0, 123.0},     {"near the south pole", -86.2, 170.0},
    {"antimeridian east", 10.0, 179.9}, {"antimeridian west", -20.0, -179.95},
    {"cell corner", 45.0, 8.0},       {"high latitude", 71.5, 25.2},
    {"equator", 0.0, 0.0},
};

TEST_F(Nearest, AgreesWithAScanOfEveryRecord) {
  std::mt19937 random(2);
  for (const Place& p : PLACES) Scatter(db, p.lat, p.lon, 120, random);
  // Airport idents differ so that none is a duplicate of another.
  for (size_t i = 0; i < db.airports.size(); ++i)
    std::snprintf(db.airports[i].head.ident, IDENT_BYTES, "%05d", static_cast<int>(i % 100000));
  Load();
  auto anyAirport = [](const AirportRecord&) { return true; };
  auto anyVor = [](const VorRecord&) { return true; };
  for (const Place& p : PLACES) {
    Update(p.lat, p.lon);
    EXPECT_EQ(Listed(NEAREST_NDB), BruteForce(db.ndbs, p.lat, p.lon, Always)) << p.name;
    EXPECT_EQ(Listed(NEAREST_VOR), BruteForce(db.vors, p.lat, p.lon, anyVor)) << p.name;
    EXPECT_EQ(Listed(NEAREST_APT), BruteForce(db.airports, p.lat, p.lon, anyAirport)) << p.name;
  }
}

TEST_F(Nearest, EmptyOceanHasEmptyLists) {
  db.ndbs = {Ndb("FAR", 10.0, 10.0, 1)};
  Load();
  Update(-40.0, -120.0);
  for (const NearestList& list : nearestLists.lists) EXPECT_EQ(list.count, 0);
}

TEST_F(Nearest, ManyCandidatesKeepTheTrueNearest) {
  // 600 NDBs within the radius in the rows scanned first, the nearest ones
  // in the last row scanned.
  for (int i = 0; i < 600; ++i)
    db.ndbs.push_back(Ndb("M", 46.2 + (i % 30) * 0.02, 6.1 + (i / 30) * 0.1, 300000 + i));
  db.ndbs.push_back(Ndb("NEAR1", 50.01, 9.0, 1));
  db.ndbs.push_back(Ndb("NEAR2", 50.02, 9.0, 2));
  Load();
  Update(50.0, 9.0);
  const std::vector<double> expected = BruteForce(db.ndbs, 50.0, 9.0, Always);
  EXPECT_EQ(Listed(NEAREST_NDB), expected);
  ASSERT_EQ(nearestLists.lists[NEAREST_NDB].count, NEAREST_SHOWN);
  EXPECT_EQ(db.ndbs[nearestLists.lists[NEAREST_NDB].entries[0].localIndex].head.ident,
            std::string("NEAR1"));
}

TEST_F(Nearest, ColumnsAcrossTheAntimeridianAreEachScannedOnce) {
  // One NDB in every cell from 170 E to 170 W on the equator row.
  for (int c = 170; c < 190; ++c)
    db.ndbs.push_back(Ndb("C", 0.5, (c > 179 ? c - 360 : c) + 0.5, 1000 + c));
  Load();
  Update(0.0, 179.5);
  const std::vector<double> expected = BruteForce(db.ndbs, 0.0, 179.5, Always);
  EXPECT_EQ(Listed(NEAREST_NDB), expected);
  std::vector<int> locals;
  for (int i = 0; i < nearestLists.lists[NEAREST_NDB].count; ++i)
    locals.push_back(nearestLists.lists[NEAREST_NDB].entries[i].localIndex);
  std::sort(locals.begin(), locals.end());
  EXPECT_EQ(std::adjacent_find(locals.begin(), locals.end()), locals.end());
}

TEST_F(Nearest, RadiusRunwayLengthAndPeriod) {
  // 374 km and 372 km east of the aircraft on the equator (1.853 km per minute of arc).
  db.ndbs = {Ndb("OUT", 0.0, 374.0 / (60 * 1.853), 1), Ndb("IN", 0.0, 372.0 / (60 * 1.853), 2)};
  db.airports = {Airport("RWY", 0.5, 0.5, 1), Airport("NONE", 0.6, 0.6, 0)};
  Load();
  runways[0].lengthM = 1500.0f;   // 4921.5 ft
  Update(0.0, 0.0, 4900);
  ASSERT_EQ(nearestLists.lists[NEAREST_NDB].count, 1);
  EXPECT_STREQ(db.ndbs[nearestLists.lists[NEAREST_NDB].entries[0].localIndex].head.ident, "IN");
  ASSERT_EQ(nearestLists.lists[NEAREST_APT].count, 1);
  EXPECT_STREQ(db.airports[nearestLists.lists[NEAREST_APT].entries[0].localIndex].head.ident,
               "RWY");
  // Within the period nothing changes, however far the aircraft moved.
  UpdateNearestListsAt(nowMs + NEAREST_PERIOD_MS - 1, 40.0, 40.0, 0.0, 5000);
  EXPECT_EQ(nearestLists.lists[NEAREST_APT].count, 1);
  UpdateNearestListsAt(nowMs + NEAREST_PERIOD_MS, 0.0, 0.0, 0.0, 5000);
  EXPECT_EQ(nearestLists.lists[NEAREST_APT].count, 0);
  // After a reset the next call updates at once.
  ResetNearestLists();
  EXPECT_EQ(nearestLists.lists[NEAREST_NDB].count, 0);
  UpdateNearestListsAt(nowMs + NEAREST_PERIOD_MS + 1, 0.0, 0.0, 0.0, 0);
  EXPECT_EQ(nearestLists.lists[NEAREST_APT].count, 1);
}

// The criterion at its two top settings: an airport whose longest runway,
// times 3.281, reaches the minimum is listed; one just short of it is not.
TEST_F(Nearest, RunwayLengthAtTheMinimumIsListedAndJustShortOfItIsNot) {
  const struct {
    float lengthM;
    int minimumFt;
    bool listed;
  } cases[] = {
      {1524.0f, 5000, true},    // 5000.24 ft
      {1523.9f, 5000, false},   // 4999.92 ft
      {1523.9f, 4900, true},
      {1493.5f, 4900, true},    // 4900.17 ft
      {1493.4f, 4900, false},   // 4899.85 ft
      {1493.4f, 4800, true},
  };
  db.airports = {Airport("RWY", 0.5, 0.5, 1)};
  Load();
  for (const auto& c : cases) {
    runways[0].lengthM = c.lengthM;
    ResetNearestLists();
    Update(0.0, 0.0, c.minimumFt);
    EXPECT_EQ(nearestLists.lists[NEAREST_APT].count, c.listed ? 1 : 0) << c.lengthM << " m at " << c.minimumFt << " ft";
  }
}

TEST(NearestSpan, RowsAtTheEquatorAndAtSixtyDegrees) {
  // The row's own reach: 1 + trunc(400 / km per degree): 4 at the equator, 8 at 60 degrees.
  EXPECT_EQ(NearestColumnSpan(0.0, 0.0), 4);
  EXPECT_EQ(NearestColumnSpan(60.0, 60.0), 8);
  // Near a pole the rows are wider than the row's own reach says.
  EXPECT_EQ(NearestColumnSpan(80.0, 84.0), 37);   // asin(sin(400 km) / cos 84) is 36.9 degrees
  EXPECT_GE(2 * NearestColumnSpan(88.0, 88.0) + 1, GRID_COLUMNS);   // the reach takes in the pole
}

}  // namespace
