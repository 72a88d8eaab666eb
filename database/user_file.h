// "users.dat" through the Windows private-profile functions, each change
// made on a copy that replaces the file only once it is written whole.
#pragma once

#include <cstddef>

#include "database/user_waypoints.h"

constexpr size_t USER_PATH_BYTES = 264;   // the file path with its terminator

struct UserFileState {
  char path[USER_PATH_BYTES];   // the data folder's "users.dat"; set by SetUserFileFolder
};
extern UserFileState userFile;   // the one file of the user slots

// folder ends with a backslash; false (path emptied) when it is unknown or the
// path does not fit.
bool SetUserFileFolder(const char* folder);
// A slot's value ("Point.<slot>" of the file's section) into out; false when
// the key is absent or the file cannot be read.
bool ReadUserSlotFromFile(int slot, char* out, size_t outBytes);
// Writes a slot's value on a copy that then replaces the file; false (the file
// as it was) for a null value or a write that failed.
bool WriteUserSlotToFile(int slot, const char* value);
// The store of the two functions above, for the module's wiring.
UserStore PrivateProfileUserStore();
