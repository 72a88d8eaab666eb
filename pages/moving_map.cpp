// The moving map's model on the navigator thread: projection around the
// aircraft, the plan and active legs, runways, symbols, range and orientation.
#include "pages/moving_map.h"

#include <cmath>
#include <cstdio>

#include "database/nearest_lists.h"
#include "database/runway_geometry.h"
#include "engine/great_circle.h"
#include "engine/obs_mode.h"
#include "engine/sim_vars.h"
#include "pages/nav_state.h"

MovingMapState movingMap;

namespace {

// Values of MapLegView::kind as the active-leg source reports them.
constexpr int LEG_DIRECT_TO = 0;
constexpr int LEG_PLAN = 1;
constexpr int LEG_DIRECT_TO_IN_PLAN = 2;
constexpr int VOR_CLASS_HIGH = 3;  // classes 1 T, 2 L, 3 H

bool IsFullScreen() { return navPages.fullScreenMap != 0; }

// The view is zeroed first, so callers that ignore the answer read zeros when there is no active
// leg.
int ActiveLegOf(MapLegView* leg) {
  *leg = MapLegView{};
  return movingMapSources.activeLeg(leg) ? 1 : 0;
}

// Clears the slot but does not count it. A caller bumps the count only when it keeps the entry, so
// a rejected entry is overwritten by the next one.
MapSegment& FreshEntry(MapSegment* table, int index) {
  table[index] = MapSegment{};
  return table[index];
}

void ProjectEnds(MapSegment& segment, double lat1, double lon1, double lat2, double lon2, double rotationDeg) {
  MapPoint p1 = MovingMap::Project(lat1, lon1, rotationDeg);
  MapPoint p2 = MovingMap::Project(lat2, lon2, rotationDeg);
  segment.x1 = p1.x;
  segment.y1 = p1.y;
  segment.x2 = p2.x;
  segment.y2 = p2.y;
  // Slope and intercept are needed by the clipping that follows.
  MovingMap::SetSegmentLine(segment);
}

// A runway end's name, "%02d%s" cut to the label's three characters.
void RunwayLabel(char* label, int number, int side) {
  // snprintf cuts the text to the label's bytes; runway 9 gives "09" followed by the side text.
  std::snprintf(label, MAP_LABEL_BYTES, "%02d%s", number, RunwaySideText(side));
}

bool VorClassShown(int vorClass, int filter) {
  // A filter of 0 hides every class, and a filter of 2 shows classes 2 and 3.
  return filter > 0 && vorClass >= filter && vorClass <= VOR_CLASS_HIGH;
}

// One symbol when its record is not a plan waypoint and lies inside the window.
void AddSymbol(const PointRecord& record, int kind, double rotationDeg) {
  MapTables& t = movingMap.tables;
  if (t.mapSymbolCount >= MAP_TABLE_ROOM) return;
  // Records that plan 0 holds are not added as symbols.
  if (movingMapSources.isPositionInFpl0(&record)) return;
  MapPoint p = MovingMap::Project(record.lat, record.lon, rotationDeg);
  if (!MovingMap::InsideWindow(p.x, p.y)) return;
  MapSymbol& s = t.mapSymbols[t.mapSymbolCount];
  s = MapSymbol{};
  s.x = p.x;
  s.y = p.y;
  CopyText(s.ident, sizeof s.ident, record.ident);
  s.kind = kind;
  ++t.mapSymbolCount;
}

// The entries of one nearest list that index records of an array of count.
template <typename Visit>
void ForNearest(NearestKind kind, int recordCount, Visit visit) {
  const NearestList& list = nearestLists.lists[kind];
  // Reads at most NEAREST_ROOM entries and skips indexes outside the record array.
  int n = list.count < NEAREST_ROOM ? list.count : NEAREST_ROOM;
  for (int i = 0; i < n; ++i) {
    int index = list.entries[i].localIndex;
    if (index >= 0 && index < recordCount) visit(index);
  }
}

const AirportRecord* NearestAirport() {
  const NearestList& list = nearestLists.lists[NEAREST_APT];
  // Null when the list is empty, the airports are absent or the first index is out of range.
  if (list.count <= 0 || !navDatabase.airports) return nullptr;
  int index = list.entries[0].localIndex;
  if (index < 0 || index >= navDatabase.airportCount) return nullptr;
  return &navDatabase.airports[index];
}

// The range in the table equal to r; the start range when r is none of them.
double TableRangeOf(double r) {
  // Matches by exact equality; the table ends at the entry 0.
  for (int i = 0; MAP_RANGES_NM[i] != 0; ++i)
    if (MAP_RANGES_NM[i] == r) return MAP_RANGES_NM[i];
  return MAP_RANGES_NM[MAP_RANGE_START_INDEX];
}

void EmptyTables() {
  // Only the counts are reset; the entries stay until they are overwritten.
  movingMap.tables.mapLegCount = 0;
  movingMap.tables.mapRunwayCount = 0;
  movingMap.tables.mapSymbolCount = 0;
}

// The active leg from the present position, drawn by itself after the plan legs.
void AddActiveLeg(const MapLegView& leg) {
  MapTables& t = movingMap.tables;
  if (t.mapLegCount >= MAP_TABLE_ROOM) return;
  double rho = MovingMap::Rotation();
  int obs = IsObsMode();
  MapSegment& s = FreshEntry(t.mapLegs, t.mapLegCount);
  MapPoint to = MovingMap::Project(leg.toLat, leg.toLon, rho);
  // In OBS mode the leg starts at the aircraft's cross-track offset, placed at right angles to the
  // desired track in the rotated frame. ClipObsLine then stretches the line across the whole
  // window.
  if (obs) {
    double a = (leg.desiredTrackDeg - rho - 90.0) / KERNEL_R1;
    s.x1 = std::sin(a) * leg.crossTrackNm;
    s.y1 = std::cos(a) * leg.crossTrackNm;
  } else {
    MapPoint from = MovingMap::Project(leg.fromLat, leg.fromLon, rho);
    s.x1 = from.x;
    s.y1 = from.y;
  }
  s.x2 = to.x;
  s.y2 = to.y;
  CopyText(s.end2Ident, sizeof s.end2Ident, leg.toIdent);
  MovingMap::SetSegmentLine(s);
  if (obs) MovingMap::ClipObsLine(s);
  int in1 = MovingMap::InsideWindow(s.x1, s.y1);
  int in2 = MovingMap::InsideWindow(s.x2, s.y2);
  // The arrow is decided from the TO point before clipping moves it.
  s.arrow = in2;
  // A leg that misses the window is not counted.
  if (!MovingMap::ClipByEnds(s, in1, in2)) return;
  s.end1Number = 0;
  s.end2Number = 0;
  s.legStyle = leg.kind == LEG_DIRECT_TO_IN_PLAN ? MAP_LEG_DIRECT_IN_PLAN : MAP_LEG_SINGLE;
  ++t.mapLegCount;
  // s still refers to the table slot, so the arrow is cleared in OBS mode even after the count is
  // bumped.
  if (obs) s.arrow = 0;
}

}  // namespace

