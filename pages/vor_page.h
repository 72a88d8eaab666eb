// The VOR page of the right side: one station with its DME mark, class,
// frequency, variation and position, and the nine nearest stations.
#pragma once

#include "database/nav_records.h"
#include "pages/waypoint_family.h"

extern WaypointPageState vorPageState;
extern const WaypointMember VOR_MEMBER;

namespace VorPage {

// The page table's pair, navigator thread: HandleEvent takes a PageEvent or a
// KeyCode; Accepts is non-zero when the page takes the key now.
int HandleEvent(int event);
int Accepts(int key);

// The page of a station, presented; the create prompt for null, not presented.
void Render(const VorRecord* vor, const char* name);
// One nearest entry at a position of the VOR list, with the variation of the
// model at the station; does not present.
void RenderNearest(const VorRecord* vor, int position, const char* name);

// The first position of the station in a list of local indexes, by
// frequency and exact position; -1 when absent.
int IndexInList(const int* list, int count, const PointRecord* record);
// The station's position among the first nine nearest stations, or -1.
int NearestListIndexOf(const VorRecord* vor);

// "U", "T", "L", "H" by the station's class 0..3; "U" for any other.
const char* ClassText(int vorClass);

}  // namespace VorPage
