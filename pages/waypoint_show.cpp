// Showing any waypoint's page for the other pages through the waypoint
// pages' renderers, the waypoint of the right side, and small texts.
#include "pages/waypoint_show.h"

#include <cmath>

#include "database/spatial_index.h"
#include "engine/great_circle.h"
#include "engine/sim_vars.h"
#include "pages/act_dt_pages.h"
#include "pages/apt_page.h"
#include "pages/int_page.h"
#include "pages/ndb_page.h"
#include "pages/sup_page.h"
#include "pages/vor_page.h"
#include "pages/waypoint_lookup.h"
#include "shell/key_codes.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"
#include "shell/text_screen.h"

namespace {

// The reference ShowWaypointPageById answers with; valid until its next call.
WaypointRef shownById = {WPT_NDB, nullptr};

// Indexed directly by the waypoint type code, so the order of the letters has to follow the order
// of the type codes; WaypointTypeLetter checks the range before indexing.
constexpr const char* TYPE_LETTERS[WAYPOINT_TYPE_COUNT] = {"N", "V", "A", "I", "S"};

}  // namespace

// The save comes before the null check, so a null reference still saves the presented screen. Each
// case turns the stored head pointer back into its full record with RecordOfHead before calling
// that type's renderer. An unknown type draws nothing.
void ShowWaypointPage(const WaypointRef* ref, int save) {
  if (save) TextScreen::SaveOrRestore(SCREEN_SAVE);
  if (!ref) return;
  switch (ref->type) {
    case WPT_NDB: NdbPage::Render(RecordOfHead<NdbRecord>(ref->record), NDB_MEMBER.name); break;
    case WPT_VOR: VorPage::Render(RecordOfHead<VorRecord>(ref->record), VOR_MEMBER.name); break;
    case WPT_APT: AptPage::RenderPageOf(RecordOfHead<AirportRecord>(ref->record), APT_PAGE_NAME, 1, 1); break;
    case WPT_INT: RenderIntSupPage(RecordOfHead<WaypointRecord>(ref->record), INT_MEMBER.name); break;
    case WPT_SUP: RenderIntSupPage(RecordOfHead<WaypointRecord>(ref->record), "SUP  "); break;
    default: break;
  }
}

// The lookups are tried in the order NDB, VOR, airport, INT, SUP. The first index that knows the
// id decides the type, and local receives that id's position within its table.
const WaypointRef* ShowWaypointPageById(DatabaseId id) {
  TextScreen::SaveOrRestore(SCREEN_SAVE);
  int local = 0;
  WaypointRef ref = {WPT_NDB, nullptr};
  if (NdbIndexOf(id, &local)) {
    ref = {WPT_NDB, &navDatabase.ndbs[local].head};
  } else if (VorIndexOf(id, &local)) {
    ref = {WPT_VOR, &navDatabase.vors[local].head};
  } else if (AirportIndexOf(id, &local)) {
    ref = {WPT_APT, &navDatabase.airports[local].head};
  } else if (IntIndexOf(id, &local)) {
    ref = {WPT_INT, &navDatabase.intersections[local].head};
  } else if (SupIndexOf(id, &local)) {
    const WaypointRecord* sup = SupByIndex(local);
    ref = {WPT_SUP, sup ? &sup->head : nullptr};
  } else {
    // Presenting here too means a caller gets the same presented screen whether or not the id was
    // found; only the successful path draws something new.
    TextScreen::Present();
    return nullptr;
  }
  // The reference is stored in the static before drawing, so the page drawn and the pointer
  // returned describe the same waypoint. The draw passes save 0 because the screen was already
  // saved at the top of this call.
  shownById = ref;
  ShowWaypointPage(&shownById, 0);
  TextScreen::Present();
  return &shownById;
}

