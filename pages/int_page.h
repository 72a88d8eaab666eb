// The INT page of the right side: one intersection with its position, and
// the page of intersections and SUP waypoints both draw.
#pragma once

#include "database/nav_records.h"
#include "pages/waypoint_family.h"

extern WaypointPageState intPageState;
extern const WaypointMember INT_MEMBER;

namespace IntPage {

// The page table's pair, navigator thread: HandleEvent takes a PageEvent or a
// KeyCode; Accepts is non-zero when the page takes the key now.
int HandleEvent(int event);
int Accepts(int key);

// The first position of the intersection in a list of local indexes, by
// exact position, then identifier; -1 when absent.
int IndexInList(const int* list, int count, const PointRecord* record);

}  // namespace IntPage

// The page of an intersection or a SUP waypoint, or the create prompt for
// null; rows 1-3 are fixed placeholders. Does not present.
void RenderIntSupPage(const WaypointRecord* waypoint, const char* name);
