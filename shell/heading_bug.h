// The rule of the heading-bug key event sent by the gauge's update service.
#pragma once

// APHDG set, and autopilot coupling on or the tokens 103, 848 and 106 all non-zero.
bool HeadingBugWanted(int apHdg, int coupling, int flag103, int flag848, int flag106);
