// Showing any waypoint's page on the right for the other pages, the
// waypoint the right side offers, and the small waypoint texts.
#pragma once

#include "database/nav_records.h"

// Draws the waypoint's page into the composing buffer (APT: APT 1), first
// saving the presented screen when save is non-zero; changes no page state.
// The VOR and APT pages present, the others leave it to the caller.
void ShowWaypointPage(const WaypointRef* ref, int save);

// Saves the presented screen, draws the page of a database id (user
// waypoints of any type as SUP pages) and presents. The answer points to one
// static reference that the next call overwrites: copy its two fields. Null
// for an id of no block, after presenting the unchanged screen.
const WaypointRef* ShowWaypointPageById(DatabaseId id);

// The waypoint the right side shows: 1 with the record written, else 0
// (the type is written only for a waypoint page kind).
int CurrentWaypointRef(WaypointRef* out);

// The right waypoint page's cursor, a nearest one too, off as its CRSR turns
// it off (nothing drawn): for a full-width page shown over it, which keeps
// the right keys from it.
void RightCursorOff();

// A bearing rounded up only from a tenths digit of 6, in 0..360.
int RoundBearingTenths(double bearing);

// "N", "V", "A", "I", "S" by WaypointType; "" for any other code.
const char* WaypointTypeLetter(int type);

// The position in a list of DatabaseIds of the waypoint nearest the present
// position (the first of equals); -1 for an empty list.
int NearestOfList(const DatabaseId* ids, int count);
