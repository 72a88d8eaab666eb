// What the FPL and direct-to pages call of pages built apart from them: the
// SUP page's create form, the active waypoint list and OBS mode's course.
// Each owner's wiring puts its entry points in; every default answers as if
// that page had nothing to offer.
#pragma once

#include "database/nav_records.h"

struct NeighbourPages {
  int (*isFormActive)();                           // SupPage::IsFormActive; default 0
  // SupPage::StartCreateWaypoint: the form answers the left page with
  // PAGE_WAYPOINT_CREATED; default: no form, no answer (CLR cancels the entry).
  void (*startCreateWaypoint)(const char* ident);
  const WaypointRecord* (*currentSup)();           // SupPage::CurrentSup; default null
  int (*activeListCount)();                        // entries of the active waypoint list with a position; default 0
  int (*activeListEntry)(WaypointRef* out);        // the entry at the list position; default 0, none
  void (*activeListStep)(int step);                // ActiveWaypointList::Next (+1) or Prev (-1); default nothing
  void (*setObsCourse)(double courseDeg);          // SetObsCourse; default nothing
};
extern NeighbourPages neighbourPages;
extern const NeighbourPages DEFAULT_NEIGHBOUR_PAGES;
