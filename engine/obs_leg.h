// OBS mode over the active leg: entered on the leg's TO waypoint and left with
// the course held, and the selected course with the message for a TO beyond
// 200 NM. Navigator thread.
#pragma once

// 1 enters OBS mode on the active leg, 0 leaves it; other values do nothing.
void SetObsMode(int mode);
// The course (folded into 0..360) and the message for a TO beyond 200 NM.
void SetObsCourse(double courseDeg);
