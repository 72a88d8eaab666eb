// The rows the waypoint pages share: prompt, names, coordinates, nearest
// bearing and distance, and the active TO mark.
#include "pages/waypoint_rows.h"

#include <cmath>
#include <cstdlib>

#include "database/nearest_lists.h"
#include "engine/active_leg.h"
#include "engine/great_circle.h"
#include "pages/waypoint_family.h"
#include "shell/text_screen.h"

namespace {

constexpr double LARGEST_ANGLE_DEG = 180.0;
constexpr int LARGEST_SHOWN_NM = 9999;   // four digits; the half ends after them

// Rows 2-5 of the create prompt.
constexpr const char* PROMPT_ROWS[] = {"CREATE NEW ", "WPT AT:    ", "USER POS?  ", "PRES POS?  "};

double Fold180(double a) {
  if (a > 180.0) return a - 360.0;
  if (a < -180.0) return a + 360.0;
  return a;
}

void BlankRow(int row) { TextScreen::Print(row, WPT_FIRST_COLUMN, ATTR_NONE, "%-11s", " "); }

}  // namespace

// Clamps value to lo..hi and truncates toward zero in between, so 3.7 in 0..9 gives 3 and -2.5 in
// -10..10 gives -2. NaN gives the bound nearest zero: lo for a wholly positive range, hi for a
// wholly negative one, else 0.
int TruncatedIn(double value, int lo, int hi) {
  if (std::isnan(value)) return lo > 0 ? lo : (hi < 0 ? hi : 0);
  if (value <= lo) return lo;
  if (value >= hi) return hi;
  return static_cast<int>(value);
}

// Non-finite input gives all zeros. The sign stays on degrees alone, and minutes come from the
// absolute fraction: -12.5 gives degrees -12, fraction 0.5, scaled 3000, so 30 minutes and 0
// hundredths.
DegreesMinutes SplitDegrees(double x) {
  DegreesMinutes out = {0, 0, 0};
  if (!std::isfinite(x)) return out;
  if (x > LARGEST_ANGLE_DEG) x = LARGEST_ANGLE_DEG;
  if (x < -LARGEST_ANGLE_DEG) x = -LARGEST_ANGLE_DEG;
  out.degrees = static_cast<int>(x);
  const float fraction = static_cast<float>(std::fabs(x) - std::fabs(static_cast<double>(out.degrees)));
  const float scaled = fraction * 60.0f * 100.0f;
  unsigned n = static_cast<unsigned>(scaled);
  if (n >= 6000) {  // a fraction that rounds up to a whole degree in single precision
    n = 0;
    // The carry moves degrees away from zero, keeping the sign of x.
    out.degrees += x < 0 ? -1 : 1;
  }
  out.minutes = static_cast<int>(n / 100);
  out.hundredths = static_cast<int>(n % 100);
  return out;
}

// Rows 0 and 1 are blanked, rows 2-5 take the prompt, and the page name goes on the status row,
// empty for null.
void DrawCreatePrompt(const char* name) {
  BlankRow(0);
  BlankRow(1);
  for (int i = 0; i < 4; ++i) TextScreen::Print(2 + i, WPT_FIRST_COLUMN, ATTR_NONE, "%s", PROMPT_ROWS[i]);
  TextScreen::Print(STATUS_ROW, WPT_NAME_COLUMN, ATTR_NONE, "%s", name ? name : "");
}

// Row 1 shows the first eleven cells. The count stops at WPT_HALF_CELLS + 1, which is enough to
// tell whether row 2 takes the rest of the text or a blank.
void DrawNameRows(const char* text) {
  const char* t = text ? text : "";
  TextScreen::Print(1, WPT_FIRST_COLUMN, ATTR_NONE, "%-11.11s", t);
  size_t length = 0;
  while (length <= WPT_HALF_CELLS && t[length] != '\0') ++length;
  TextScreen::Print(2, WPT_FIRST_COLUMN, ATTR_NONE, "%-11.11s", length > WPT_HALF_CELLS ? t + WPT_HALF_CELLS : " ");
}

