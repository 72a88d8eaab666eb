// The ground-track log of a run and its plot, drawn with GDI into a DIB.
#include "standins/simulator/ground_track.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/text_screen.h"
#include "standins/simulator/host_log.h"
#include "standins/simulator/module_host.h"
#include "standins/simulator/panel_host.h"

// Shared by StartGroundTrack, SampleGroundTrack, StopGroundTrack and the helpers. SteeredLeg also
// writes its seenLeg between samples.
GroundTrackState groundTrack;

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double DEG = PI / 180.0;
constexpr double M_PER_NM = 1852.0;
constexpr int PLOT_WIDTH = 960;
constexpr int PLOT_HEIGHT = 720;
// The map is drawn above this row and the time strip between STRIP_TOP and STRIP_BOTTOM. With
// MARGIN, the map area is 840 by 440 pixels.
constexpr int MAP_BOTTOM = 560;
constexpr int STRIP_TOP = 580;
constexpr int STRIP_BOTTOM = 700;
constexpr int MARGIN = 60;
constexpr double BUG_LABEL_STEP_DEG = 15.0;
constexpr double SCALE_BAR_NM = 5.0;
constexpr double FIT_COURSE_DEG = 5.0;        // a plan leg fits within these of the steering
constexpr double FIT_XTK_NM = 0.5;
constexpr int WIDE_LEG_COLUMN = 6;             // the wide NAV 1's leg line

// fmod keeps the sign, so the result lies in -180..180; e.g. 350 gives -10 and -200 gives 160.
double Fold180(double deg) {
  deg = std::fmod(deg, 360.0);
  if (deg > 180.0) deg -= 360.0;
  if (deg < -180.0) deg += 360.0;
  return deg;
}

// The result lies in 0..360; e.g. -90 gives 270.
double Fold360(double deg) {
  deg = std::fmod(deg, 360.0);
  return deg < 0 ? deg + 360.0 : deg;
}

double Named(const char* name) {
  double value = 0;
  // A variable that cannot be read counts as 0, so it shows as 0 in the log rather than stopping
  // the sample.
  return ReadNamedVar(name, &value) ? value : 0.0;
}

// Cross-track (nm, right positive) and true course of a point against a leg,
// in a flat frame at the leg's start: enough to tell the legs apart.
void AgainstLeg(const TrackWaypoint& a, const TrackWaypoint& b, double lat, double lon, double* xtkNm,
                double* courseDeg) {
  // Nautical miles per degree of longitude at the leg's start latitude, with 60 nm to a degree of
  // latitude.
  const double k = std::cos(a.latDeg * DEG) * 60.0;
  const double dx = (b.lonDeg - a.lonDeg) * k, dy = (b.latDeg - a.latDeg) * 60.0;
  const double px = (lon - a.lonDeg) * k, py = (lat - a.latDeg) * 60.0;
  const double length = std::hypot(dx, dy);
  *xtkNm = length > 0 ? (px * dy - py * dx) / length : 0.0;
  *courseDeg = Fold360(std::atan2(dx, dy) / DEG);
}

