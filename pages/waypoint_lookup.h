// Look-up of the waypoint pages' records by typed identifier, the order of
// duplicates by distance, the positions of a record in a match or nearest
// list, and the SUP index over database and user SUP waypoints.
#pragma once

#include "database/nav_records.h"

constexpr int MATCH_LIST_ROOM = 1024;   // entries of one type's match list

// The type's match list of local indexes (SUP: SupIndex values), or null when
// nothing matches; count is written only with a result. An exact identifier
// gives every record carrying it (at most MATCH_LIST_ROOM), else the first
// record in identifier order that begins with the text. The list is
// overwritten by the type's next look-up.
int* FindNdbsByIdent(const char* text, int* count);
int* FindVorsByIdent(const char* text, int* count);
int* FindAirportsByIdent(const char* text, int* count);
int* FindIntersectionsByIdent(const char* text, int* count);
int* FindSupByIdent(const char* text, int* count);

// Sorts a match list nearest first from the present position taken once,
// equal distances in list order; recordOf gives an entry's record.
void SortMatches(int* list, int count, const PointRecord* (*recordOf)(int entry));

// SupIndex: 0..n-1 database SUP records, n.. the SUP user waypoints by sorted
// position, a negative value a UserHandle. SupTotal: how many SupIndex values
// there are, database and user; SupByIndex: the waypoint of one, or null for
// a value beyond them or a handle of no waypoint.
int SupTotal();
const WaypointRecord* SupByIndex(int supIndex);

// The first position in a list of SupIndex values whose waypoint has exactly
// the position and then the identifier of the given one, or -1.
int IndexOfWaypoint(const int* list, int count, const WaypointRecord* record);

// The same position and identifier: the DUP key of intersections and SUP waypoints.
bool SameWaypoint(const WaypointRecord& a, const WaypointRecord& b);
