// The NDB page: the family machine with the beacon's rows and its nearest list.
#include "pages/ndb_page.h"

#include <cstdio>

#include "database/nearest_lists.h"
#include "database/spatial_index.h"
#include "engine/sim_vars.h"
#include "pages/waypoint_lookup.h"
#include "pages/waypoint_rows.h"
#include "shell/page_kinds.h"
#include "shell/text_screen.h"

// The family machine drives this state through HandleEvent; Accepts reads its keyMask and
// CurrentNdb reads its record.
WaypointPageState ndbPageState;

namespace {

// Clamped to this value, the frequency keeps at most four kHz digits and one tenth, so it fits the
// FREQ field.
constexpr int LARGEST_FREQ_HZ = 9999999;   // four digits of kHz

int Count() { return navDatabase.ndbCount; }

const PointRecord* RecordAt(int index) { return HeadAt(navDatabase.ndbs, navDatabase.ndbCount, index); }

// A negative frequency is shown as 0.
int ShownFreqHz(int freqHz) { return freqHz < 0 ? 0 : (freqHz > LARGEST_FREQ_HZ ? LARGEST_FREQ_HZ : freqHz); }

}  // namespace

// The NDB entries the generic family machine calls: three-cell identifiers, the NDB nearest list,
// and the beacon renderers wrapped for PointRecord heads. The last three hooks are null.
const WaypointMember NDB_MEMBER = {
    RIGHT_NDB,                // kind
    "NDB  ",                  // name
    "NO NDB WPTS",            // emptyText
    3,                        // identCells
    WPT_LAST_NDB_VOR_COLUMN,  // lastCursorColumn
    WPT_IDLE_MASK,            // idleMask
    WPT_PULLED_MASK,          // pulledMask
    WPT_CURSOR_MASK,          // cursorMask
    NEAREST_NDB,              // nearestKind
    Count,
    RecordAt,
    FindNdbsByIdent,
    NdbPage::IndexInList,
    RenderHeadAs<NdbRecord, NdbPage::Render>,
    RenderNearestHeadAs<NdbRecord, NdbPage::RenderNearest>,
    nullptr,                  // madeCurrent
    nullptr,                  // beforeCursorDraw
    nullptr,                  // cursorLeft
};

namespace NdbPage {

int HandleEvent(int event) { return WaypointFamily::HandleEvent(NDB_MEMBER, ndbPageState, event); }

int Accepts(int key) { return key & ndbPageState.keyMask; }

const NdbRecord* CurrentNdb() { return RecordOfHead<NdbRecord>(ndbPageState.record); }

void FrequencyText(int freqHz, char* out, int outBytes) {
  const int f = ShownFreqHz(freqHz);
  const int khz = f / 1000;
  // Only the hundreds digit of the Hz value counts: 415500 gives "415.5", 415550 also gives
  // "415.5", and 350000 gives "   350".
  const int tenths = f % 1000 / 100;
  if (tenths != 0) std::snprintf(out, static_cast<size_t>(outBytes), "%4d.%d", khz, tenths);
  else std::snprintf(out, static_cast<size_t>(outBytes), "%6d", khz);
}

void Render(const NdbRecord* ndb, const char* name) {
  // A null beacon draws the create prompt under the page name instead.
  if (!ndb) return DrawCreatePrompt(name);
  char freq[16];
  FrequencyText(ndb->freqHz, freq, sizeof freq);
  TextScreen::Print(0, WPT_FIRST_COLUMN, ATTR_NONE, " %-10s", ndb->head.ident);
  DrawNameRows(ndb->name);
  TextScreen::Print(3, WPT_FIRST_COLUMN, ATTR_NONE, "FREQ %6s", freq);
  DrawLatitudeLongitudeRows(ndb->head.lat, ndb->head.lon);
  TextScreen::Print(STATUS_ROW, WPT_NAME_COLUMN, ATTR_NONE, "%s", name);
  DrawActiveMarker(&ndb->head);
}

void RenderNearest(const NdbRecord* ndb, int position, const char* name) {
  // The position is zero-based and is shown one-based, so position 0 reads "NR 1".
  TextScreen::Print(0, WPT_FIRST_COLUMN, ATTR_NONE, " %-3s   NR %d", ndb ? ndb->head.ident : " ", position + 1);
  FlashNearestNumber();
  if (ndb) {
    DrawNameRows(ndb->name);
    // The nearest entry shows whole kHz only, without tenths.
    TextScreen::Print(3, WPT_FIRST_COLUMN, ATTR_NONE, "FREQ   %4d", ShownFreqHz(ndb->freqHz) / 1000);
    DrawNearestEntryRows(NEAREST_NDB, position, MagneticTrack());
    DrawActiveMarker(&ndb->head);
  } else {
    DrawNameRows(" ");
    TextScreen::Print(3, WPT_FIRST_COLUMN, ATTR_NONE, "FREQ ----.-");
    DrawEmptyBearingRows();
  }
  TextScreen::Print(STATUS_ROW, WPT_NAME_COLUMN, ATTR_NONE, "%s", name);
}

int IndexInList(const int* list, int count, const PointRecord* record) {
  // Two beacons match when NdbDiffers returns 0; the first matching position in the list is
  // returned.
  return IndexOfSame<NdbRecord>(list, count, record, RecordAt,
                                [](const NdbRecord& a, const NdbRecord& b) { return NdbDiffers(a, b) == 0; });
}

int NearestListIndexOf(const NdbRecord* ndb) {
  // A null beacon is passed on as a null head.
  return WaypointFamily::NearestListIndexOf(NDB_MEMBER, ndb ? &ndb->head : nullptr);
}

}  // namespace NdbPage
