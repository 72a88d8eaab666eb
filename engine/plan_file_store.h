// The module's store of the plans: "fpls.dat" in the data folder.
#pragma once

#include "engine/plan_file.h"

// Windows only; the module's wiring puts it in: "fpls.dat" in the data folder
// read and written as a private-profile file, a section a plan.
PlanFileStore PrivateProfilePlanStore();
