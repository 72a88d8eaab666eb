// The SID and STAR files read through the Windows private-profile functions.
#pragma once

#include "database/procedures.h"

// The store that reads the files with the data folder's private-profile
// reader; an absent, empty or "NULL" value reads as PROCEDURE_ABSENT_TEXT.
ProcedureStore PrivateProfileProcedureStore();
