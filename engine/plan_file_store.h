// The module's store of the plans: "fpls.dat" in the data folder.
#pragma once

#include "engine/plan_file.h"

PlanFileStore PrivateProfilePlanStore();
