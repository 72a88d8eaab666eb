// The deviation row's figure as the drawing takes it: the active leg's
// cross-track with the CDI scale, and the TO/FROM flag.
#pragma once

#include "shell/figure_data.h"

// Any thread (the drawing, at every present): the figure from CdiDeviation
// (cross-track and scale) and ToFromFlag; cleared, not valid, without a leg.
void ComposeCdiFigure(CdiFigure* cdi);
