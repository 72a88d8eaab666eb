// The module's one wiring: module initialisation calls WireModule once,
// before anything else, and it fills every link, route, source and store.
// Until then each keeps its harmless default; nothing is wired by a static
// initialiser.
#pragma once

// Everything: the navigator's own parts, then the system's own part.
void WireModule();
// The navigator's own parts, which every build has: the routes of the
// navigator thread, the page table and the pages the shell calls, the engine's
// entries, the nearest lists' sources.
void WireNavigator();
// The system's own part (one file per platform): on Windows the database
// files, the builder, the database heap, the user-waypoint file, the plans'
// file, the sounds and the simulator menu; natively none of these exist and their links keep
// their defaults.
void WireSystem();
