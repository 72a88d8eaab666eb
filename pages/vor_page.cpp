// The VOR page: the family machine with the station's rows and its nearest list.
#include "pages/vor_page.h"

#include <cmath>

#include "database/mag_var.h"
#include "database/nearest_lists.h"
#include "database/spatial_index.h"
#include "engine/sim_vars.h"
#include "pages/waypoint_lookup.h"
#include "pages/waypoint_rows.h"
#include "shell/page_kinds.h"
#include "shell/text_screen.h"

// Passed with VOR_MEMBER to every family call; Accepts reads its keyMask.
WaypointPageState vorPageState;

namespace {

constexpr int CLASS_COLUMN = 21;
// Keeps the MHz field to three digits: any larger value shows as 999.99.
constexpr int LARGEST_FREQ_HZ = 999999999;   // three digits of MHz
constexpr double LARGEST_VARIATION_DEG = 180.0;
// Entry 0 also serves any class outside 1..3.
constexpr const char* CLASS_TEXTS[] = {"U", "T", "L", "H"};

int Count() { return navDatabase.vorCount; }

const PointRecord* RecordAt(int index) { return HeadAt(navDatabase.vors, navDatabase.vorCount, index); }

// For example, a negative frequency shows as 0.00.
int ShownFreqHz(int freqHz) { return freqHz < 0 ? 0 : (freqHz > LARGEST_FREQ_HZ ? LARGEST_FREQ_HZ : freqHz); }

// A variation as shown: a bad value (NaN, beyond 180) taken into -180..180.
double ShownVariation(double deg) {
  // NaN is shown as 0.
  if (std::isnan(deg)) return 0.0;
  if (deg > LARGEST_VARIATION_DEG) return LARGEST_VARIATION_DEG;
  if (deg < -LARGEST_VARIATION_DEG) return -LARGEST_VARIATION_DEG;
  return deg;
}

// Row 3: MHz with hundredths, then the variation in whole degrees with E or W.
void DrawFrequencyRow(int freqHz, int variationDeg, bool west) {
  // Digits are cut, not rounded. 117300000 gives 117 and 11730 % 100 = 30, so "117.30"; 117345000
  // shows as 117.34 as well.
  const int f = ShownFreqHz(freqHz);
  TextScreen::Print(3, WPT_FIRST_COLUMN, ATTR_NONE, "%3d.%02d%3d%c%c", f / 1000000, f / 10000 % 100, variationDeg,
                    DEGREE_SIGN, west ? 'W' : 'E');
}

void DrawIdentRows(const VorRecord& vor) {
  DrawNameRows(vor.name);
  TextScreen::Print(2, CLASS_COLUMN, ATTR_NONE, "%2s", VorPage::ClassText(vor.vorClass));
}

}  // namespace

// The table WaypointFamily drives this page with: three-cell identifiers and no hooks.
const WaypointMember VOR_MEMBER = {
    RIGHT_VOR,                // kind
    "VOR  ",                  // name
    "NO VOR WPTS",            // emptyText
    3,                        // identCells
    WPT_LAST_NDB_VOR_COLUMN,  // lastCursorColumn
    WPT_IDLE_MASK,            // idleMask
    WPT_PULLED_MASK,          // pulledMask
    WPT_CURSOR_MASK,          // cursorMask
    NEAREST_VOR,              // nearestKind
    Count,
    RecordAt,
    FindVorsByIdent,
    VorPage::IndexInList,
    RenderHeadAs<VorRecord, VorPage::Render>,
    RenderNearestHeadAs<VorRecord, VorPage::RenderNearest>,
    nullptr,                  // madeCurrent
    nullptr,                  // beforeCursorDraw
    nullptr,                  // cursorLeft
};

namespace VorPage {

int HandleEvent(int event) { return WaypointFamily::HandleEvent(VOR_MEMBER, vorPageState, event); }

int Accepts(int key) { return key & vorPageState.keyMask; }

// Classes 1, 2 and 3 give T, L and H; 0, negatives and anything above 3 give U.
const char* ClassText(int vorClass) { return vorClass >= 1 && vorClass <= 3 ? CLASS_TEXTS[vorClass] : CLASS_TEXTS[0]; }

void Render(const VorRecord* vor, const char* name) {
  // Without a station only the create prompt is drawn.
  if (!vor) return DrawCreatePrompt(name);
  const double variation = ShownVariation(vor->magVar);
  // "D" only when hasDme is exactly 1.
  TextScreen::Print(0, WPT_FIRST_COLUMN, ATTR_NONE, " %-3s %-6s", vor->head.ident, vor->hasDme == 1 ? "D" : " ");
  DrawIdentRows(*vor);
  // The record's own variation, whole degrees cut toward zero: -5.7 shows as 5 W.
  DrawFrequencyRow(vor->freqHz, static_cast<int>(std::floor(std::fabs(variation))), variation < 0);
  DrawLatitudeLongitudeRows(vor->head.lat, vor->head.lon);
  TextScreen::Print(STATUS_ROW, WPT_NAME_COLUMN, ATTR_NONE, "%s", name);
  DrawActiveMarker(&vor->head);
  TextScreen::Present();
}

// Unlike Render, the variation here comes from the station's position rather than its record, and
// nothing is presented.
void RenderNearest(const VorRecord* vor, int position, const char* name) {
  if (vor) {
    TextScreen::Print(0, WPT_FIRST_COLUMN, ATTR_NONE, " %-3s %s NR %d", vor->head.ident,
                      vor->hasDme == 1 ? "D" : " ", position + 1);
    FlashNearestNumber();
    const double variation = ShownVariation(MagVarAt(vor->head.lon, vor->head.lat));
    DrawIdentRows(*vor);
    DrawFrequencyRow(vor->freqHz, static_cast<int>(std::fabs(variation)), variation < 0);
    DrawNearestEntryRows(NEAREST_VOR, position, MagneticTrack());
    DrawActiveMarker(&vor->head);
  } else {
    // An empty position still shows its number, with placeholder rows.
    TextScreen::Print(0, WPT_FIRST_COLUMN, ATTR_NONE, " %-3s   NR %d", " ", position + 1);
    FlashNearestNumber();
    DrawNameRows(" ");
    TextScreen::Print(3, WPT_FIRST_COLUMN, ATTR_NONE, "---.--  0E%c", DEGREE_SIGN);
    DrawEmptyBearingRows();
  }
  TextScreen::Print(STATUS_ROW, WPT_NAME_COLUMN, ATTR_NONE, "%s", name);
}

// Matching is by content: a record counts as the same when VorDiffers returns 0.
int IndexInList(const int* list, int count, const PointRecord* record) {
  return IndexOfSame<VorRecord>(list, count, record, RecordAt,
                                [](const VorRecord& a, const VorRecord& b) { return VorDiffers(a, b) == 0; });
}

// A null station is passed on as a null head.
int NearestListIndexOf(const VorRecord* vor) {
  return WaypointFamily::NearestListIndexOf(VOR_MEMBER, vor ? &vor->head : nullptr);
}

}  // namespace VorPage
