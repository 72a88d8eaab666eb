// Puts the flight timer's, VNAV's and the plan import's entry points into the
// shell's engine links.
#pragma once

void InstallTimerVnavImportLinks();
