// The NDB page of the right side: one beacon with its name, frequency and
// position, and the nine nearest beacons with bearing and distance.
#pragma once

#include "database/nav_records.h"
#include "pages/waypoint_family.h"

extern WaypointPageState ndbPageState;
extern const WaypointMember NDB_MEMBER;

namespace NdbPage {

// The page table's pair, navigator thread: HandleEvent takes a PageEvent or a
// KeyCode; Accepts is non-zero when the page takes the key now.
int HandleEvent(int event);
int Accepts(int key);
// The beacon shown, or null before one is chosen or without a database.
const NdbRecord* CurrentNdb();

// The page of a beacon, or the create prompt for null; does not present.
void Render(const NdbRecord* ndb, const char* name);
// One nearest entry at a position of the NDB list; does not present.
void RenderNearest(const NdbRecord* ndb, int position, const char* name);

// The first position of the beacon in a list of local indexes, by frequency
// and exact position; -1 when absent.
int IndexInList(const int* list, int count, const PointRecord* record);
// The beacon's position among the first nine nearest beacons, or -1.
int NearestListIndexOf(const NdbRecord* ndb);

// "350" or "415.5": kHz, and tenths when there are any.
void FrequencyText(int freqHz, char* out, int outBytes);

}  // namespace NdbPage
