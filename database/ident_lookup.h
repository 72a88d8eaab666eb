// Look-up of records by identifier, completing a typed text to the first
// identifier that begins with it.
#pragma once

#include "database/nav_records.h"

// The ids of the identifier `text`, or of its first completion (shorter first,
// each added character running 0-9 then A-Z). Null when nothing is found; the
// count is written only with a result. The list is overwritten by the next call.
const DatabaseId* LookupIdentCompleting(const char* text, int* count);