// Type stays -1 for right page kinds that show no waypoint. The ACT page counts only when its
// shown slot holds a record of a known waypoint type. With a SUP page whose create form is open,
// out gets the SUP type and a null record, and the answer is 0.
int CurrentWaypointRef(WaypointRef* out) {
  const PointRecord* record = nullptr;
  int type = -1;
  switch (PageManager::RightKind()) {
    case RIGHT_NDB: type = WPT_NDB; record = ndbPageState.record; break;
    case RIGHT_VOR: type = WPT_VOR; record = vorPageState.record; break;
    case RIGHT_APT: type = WPT_APT; record = aptPageState.record; break;
    case RIGHT_INT: type = WPT_INT; record = intPageState.record; break;
    case RIGHT_SUP: {   // null while the create form is open
      type = WPT_SUP;
      const WaypointRecord* sup = SupPage::CurrentSup();
      record = sup ? &sup->head : nullptr;
      break;
    }
    case RIGHT_ACT: {
      PlanSlot shown = {};
      ActPage::CopyShownSlot(&shown);
      // Checking the range keeps a slot type that is not a waypoint type from reaching out->type,
      // where callers such as WaypointTypeLetter would index by it.
      if (shown.record && shown.slotType >= 0 && shown.slotType < WAYPOINT_TYPE_COUNT) {
        type = shown.slotType;
        record = shown.record;
      }
      break;
    }
    default: break;
  }
  if (!out) return record != nullptr;
  if (type >= 0) {
    out->type = type;
    out->record = record;
  } else {
    out->record = nullptr;
  }
  return record != nullptr;
}

// Both tables are indexed by kind - RIGHT_NDB. This needs the kinds RIGHT_NDB through RIGHT_SUP to
// be consecutive and in the order NDB, VOR, APT, INT, SUP.
void RightCursorOff() {
  const int kind = PageManager::RightKind();
  const WaypointPageState* states[] = {&ndbPageState, &vorPageState, &aptPageState, &intPageState, &supPage.page};
  int (*const handlers[])(int) = {NdbPage::HandleEvent, VorPage::HandleEvent, AptPage::HandleEvent,
                                  IntPage::HandleEvent, SupPage::HandleEvent};
  if (kind < RIGHT_NDB || kind > RIGHT_SUP) return;
  // The CRSR key is sent only while the cursor is on. Sent to a page whose cursor is off, that
  // same key would turn the cursor on.
  if (states[kind - RIGHT_NDB]->cursorOn) handlers[kind - RIGHT_NDB](KEY_RIGHT_CRSR);
}

// Non-finite or very large input gives 0 before any int conversion. For 123.6, the tenths digit is
// 1236 % 10 = 6 > 5, so the bearing becomes 124.6 and truncates to 124. For 123.5 the digit is 5,
// so the result is 123. For -10.7 the digit is -7, the value truncates to -10, and one wrap gives
// 350. An exact 360 stays 360.
int RoundBearingTenths(double bearing) {
  if (!std::isfinite(bearing) || std::fabs(bearing) > 720.0) return 0;
  const int tenths = static_cast<int>(bearing * 10.0) % 10;
  if (tenths > 5) bearing += 1.0;
  int r = static_cast<int>(bearing);
  if (r < 0) r += 360;
  else if (r > 360) r -= 360;
  return r;
}

// A code outside the table gives the empty string rather than indexing past it.
const char* WaypointTypeLetter(int type) {
  return type >= 0 && type < WAYPOINT_TYPE_COUNT ? TYPE_LETTERS[type] : "";
}

// Distances are measured from the position PresentPosition reports. Ids with no record are
// skipped, so a list in which no id resolves also gives -1. The strict < keeps the first of equal
// distances.
int NearestOfList(const DatabaseId* ids, int count) {
  if (!ids || count <= 0) return -1;
  double lat = 0.0;
  double lon = 0.0;
  PresentPosition(&lat, &lon);
  int best = -1;
  double bestKm = 0.0;
  for (int i = 0; i < count; ++i) {
    const PointRecord* record = RecordOfId(ids[i]);
    if (!record) continue;
    const double km = DistanceKm(lat, lon, record->lat, record->lon);
    if (best < 0 || km < bestKm) {
      best = i;
      bestKm = km;
    }
  }
  return best;
}
