// The VOR page of the right side: one station with its DME mark, class,
// frequency, variation and position, and the nine nearest stations.
#pragma once

#include "database/nav_records.h"
#include "pages/waypoint_family.h"

extern WaypointPageState vorPageState;
extern const WaypointMember VOR_MEMBER;

namespace VorPage {

int HandleEvent(int event);
int Accepts(int key);
const VorRecord* CurrentVor();

// The page of a station, presented; the create prompt for null, not presented.
void Render(const VorRecord* vor, const char* name);
// One nearest entry at a position of the VOR list, with the variation of the
// model at the station; does not present.
void RenderNearest(const VorRecord* vor, int position, const char* name);

// By frequency and exact position.
int IndexInList(const int* list, int count, const PointRecord* record);
int NearestListIndexOf(const VorRecord* vor);

// "U", "T", "L", "H" by the station's class.
const char* ClassText(int vorClass);

}  // namespace VorPage
