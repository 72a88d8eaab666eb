// The shell's part of the figures' layout, taken at every present.
#include "shell/figure_handover.h"

#include "shell/device.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"

void ComposeShellFigureLayout(FigureLayout* layout) {
  layout->leftKind = PageManager::LeftKind();
  layout->rightKind = PageManager::RightKind();
  layout->exclusive = PageManager::IsExclusive();
  layout->messageShown = PageManager::LeftKind() == LEFT_MSG;
  layout->selfTestCdi = device.selfTestCdi.load();
}
