// "users.dat" through the Windows private-profile functions, each change
// made on a copy that replaces the file only once it is written whole.
#pragma once

#include <cstddef>

#include "database/user_waypoints.h"

constexpr size_t USER_PATH_BYTES = 264;

struct UserFileState {
  char path[USER_PATH_BYTES];   // the data folder's "users.dat"; set by SetUserFileFolder
};
extern UserFileState userFile;

// folder ends with a backslash; false (path emptied) when it is unknown or the
// path does not fit.
bool SetUserFileFolder(const char* folder);
bool ReadUserSlotFromFile(int slot, char* out, size_t outBytes);
bool WriteUserSlotToFile(int slot, const char* value);
UserStore PrivateProfileUserStore();