void DrawLatitudeLongitudeRows(double lat, double lon) {
  const DegreesMinutes a = SplitDegrees(lat);
  const DegreesMinutes o = SplitDegrees(lon);
  // The hemisphere letter comes from the value's sign, since degrees are printed as absolute
  // values: two digits for latitude, three for longitude.
  TextScreen::Print(4, WPT_FIRST_COLUMN, ATTR_NONE, "%c %.2d%c%.2d.%.2d'", lat < 0 ? 'S' : 'N',
                    std::abs(a.degrees), DEGREE_SIGN, a.minutes, a.hundredths);
  TextScreen::Print(5, WPT_FIRST_COLUMN, ATTR_NONE, "%c%.3d%c%.2d.%.2d'", lon < 0 ? 'W' : 'E',
                    std::abs(o.degrees), DEGREE_SIGN, o.minutes, o.hundredths);
}

void DrawEmptyBearingRows() {
  TextScreen::Print(4, WPT_FIRST_COLUMN, ATTR_NONE, "%-5s---%cFR", " ", DEGREE_SIGN);
  TextScreen::Print(5, WPT_FIRST_COLUMN, ATTR_NONE, "%-4s---.-NM", " ");
}

void DrawBearingRow(double bearingMag, double trackDeg) {
  // Any non-finite input, or a bearing outside 0..360, shows dashes.
  if (!std::isfinite(bearingMag) || !std::isfinite(trackDeg) || bearingMag < 0.0 || bearingMag > 360.0) {
    TextScreen::Print(4, WPT_FIRST_COLUMN, ATTR_NONE, "%-5s---%cFR", " ", DEGREE_SIGN);
    return;
  }
  // TO when the track lies within 90 degrees of the bearing. For track 10 and bearing 350, 10 -
  // 350 = -340 folds to 20, so the row shows TO.
  const bool to = std::fabs(Fold180(trackDeg - bearingMag)) <= 90.0;
  TextScreen::Print(4, WPT_FIRST_COLUMN, ATTR_NONE, "%-5s%03d%c%s", " ", static_cast<int>(bearingMag),
                    DEGREE_SIGN, to ? "TO" : "FR");
}

void DrawDistanceRow(double distanceKm) {
  const double nm = distanceKm / NM_KM_SINGLE;
  if (!std::isfinite(nm) || nm < 0.0) {
    TextScreen::Print(5, WPT_FIRST_COLUMN, ATTR_NONE, "%-4s---.-NM", " ");
    return;
  }
  // The cap keeps the integer part within four digits, and tenths are truncated: 12.37 NM prints
  // as 012.3NM.
  const double shown = nm > LARGEST_SHOWN_NM ? LARGEST_SHOWN_NM : nm;
  TextScreen::Print(5, WPT_FIRST_COLUMN, ATTR_NONE, "%-4s%03d.%dNM", " ", static_cast<int>(shown),
                    static_cast<int>(shown * 10.0) % 10);
}

bool ActiveLegHoldsTo(const PointRecord* record, uint32_t* markAttr) {
  const ActiveLeg* leg = GetActiveLeg();
  // Holds only when the TO slot carries this very record pointer; the attribute is written only
  // then.
  if (!record || !leg || !leg->toSlot || leg->toSlot->record != record) return false;
  if (markAttr) *markAttr = WaypointAlertAttr();
  return true;
}

void DrawActiveMarker(const PointRecord* record) {
  uint32_t attr = ATTR_NONE;
  if (ActiveLegHoldsTo(record, &attr))
    TextScreen::Print(0, WPT_FIRST_COLUMN, attr, ">");
}

void DrawNearestEntryRows(int nearestKind, int position, double trackDeg) {
  if (nearestKind < 0 || nearestKind >= NEAREST_KIND_COUNT) return DrawEmptyBearingRows();
  const NearestList& list = nearestLists.lists[nearestKind];
  // A kind outside the lists, or a position beyond the list or the nine shown, gives the dashed
  // rows.
  if (position < 0 || position >= list.count || position >= NEAREST_SHOWN) return DrawEmptyBearingRows();
  DrawBearingRow(list.entries[position].bearingMag, trackDeg);
  DrawDistanceRow(list.entries[position].distanceKm);
}

void FlashNearestNumber() { TextScreen::SetAttr(0, WPT_NR_COLUMN, WPT_NR_CELLS, ATTR_FLASH); }
