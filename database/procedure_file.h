// The SID and STAR files read through the Windows private-profile functions.
#pragma once

#include "database/procedures.h"

ProcedureStore PrivateProfileProcedureStore();
