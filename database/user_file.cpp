// Reading and replacing the slots of "users.dat".
#include "database/user_file.h"

#include <cstdio>

#include "shell/profile_file.h"
#include "shell/settings.h"

UserFileState userFile = {};

namespace {

// Builds the slot's key from "Point." and the number, so slot 12 gives "Point.12"; the callers'
// 32-byte buffers hold any int.
void SlotKey(int slot, char* key, size_t keyBytes) {
  std::snprintf(key, keyBytes, "Point.%d", slot);
}

}  // namespace

bool SetUserFileFolder(const char* folder) {
  // The path lands in userFile.path, which the slot reads and writes below use as it stands.
  return PathInFolder(folder, USER_FILE_NAME, userFile.path, static_cast<int>(sizeof userFile.path));
}

bool ReadUserSlotFromFile(int slot, char* out, size_t outBytes) {
  char key[32];
  SlotKey(slot, key, sizeof key);
  return ReadProfileValue(userFile.path, USER_SECTION, key, out, outBytes);
}

bool WriteUserSlotToFile(int slot, const char* value) {
  if (!value) return false;
  char key[32];
  SlotKey(slot, key, sizeof key);
  // One entry, so each call writes a single slot's key.
  const ProfileEntry entry = {key, value};
  return WriteProfileEntries(userFile.path, USER_SECTION, &entry, 1);
}

UserStore PrivateProfileUserStore() {
  UserStore store = DEFAULT_USER_STORE;
  store.readSlot = ReadUserSlotFromFile;
  store.writeSlot = WriteUserSlotToFile;
  return store;
}