// The plan leg whose course and cross-track the row's values fit; "" when none
// fits within the bounds.
std::string FittedPlanLeg(const TrackRow& row, double magVarDeg) {
  const std::vector<TrackWaypoint>& plan = groundTrack.plan;
  double best = 1e18;
  std::string leg;
  // A plan with fewer than two waypoints has no leg and gives "".
  for (size_t i = 0; i + 1 < plan.size(); ++i) {
    double xtk = 0, course = 0;
    AgainstLeg(plan[i], plan[i + 1], row.latDeg, row.lonDeg, &xtk, &course);
    // The leg's true course less the variation is compared with the row's desired track, which
    // SampleGroundTrack derives in the same magnetic terms.
    const double courseOff = std::fabs(Fold180(course - magVarDeg - row.desiredTrackDeg));
    const double xtkOff = std::fabs(xtk - row.lbuM / M_PER_NM);
    if (courseOff > FIT_COURSE_DEG || xtkOff > FIT_XTK_NM) continue;
    // Ten degrees of course weigh as much as one nm of cross-track; e.g. 4 degrees off and 0.2 nm
    // off score 0.6. On a tie, the earlier leg stays.
    if (courseOff / 10.0 + xtkOff < best) {
      best = courseOff / 10.0 + xtkOff;
      leg = plan[i].ident + "-" + plan[i + 1].ident;
    }
  }
  return leg;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // Only spaces are stripped; an all-space text gives "".
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The leg a NAV page shown names in its leg line ("FROM >TO" at the top of
// NAV 1, wide or on either side, and NAV 3, the direct-to's bar for its
// FROM): "FROM-TO", "direct to TO", or "to TO" without a FROM; false when no
// such page is shown.
bool LegOnScreen(std::string* leg) {
  // Row 6 is read as the status row naming the pages, and row 0 as the leg line.
  const ReadScreen shown = ShownScreen();
  if (!shown.painted || shown.black) return false;
  const std::string status = shown.text[6];
  const std::string top = shown.text[0];
  std::vector<int> columns;  // where a leg line starts
  if (shown.separators == SEPARATORS_FULL_WIDTH && status.compare(0, 5, "NAV 1") == 0) columns = {WIDE_LEG_COLUMN};
  if (shown.separators == SEPARATORS_TWO_PAGES) {
    for (int column : {0, 12}) {
      // The right page's name starts at status character 18, while its leg line starts at column
      // 12.
      const std::string name = status.substr(column == 0 ? 0 : 18, 5);
      if (name == "NAV 1" || name == "NAV 3") columns.push_back(column);
    }
  }
  // The first column whose leg line has '>' and a non-empty TO wins, so with two pages the left
  // page is taken first.
  for (int column : columns) {
    // The '>' sits five characters into the line: five characters of FROM before it and five of TO
    // after it. E.g. "WPT1 >WPT2 " gives "WPT1-WPT2".
    if (top[column + 5] != '>') continue;
    const std::string from = Trimmed(top.substr(column, 5));
    const std::string to = Trimmed(top.substr(column + 6, 5));
    if (to.empty()) continue;
    if (from == std::string(1, GLYPH_DBAR)) *leg = "direct to " + to;
    else if (from.empty()) *leg = "to " + to;
    else *leg = from + "-" + to;
    return true;
  }
  return false;
}

// The leg being steered: as a NAV page names it while one is shown; after,
// the leg it named last, unless that was a plan leg and the values now fit
// another (the navigator sequenced); before any, the plan leg the values fit.
std::string SteeredLeg(const TrackRow& row, double magVarDeg) {
  // No row is taken from the screen or the plan when GPS_N1_GOT read 0. seenLeg stays as it was.
  if (!row.got) return "";
  std::string leg;
  if (LegOnScreen(&leg)) {
    groundTrack.seenLeg = leg;
    return leg;
  }
  const std::string fitted = FittedPlanLeg(row, magVarDeg);
  // Plan legs are named "FROM-TO" without a space, while the "direct to" and "to" forms contain
  // one. So only a plan leg, or nothing yet, is replaced by a fresh fit, and an empty fit keeps
  // the last leg.
  const bool seenPlanLeg = groundTrack.seenLeg.find(' ') == std::string::npos;
  if (groundTrack.seenLeg.empty() || (seenPlanLeg && !fitted.empty())) groundTrack.seenLeg = fitted;
  return groundTrack.seenLeg;
}

std::string PlanFilePath() {
  char folder[MAX_PATH];
  // The plan file is looked for under the current directory, not beside any module.
  GetCurrentDirectoryA(sizeof folder, folder);
  return std::string(folder) + "\\ZELTAR\\fpls.dat";
}

// Text of an item "KEY=[value]" of a point line.
std::string Item(const std::string& line, const std::string& key) {
  // Example: in "ICAO_ID=[ABC] Lat=[1.5]", Item(line, "Lat") gives "1.5". A missing key or a
  // missing ']' gives "".
  const size_t at = line.find(key + "=[");
  if (at == std::string::npos) return "";
  const size_t start = at + key.size() + 2;
  const size_t end = line.find(']', start);
  return end == std::string::npos ? "" : line.substr(start, end - start);
}

// The plot's projection: degrees to pixels of the map area.
struct MapFrame {
  double lonScale;   // cos of the middle latitude
  double x0, y0;     // projected minimum
  double pxPerUnit;  // pixels per projected degree
  int left, top, height;
  // Longitude is shrunk by lonScale so distances east and north use one scale. y is subtracted
  // from the area's bottom so north is up.
  POINT At(double lat, double lon) const {
    const double x = (lon * lonScale - x0) * pxPerUnit;
    const double y = (lat - y0) * pxPerUnit;
    return POINT{left + static_cast<LONG>(x), top + height - static_cast<LONG>(y)};
  }
};

MapFrame FrameOf(const std::vector<TrackWaypoint>& plan, const std::vector<TrackRow>& rows) {
  double minLat = 90, maxLat = -90, minLon = 180, maxLon = -180;
  auto take = [&](double lat, double lon) {
    minLat = std::min(minLat, lat);
    maxLat = std::max(maxLat, lat);
    minLon = std::min(minLon, lon);
    maxLon = std::max(maxLon, lon);
  };
  for (const TrackWaypoint& w : plan) take(w.latDeg, w.lonDeg);
  for (const TrackRow& r : rows) take(r.latDeg, r.lonDeg);
  // With no waypoint and no row, the box becomes the single point (0, 0) so the bounds are not
  // left inverted.
  if (minLat > maxLat) take(0, 0);
  MapFrame f{};
  f.lonScale = std::cos((minLat + maxLat) / 2.0 * DEG);
  // The 1e-3 floor keeps a box of one point or a straight line from dividing by zero below.
  const double w = std::max((maxLon - minLon) * f.lonScale, 1e-3);
  const double h = std::max(maxLat - minLat, 1e-3);
  const int areaW = PLOT_WIDTH - 2 * MARGIN, areaH = MAP_BOTTOM - 2 * MARGIN;
  // The smaller scale fits both directions while keeping the aspect. E.g. 0.5 projected degrees
  // wide and 0.2 high gives min(1680, 2200) = 1680 px per degree, a height of 336, and a top of 60
  // + 52.
  f.pxPerUnit = std::min(areaW / w, areaH / h);
  f.left = MARGIN + static_cast<int>((areaW - w * f.pxPerUnit) / 2);
  f.height = static_cast<int>(h * f.pxPerUnit);
  f.top = MARGIN + (areaH - f.height) / 2;
  f.x0 = minLon * f.lonScale;
  f.y0 = minLat;
  return f;
}

void Line(HDC dc, const std::vector<POINT>& points, COLORREF colour, int width) {
  if (points.size() < 2) return;
  // The old object is restored before the pen is deleted, since GDI does not delete an object
  // still selected into a DC.
  HPEN pen = CreatePen(PS_SOLID, width, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  Polyline(dc, points.data(), static_cast<int>(points.size()));
  SelectObject(dc, old);
  DeleteObject(pen);
}

void Dot(HDC dc, POINT p, int radius, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // The right and bottom edges are exclusive, so the +1 gives a dot 2 x radius + 1 pixels across.
  Ellipse(dc, p.x - radius, p.y - radius, p.x + radius + 1, p.y + radius + 1);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void DrawMap(HDC dc, const std::vector<TrackWaypoint>& plan, const std::vector<TrackRow>& rows) {
  const MapFrame frame = FrameOf(plan, rows);
  std::vector<POINT> legs;
  for (const TrackWaypoint& w : plan) legs.push_back(frame.At(w.latDeg, w.lonDeg));
  Line(dc, legs, RGB(170, 170, 170), 5);
  std::vector<POINT> flown;
  for (const TrackRow& r : rows) flown.push_back(frame.At(r.latDeg, r.lonDeg));
  Line(dc, flown, RGB(20, 60, 220), 2);
  double labelled = -1000;
  for (size_t i = 0; i < rows.size(); ++i) {
    // A red dot marks each row where the heading bug differs from the row before, plus the first
    // row.
    if (i > 0 && rows[i].headingBugDeg == rows[i - 1].headingBugDeg) continue;
    const POINT p = flown[i];
    Dot(dc, p, 2, RGB(220, 30, 30));
    // A label is written only when the bug is at least 15 degrees from the last labelled value, so
    // small steps get a dot alone.
    if (std::fabs(Fold180(rows[i].headingBugDeg - labelled)) < BUG_LABEL_STEP_DEG) continue;
    labelled = rows[i].headingBugDeg;
    char text[16];
    std::snprintf(text, sizeof text, "%03.0f", rows[i].headingBugDeg);
    PlotText(dc, p.x + 4, p.y + 4, RGB(220, 30, 30), text);
  }
  for (size_t i = 0; i < plan.size(); ++i) {
    Dot(dc, legs[i], 6, RGB(0, 0, 0));
    PlotText(dc, legs[i].x + 9, legs[i].y - 18, RGB(0, 0, 0), plan[i].ident);
  }
  if (!rows.empty()) {
    Dot(dc, flown.front(), 4, RGB(20, 60, 220));
    PlotText(dc, flown.front().x - 36, flown.front().y + 4, RGB(20, 60, 220), "start");
  }
  // Scale bar at the lower left.
  const int barPx = static_cast<int>(SCALE_BAR_NM / 60.0 * frame.pxPerUnit);
  Line(dc, {POINT{MARGIN, MAP_BOTTOM - 20}, POINT{MARGIN + barPx, MAP_BOTTOM - 20}}, RGB(0, 0, 0), 2);
  PlotText(dc, MARGIN, MAP_BOTTOM - 38, RGB(0, 0, 0), "5 NM");
}

// The heading bug (red, 0..360) and the cross-track (blue, to the largest) against time.
void DrawStrip(HDC dc, const std::vector<TrackRow>& rows) {
  if (rows.size() < 2) return;
  // t1 is kept at least one second past t0, so the x scale never divides by zero.
  const double t0 = rows.front().modelTimeS, t1 = std::max(rows.back().modelTimeS, t0 + 1);
  // The 0.1 nm floor keeps a track held on the leg from being stretched across the whole strip.
  double xtkMax = 0.1;
  for (const TrackRow& r : rows) xtkMax = std::max(xtkMax, std::fabs(r.lbuM / M_PER_NM));
  const int left = MARGIN, width = PLOT_WIDTH - 2 * MARGIN, height = STRIP_BOTTOM - STRIP_TOP;
  auto x = [&](double t) { return left + static_cast<LONG>((t - t0) / (t1 - t0) * width); };
  const LONG middle = STRIP_TOP + height / 2;
  Line(dc, {POINT{left, middle}, POINT{left + width, middle}}, RGB(200, 200, 200), 1);
  std::vector<POINT> bug, xtk;
  for (const TrackRow& r : rows) {
    // 0 degrees lies on the strip's bottom and 360 on its top; with a height of 120, a bug of 180
    // is drawn 60 px above the bottom.
    bug.push_back(POINT{x(r.modelTimeS), STRIP_BOTTOM - static_cast<LONG>(r.headingBugDeg / 360.0 * height)});
    // Right of the leg is drawn above the middle line, and the largest cross-track reaches half
    // the strip's height.
    xtk.push_back(POINT{x(r.modelTimeS), middle - static_cast<LONG>(r.lbuM / M_PER_NM / xtkMax * height / 2)});
  }
  Line(dc, bug, RGB(220, 30, 30), 1);
  Line(dc, xtk, RGB(20, 60, 220), 1);
  char text[96];
  std::snprintf(text, sizeof text, "heading bug 0..360 (red), cross-track +-%.2f NM (blue), %.0f s", xtkMax, t1 - t0);
  PlotText(dc, left, STRIP_TOP - 16, RGB(0, 0, 0), text);
}

}  // namespace

std::vector<TrackWaypoint> ReadPlanWaypoints(const std::string& fplsPath, int plan) {
  std::vector<TrackWaypoint> points;
  char section[16], value[260];
  std::snprintf(section, sizeof section, "FPL.%d", plan);
  // The file is read as an INI file: section "FPL.<plan>", count in PointsCount, and a missing
  // count reads as 0.
  GetPrivateProfileStringA(section, "PointsCount", "0", value, sizeof value, fplsPath.c_str());
  const int count = std::atoi(value);
  // At most 64 points are read, whatever PointsCount says.
  for (int j = 0; j < count && j < 64; ++j) {
    char key[24];
    std::snprintf(key, sizeof key, "Point.%d", j);
    GetPrivateProfileStringA(section, key, "", value, sizeof value, fplsPath.c_str());
    const std::string line = value;
    // A missing Point line gives an empty ident at latitude and longitude 0, since atof of "" is
    // 0.
    points.push_back(TrackWaypoint{Item(line, "ICAO_ID"), std::atof(Item(line, "Lat").c_str()),
                                   std::atof(Item(line, "Lon").c_str())});
  }
  return points;
}

bool StartGroundTrack(const std::string& folder, const std::string& name) {
  // Stops any run still going first, so its plot is written before its state is reset.
  StopGroundTrack();
  groundTrack = GroundTrackState{};
  groundTrack.name = name;
  groundTrack.folder = folder;
  groundTrack.plan = ReadPlanWaypoints(PlanFilePath(), 0);
  const std::string base = folder.empty() ? name : folder + "\\" + name;
  groundTrack.csv = std::fopen((base + ".csv").c_str(), "wb");
  // On failure, the state is already reset and active stays false, so SampleGroundTrack does
  // nothing.
  if (!groundTrack.csv) return false;
  std::fprintf(groundTrack.csv,
               "time_s,lat_deg,lon_deg,true_heading_deg,true_track_deg,ground_speed_kt,heading_bug_deg,"
               "gps_n1_got,gps_n1_lbu_m,gps_n1_lbu_dif_kt,gps_n1_pu_delta_deg,desired_track_deg,steered_leg\n");
  groundTrack.active = true;
  // The next sample is due now, so the first call to SampleGroundTrack takes a row.
  groundTrack.nextSampleS = panelHost.aircraft.modelTimeS;
  Log("ground track %s.csv started over a plan of %d waypoints", base.c_str(),
      static_cast<int>(groundTrack.plan.size()));
  return true;
}

void SampleGroundTrack() {
  const AircraftState& a = panelHost.aircraft;
  if (!groundTrack.active || a.modelTimeS < groundTrack.nextSampleS) return;
  // Rows are taken at most once per model second, at the next whole second; e.g. a sample at 12.3
  // s makes 13.0 s the next due time. A jump in time still gives only one row.
  groundTrack.nextSampleS = std::floor(a.modelTimeS) + 1.0;
  double northKt = 0, eastKt = 0;
  GroundVelocityKt(a, &northKt, &eastKt);
  TrackRow row{};
  row.modelTimeS = a.modelTimeS;
  row.latDeg = a.latDeg;
  row.lonDeg = a.lonDeg;
  row.trueHeadingDeg = a.trueHeadingDeg;
  row.trueTrackDeg = Fold360(std::atan2(eastKt, northKt) / DEG);
  row.groundSpeedKt = std::hypot(northKt, eastKt);
  row.headingBugDeg = a.headingBugDeg;
  row.got = static_cast<int>(Named("GPS_N1_GOT"));
  row.lbuM = Named("GPS_N1_LBU");
  row.lbuDifKt = Named("GPS_N1_LBU_DIF");
  row.puDeltaDeg = Named("GPS_N1_PU_DELTA");
  // The row's true track less the variation and the GPS_N1_PU_DELTA value, folded into 0..360;
  // FittedPlanLeg compares plan legs against it.
  row.desiredTrackDeg = Fold360(row.trueTrackDeg - a.magVarDeg - row.puDeltaDeg);
  row.steeredLeg = SteeredLeg(row, a.magVarDeg);
  groundTrack.rows.push_back(row);
  std::fprintf(groundTrack.csv, "%.1f,%.6f,%.6f,%.1f,%.1f,%.1f,%.0f,%d,%.1f,%.2f,%.2f,%.1f,%s\n", row.modelTimeS,
               row.latDeg, row.lonDeg, row.trueHeadingDeg, row.trueTrackDeg, row.groundSpeedKt, row.headingBugDeg,
               row.got, row.lbuM, row.lbuDifKt, row.puDeltaDeg, row.desiredTrackDeg, row.steeredLeg.c_str());
  // Flushed per row so the CSV holds every row taken so far even if the run ends without
  // StopGroundTrack.
  std::fflush(groundTrack.csv);
}

bool StopGroundTrack() {
  // Without an active run, nothing is written and true is answered.
  if (!groundTrack.active) return true;
  groundTrack.active = false;
  if (groundTrack.csv) std::fclose(groundTrack.csv);
  groundTrack.csv = nullptr;
  const std::string base =
      groundTrack.folder.empty() ? groundTrack.name : groundTrack.folder + "\\" + groundTrack.name;
  // The plot is drawn from the rows kept in memory, not read back from the CSV.
  const bool drawn = WriteTrackPlot(base + ".png", groundTrack.plan, groundTrack.rows);
  Log("ground track %s.csv: %d rows; plot %s.png%s", base.c_str(), static_cast<int>(groundTrack.rows.size()),
      base.c_str(), drawn ? "" : " NOT WRITTEN");
  return drawn;
}

// Later GroundTrackMax calls look only at rows added after this point.
void MarkGroundTrack() { groundTrack.markRow = groundTrack.rows.size(); }

bool GroundTrackMax(const std::string& column, double* out) {
  // With no row since the mark, the answer is false and out is left as it was.
  if (groundTrack.markRow >= groundTrack.rows.size()) return false;
  double most = 0;
  for (size_t i = groundTrack.markRow; i < groundTrack.rows.size(); ++i) {
    const TrackRow& r = groundTrack.rows[i];
    // Any column name other than "lbu" or "pu_delta" reads the heading bug.
    const double v = column == "lbu" ? r.lbuM : column == "pu_delta" ? r.puDeltaDeg : r.headingBugDeg;
    // The largest absolute value is taken, so a cross-track of -300 m counts as 300.
    most = std::max(most, std::fabs(v));
  }
  *out = most;
  return true;
}

bool WriteTrackPlot(const std::string& path, const std::vector<TrackWaypoint>& plan,
                    const std::vector<TrackRow>& rows) {
  // WritePlotPng supplies the DC; the map, the strip and the title are drawn into it in this
  // order.
  return WritePlotPng(path, PLOT_WIDTH, PLOT_HEIGHT, [&](HDC dc) {
    DrawMap(dc, plan, rows);
    DrawStrip(dc, rows);
    PlotText(dc, MARGIN, 12, RGB(0, 0, 0),
             "Flown track (blue) over FPL 0 (grey), heading bug changes in red: " + groundTrack.name);
  });
}
