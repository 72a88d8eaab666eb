// The APT pages of the right side: one airport on APT 1 to APT 7 (name and
// position, city and elevation, runways, COM frequencies, ILS, services,
// procedures) with sub-pages, and the nine nearest airports.
#pragma once

#include "database/nav_records.h"
#include "pages/waypoint_family.h"

constexpr int APT_FIRST_PAGE = 1;
constexpr int APT_LAST_PAGE = 7;
constexpr int APT_VIEW_LAST_PAGE = 4;     // the ACT page's view steps APT 1-4
constexpr int APT_START_PAGE = 4;         // after each database load
constexpr int APT_RUNWAYS_PER_SUBPAGE = 2;
constexpr int APT_COMS_PER_SUBPAGE = 5;
constexpr const char* APT_PAGE_NAME = "APT 1";   // any name beginning with 'A' gives the page label
constexpr const char* APT_EMPTY_TEXT = "NO APT WPTS";

// Beside the family state: the page and sub-page shown; navigator thread only.
struct AptPageState {
  int page = APT_START_PAGE;  // 1..7
  int subPage = 0;            // of APT 3, 4, 5: 0 the not-available page, then 1..
  int subPageCount = 0;       // the highest sub-page of the current page
};
extern AptPageState aptPage;

constexpr int DIAGRAM_RUNWAY_ROOM = 32;   // the longest runways the diagram draws

// The runways of APT 3's diagram, copied from the airport under the display
// lock each time the diagram's sub-page is drawn and emptied when the
// database is freed; the drawing copies it out under the same lock, so a
// free at power-off never pulls the runways from under it.
struct RunwayDiagram {
  int runwayCount = 0;                        // runways held, at most DIAGRAM_RUNWAY_ROOM
  double spanNm = 0.0;                        // the airport's diagram span
  RunwayRecord runways[DIAGRAM_RUNWAY_ROOM];  // longest first, as the airport holds them
};
extern WaypointPageState aptPageState;
extern const WaypointMember APT_MEMBER;

namespace AptPage {

int HandleEvent(int event);
int Accepts(int key);
const AirportRecord* CurrentAirport();
// 1 while APT 3's first sub-page, the runway diagram's place, is what the
// APT page drew last; any thread.
int IsRunwayDiagramShown();
// Simulator thread: the diagram last drawn; a count of 0 when there is none.
void CopyRunwayDiagram(RunwayDiagram* out);

// The current page and sub-page of an airport, presented; a null airport
// sets page 1 and draws the create prompt.
void Render(const AirportRecord* airport, const char* name);
// Render with page and sub-page set for the call only.
void RenderPageOf(const AirportRecord* airport, const char* name, int page, int subPage);
// One nearest-airport entry; does not present.
void RenderNearest(const AirportRecord* airport, int position, const char* name);

// The sub-page of the current airport on the current page, as a newly chosen airport opens.
void ResetSubPage();
void NextPage();
void PrevPage();
// The ACT page's steps through APT 1-4 of an airport, leaving the page state alone.
void NextViewPage(int page, int subPage, int* outPage, int* outSubPage, const AirportRecord* airport);
void PrevViewPage(int page, int subPage, int* outPage, int* outSubPage, const AirportRecord* airport);

// By identifier, runway count and COM count.
int IndexInList(const int* list, int count, const PointRecord* record);
int NearestListIndexOf(const AirportRecord* airport);

const char* ComTypeName(int type);

}  // namespace AptPage
