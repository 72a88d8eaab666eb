// The deviation row's figure from CdiDeviation and ToFromFlag.
#include "engine/cdi_figure.h"

#include "engine/active_leg.h"

void ComposeCdiFigure(CdiFigure* cdi) {
  *cdi = CdiFigure{};
  double xtk = 0.0;
  double scale = 0.0;
  if (!CdiDeviation(&xtk, &scale)) return;
  cdi->valid = 1;
  cdi->crossTrackNm = xtk;
  cdi->scaleNm = scale;
  cdi->toFlag = ToFromFlag();
}
