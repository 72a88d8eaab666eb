// The APT pages of the right side: one airport on APT 1 to APT 7 (name and
// position, city and elevation, runways, COM frequencies, ILS, services,
// procedures) with sub-pages, and the nine nearest airports.
#pragma once

#include "database/nav_records.h"
#include "pages/waypoint_family.h"

constexpr int APT_FIRST_PAGE = 1;         // the pages the inner knob steps round
constexpr int APT_LAST_PAGE = 7;
constexpr int APT_VIEW_LAST_PAGE = 4;     // the ACT page's view steps APT 1-4
constexpr int APT_START_PAGE = 4;         // after each database load
constexpr int APT_RUNWAYS_PER_SUBPAGE = 2;   // runways of one APT 3 and APT 5 sub-page
constexpr int APT_COMS_PER_SUBPAGE = 5;      // frequencies of one APT 4 sub-page
constexpr const char* APT_PAGE_NAME = "APT 1";   // any name beginning with 'A' gives the page label
constexpr const char* APT_EMPTY_TEXT = "NO APT WPTS";   // the status text without airports

// Beside the family state: the page and sub-page shown; navigator thread only.
struct AptPageState {
  int page = APT_START_PAGE;  // 1..7
  int subPage = 0;            // of APT 3, 4, 5: 0 the not-available page, then 1..
  int subPageCount = 0;       // the highest sub-page of the current page
};
extern AptPageState aptPage;

extern WaypointPageState aptPageState;
extern const WaypointMember APT_MEMBER;

namespace AptPage {

// The page table's pair, navigator thread: HandleEvent takes a PageEvent or a
// KeyCode; Accepts is non-zero when the page takes the key now.
int HandleEvent(int event);
int Accepts(int key);
// The airport shown, or null before one is chosen or without a database.
const AirportRecord* CurrentAirport();
// 1 while APT 3's first sub-page, the runway diagram's place, is what the
// APT page drew last. Its drawing also leaves the airport's runway lines in
// the figure hand-over beside the composing screen, which the drawing takes
// with the characters; power-off's free cannot pull them from under it.
int IsRunwayDiagramShown();

// The current page and sub-page of an airport, presented; a null airport
// sets page 1 and draws the create prompt.
void Render(const AirportRecord* airport, const char* name);
// Render with page and sub-page set for the call only.
void RenderPageOf(const AirportRecord* airport, const char* name, int page, int subPage);
// One nearest-airport entry; does not present.
void RenderNearest(const AirportRecord* airport, int position, const char* name);

// The sub-page of the current airport on the current page, as a newly chosen airport opens.
void ResetSubPage();
// The inner knob's step: the next or previous sub-page, else APT 7's other
// list, else the next or previous APT page, 1..7 round.
void NextPage();
void PrevPage();
// The ACT page's steps through APT 1-4 of an airport, leaving the page state alone.
void NextViewPage(int page, int subPage, int* outPage, int* outSubPage, const AirportRecord* airport);
void PrevViewPage(int page, int subPage, int* outPage, int* outSubPage, const AirportRecord* airport);

// By identifier, runway count and COM count.
int IndexInList(const int* list, int count, const PointRecord* record);
// The airport's position among the first nine nearest airports, or -1.
int NearestListIndexOf(const AirportRecord* airport);

// The name of a ComType ("ATIS", ...), "" for any other code.
const char* ComTypeName(int type);

}  // namespace AptPage
