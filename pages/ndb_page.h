// The NDB page of the right side: one beacon with its name, frequency and
// position, and the nine nearest beacons with bearing and distance.
#pragma once

#include "database/nav_records.h"
#include "pages/waypoint_family.h"

extern WaypointPageState ndbPageState;
extern const WaypointMember NDB_MEMBER;

namespace NdbPage {

int HandleEvent(int event);
int Accepts(int key);
const NdbRecord* CurrentNdb();

// The page of a beacon, or the create prompt for null; does not present.
void Render(const NdbRecord* ndb, const char* name);
// One nearest entry at a position of the NDB list; does not present.
void RenderNearest(const NdbRecord* ndb, int position, const char* name);

// By frequency and exact position.
int IndexInList(const int* list, int count, const PointRecord* record);
int NearestListIndexOf(const NdbRecord* ndb);

// "350" or "415.5": kHz, and tenths when there are any.
void FrequencyText(int freqHz, char* out, int outBytes);

}  // namespace NdbPage
