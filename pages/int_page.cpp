// The INT page: the family machine without a nearest list, and the page
// that intersections and SUP waypoints share.
#include "pages/int_page.h"

#include "pages/waypoint_lookup.h"
#include "pages/waypoint_rows.h"
#include "shell/page_kinds.h"
#include "shell/text_screen.h"

WaypointPageState intPageState;

namespace {

int Count() { return navDatabase.intersectionCount; }

const PointRecord* RecordAt(int index) {
  return HeadAt(navDatabase.intersections, navDatabase.intersectionCount, index);
}

// Never called: the page has no nearest list.
void RenderNearestHead(const PointRecord*, int, const char*) {}

}  // namespace

const WaypointMember INT_MEMBER = {
    RIGHT_INT,            // kind
    "INT  ",              // name
    "NO INT WPTS",        // emptyText
    5,                    // identCells
    WPT_LAST_INT_COLUMN,  // lastCursorColumn
    WPT_IDLE_MASK,        // idleMask
    WPT_PULLED_MASK,      // pulledMask
    WPT_CURSOR_MASK,      // cursorMask
    -1,                   // nearestKind: none
    Count,
    RecordAt,
    FindIntersectionsByIdent,
    IntPage::IndexInList,
    RenderHeadAs<WaypointRecord, RenderIntSupPage>,
    RenderNearestHead,
    nullptr,              // madeCurrent
    nullptr,              // beforeCursorDraw
    nullptr,              // cursorLeft
};

namespace IntPage {

int HandleEvent(int event) { return WaypointFamily::HandleEvent(INT_MEMBER, intPageState, event); }

int Accepts(int key) { return key & intPageState.keyMask; }

int IndexInList(const int* list, int count, const PointRecord* record) {
  return IndexOfSame<WaypointRecord>(list, count, record, RecordAt, SameWaypoint);
}

}  // namespace IntPage

void RenderIntSupPage(const WaypointRecord* waypoint, const char* name) {
  if (!waypoint) return DrawCreatePrompt(name);
  TextScreen::Print(0, WPT_FIRST_COLUMN, ATTR_NONE, " %-10s", waypoint->head.ident);
  TextScreen::Print(1, WPT_FIRST_COLUMN, ATTR_NONE, "REF:  -----");
  TextScreen::Print(2, WPT_FIRST_COLUMN, ATTR_NONE, "RAD: ---.-%c", DEGREE_SIGN);
  TextScreen::Print(3, WPT_FIRST_COLUMN, ATTR_NONE, "DIS:---.-NM");
  DrawLatitudeLongitudeRows(waypoint->head.lat, waypoint->head.lon);
  TextScreen::Print(STATUS_ROW, WPT_NAME_COLUMN, ATTR_NONE, "%s", name);
  DrawActiveMarker(&waypoint->head);
}