namespace MovingMap {

MapPoint Project(double lat, double lon, double rotationDeg) {
  double hereLat = 0.0;
  double hereLon = 0.0;
  // Every point is placed relative to the present position.
  PresentPosition(&hereLat, &hereLon);
  double b = Bearing(hereLat, hereLon, lat, lon, SimMagVar());
  double d = DistanceKm(hereLat, hereLon, lat, lon) / NM_KM_SINGLE;
  double a = (b - rotationDeg) / KERNEL_R1;
  // A point on the rotation's own bearing lands on the +y axis: a is 0, which gives (0, d).
  return MapPoint{std::sin(a) * d, std::cos(a) * d};
}

double Rotation() {
  switch (movingMap.mapOrientation) {
    case MAP_TRACK_UP:
      return MagneticTrackRounded();
    case MAP_DTK_UP: {
      MapLegView leg;
      // DTK up with no active leg falls back to 0, the same as north up.
      return ActiveLegOf(&leg) ? leg.desiredTrackDeg : 0.0;
    }
    case MAP_HEADING_UP:
      return SimMagneticHeading();
    default:
      return 0.0;
  }
}

void ProjectPlanLegs(int activeSeparate) {
  MapTables& t = movingMap.tables;
  t.mapLegCount = 0;
  double rho = Rotation();
  int to = movingMapSources.activeToIndex();
  // The number of the leg ending at the TO waypoint.
  int arrowLeg = to >= 0 ? to - movingMapSources.emptySlotCount(to) : -1;
  int obs = IsObsMode();
  MapLegView active;
  int kind = ActiveLegOf(&active) ? active.kind : -1;
  int legs = movingMapSources.planLegCount();
  for (int i = 1; i <= legs && t.mapLegCount < MAP_TABLE_ROOM; ++i) {
    MapPlanLeg leg;
    if (!movingMapSources.planLegEndingAt(i, &leg)) continue;
    MapSegment& s = FreshEntry(t.mapLegs, t.mapLegCount);
    CopyText(s.end1Ident, sizeof s.end1Ident, leg.fromIdent);
    CopyText(s.end2Ident, sizeof s.end2Ident, leg.toIdent);
    ProjectEnds(s, leg.fromLat, leg.fromLon, leg.toLat, leg.toLon, rho);
    int in1 = InsideWindow(s.x1, s.y1);
    int in2 = InsideWindow(s.x2, s.y2);
    // Leg i runs from waypoint i to waypoint i+1. An end that lies outside the window gets 0,
    // which means no number is shown there.
    s.end1Number = in1 ? i : 0;
    s.end2Number = in2 ? i + 1 : 0;
    s.arrow = in2 && i == arrowLeg ? 1 : 0;
    if (!ClipByEnds(s, in1, in2)) continue;
    s.legStyle = MAP_LEG_PLAN;
    // aux is 1 in OBS mode and 0 when the active leg is not drawn separately. For a direct-to
    // inside the plan it is 1 only for legs up to the arrow leg, and 1 for any other kind.
    if (obs) s.aux = 1;
    else if (!activeSeparate) s.aux = 0;
    else if (kind == LEG_DIRECT_TO_IN_PLAN) s.aux = i <= arrowLeg ? 1 : 0;
    else s.aux = 1;
    // When the active leg is drawn separately, AddActiveLeg carries the arrow, so the plan legs
    // drop theirs.
    if (activeSeparate) s.arrow = 0;
    ++t.mapLegCount;
  }
}

void ProjectRunways() {
  MapTables& t = movingMap.tables;
  t.mapRunwayCount = 0;
  double r = movingMap.mapRangeNm;
  // Runways appear only on the full-screen map at ranges up to MAP_LABEL_LONGEST_NM; the negated
  // test also rejects a NaN range.
  if (!IsFullScreen() || !(r <= MAP_LABEL_LONGEST_NM)) return;
  const AirportRecord* airport = NearestAirport();
  if (!airport || airport->runwayCount < 1 || !airport->runways) return;
  // Completes the airport's runway geometry before the end positions are read.
  CompleteRunwayGeometry(airport);
  double rho = Rotation();
  for (int i = 0; i < airport->runwayCount && t.mapRunwayCount < MAP_TABLE_ROOM; ++i) {
    const RunwayRecord& runway = airport->runways[i];
    MapSegment& s = FreshEntry(t.mapRunways, t.mapRunwayCount);
    ProjectEnds(s, runway.endALat, runway.endALon, runway.endBLat, runway.endBLon, rho);
    int in1 = InsideWindow(s.x1, s.y1);
    int in2 = InsideWindow(s.x2, s.y2);
    // -1 marks an end that clipping moved.
    s.end1Number = in1 ? 0 : -1;
    s.end2Number = in2 ? 0 : -1;
    if (!ClipByEnds(s, in1, in2)) continue;
    // Labels go on the first runway at the longest label range, or on every runway at
    // MAP_LABEL_ALL_RUNWAYS_NM.
    s.aux = (r == MAP_LABEL_LONGEST_NM && i == 0) || r == MAP_LABEL_ALL_RUNWAYS_NM ? 1 : 0;
    RunwayLabel(s.end1Label, runway.primaryNumber, runway.primarySide);
    RunwayLabel(s.end2Label, runway.secondaryNumber, runway.secondarySide);
    ++t.mapRunwayCount;
  }
}

void ProjectSymbols() {
  movingMap.tables.mapSymbolCount = 0;
  if (!IsFullScreen() || !nav5.mapSymbolsOn) return;
  double rho = Rotation();
  // Symbols are added NDBs first, then VORs, then airports, so a full table drops the later kinds
  // first. VORs have no on flag of their own; the class filter alone decides.
  if (nav5.ndbFilter && navDatabase.ndbs)
    ForNearest(NEAREST_NDB, navDatabase.ndbCount,
               [&](int i) { AddSymbol(navDatabase.ndbs[i].head, MAP_SYMBOL_NDB, rho); });
  if (navDatabase.vors)
    ForNearest(NEAREST_VOR, navDatabase.vorCount, [&](int i) {
      if (VorClassShown(navDatabase.vors[i].vorClass, nav5.vorClassFilter))
        AddSymbol(navDatabase.vors[i].head, MAP_SYMBOL_VOR, rho);
    });
  if (nav5.aptFilter && navDatabase.airports)
    ForNearest(NEAREST_APT, navDatabase.airportCount,
               [&](int i) { AddSymbol(navDatabase.airports[i].head, MAP_SYMBOL_APT, rho); });
}

void Update() {
  // The full-screen map keeps the menu frame in step with the right cursor.
  if (IsFullScreen()) nav5.mapMenuFrame = navPages.rightCursor;
  MapTables& t = movingMap.tables;
  t.mapRangeNm = movingMap.mapRangeNm;
  t.mapOrientation = movingMap.mapOrientation;
  MapLegView leg;
  int hasLeg = ActiveLegOf(&leg);
  // Track up below the minimum ground speed empties every table and skips the window setup.
  if (movingMap.mapOrientation == MAP_TRACK_UP && GroundSpeedRounded(NM_KM_SINGLE) < MAP_MIN_TRACK_UP_KT) {
    EmptyTables();
    return;
  }
  // The window must be set before projecting, because every inside test reads it.
  SetupWindow();
  ProjectRunways();
  ProjectSymbols();
  if (!hasLeg) {
    t.mapLegCount = 0;
    return;
  }
  // With both identifiers, plan 0 alone draws the route and the active leg is not drawn again.
  // Otherwise the plan legs lose their arrows and the active leg is added after them.
  if (leg.hasToIdent && leg.hasFromIdent) {
    ProjectPlanLegs(0);
    return;
  }
  ProjectPlanLegs(1);
  AddActiveLeg(leg);
}

double RangeToFit(double lat, double lon) {
  MapPoint p = Project(lat, lon, Rotation());
  bool northUp = movingMap.mapOrientation == MAP_NORTH_UP;
  // Answers the smallest table range whose window holds the point. North up needs |x| and |y|
  // within v/2; other orientations need |x| within v/2 and |y| within v. So (3, 8) needs a range
  // of at least 8.
  for (int i = 0; MAP_RANGES_NM[i] != 0; ++i) {
    double v = MAP_RANGES_NM[i];
    bool fits = northUp ? std::fabs(p.x) <= 0.5 * v && std::fabs(p.y) <= 0.5 * v
                        : std::fabs(p.y) <= v && std::fabs(p.x) <= 0.5 * v;
    if (fits) return v;
  }
  return MAP_FALLBACK_RANGE_NM;
}

void SelectAutoRange(const MapLegView* leg) {
  if (!leg) return;
  double r = 0.0;
  // A plan leg needs room for both the TO waypoint and the one after it, so it takes the larger of
  // the two ranges. r2 is -1 when there is no next waypoint.
  if (leg->kind == LEG_PLAN || leg->kind == LEG_DIRECT_TO_IN_PLAN) {
    double r1 = RangeToFit(leg->toLat, leg->toLon);
    double lat = 0.0;
    double lon = 0.0;
    double r2 = movingMapSources.waypointAfterActive(&lat, &lon) ? RangeToFit(lat, lon) : -1.0;
    r = r1 > r2 ? r1 : r2;
  } else if (leg->kind == LEG_DIRECT_TO) {
    r = RangeToFit(leg->toLat, leg->toLon);
  } else {
    // Other leg kinds leave the range as it is.
    return;
  }
  // The range is snapped to a table value.
  if (r > 0.0) movingMap.mapRangeNm = TableRangeOf(r);
}

void RangeUp() {
  int index = movingMap.mapRangeIndex;
  // Auto, or any index out of range, restarts at -1, so the next step goes to the first range.
  if (index < 0 || index >= MAP_RANGE_AUTO) index = -1;
  int next = index + 1;
  if (MAP_RANGES_NM[next] != 0) {
    movingMap.mapRangeNm = MAP_RANGES_NM[next];
    movingMap.mapRangeIndex = next;
  } else if (IsFullScreen()) {
    movingMap.mapRangeIndex = MAP_RANGE_AUTO;
  }
}

void RangeDown() {
  int index = movingMap.mapRangeIndex;
  // Does nothing at index 0, or at any index below 0 or above auto. From auto it goes to index
  // auto - 1.
  if (index <= 0 || index > MAP_RANGE_AUTO) return;
  movingMap.mapRangeIndex = index - 1;
  movingMap.mapRangeNm = MAP_RANGES_NM[index - 1];
}

void NextOrientation() {
  int o = movingMap.mapOrientation;
  // Stops at the last orientation with a name and never wraps.
  if (o >= 0 && o + 1 < MAP_ORIENTATION_COUNT && ORIENTATION_NAMES[o + 1]) movingMap.mapOrientation = o + 1;
}

void PrevOrientation() {
  // Never steps below MAP_TRACK_UP.
  if (movingMap.mapOrientation > MAP_TRACK_UP) movingMap.mapOrientation = movingMap.mapOrientation - 1;
}

}  // namespace MovingMap
