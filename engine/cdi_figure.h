// The deviation row's figure as the drawing takes it: the active leg's
// cross-track with the CDI scale, and the TO/FROM flag.
#pragma once

#include "shell/figure_data.h"

void ComposeCdiFigure(CdiFigure* cdi);
