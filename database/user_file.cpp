// Reading and replacing the slots of "users.dat".
#include "database/user_file.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

UserFileState userFile = {};

namespace {

constexpr const char* REPLACEMENT_SUFFIX = ".new";

void SlotKey(int slot, char* key, size_t keyBytes) {
  std::snprintf(key, keyBytes, "Point.%d", slot);
}

bool ReplacementPath(char* out, size_t outBytes) {
  const int n = std::snprintf(out, outBytes, "%s%s", userFile.path, REPLACEMENT_SUFFIX);
  return n > 0 && static_cast<size_t>(n) < outBytes;
}

bool FileExists(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The copy holds the value when reading it back gives the value.
bool CopyHolds(const char* copy, const char* key, const char* value) {
  char back[USER_VALUE_BYTES] = {};
  GetPrivateProfileStringA(USER_SECTION, key, "", back, sizeof back, copy);
  return std::strcmp(back, value) == 0;
}

}  // namespace

bool SetUserFileFolder(const char* folder) {
  const int n = std::snprintf(userFile.path, sizeof userFile.path, "%s%s", folder ? folder : "",
                              USER_FILE_NAME);
  if (n > 0 && static_cast<size_t>(n) < sizeof userFile.path) return true;
  userFile.path[0] = '\0';
  return false;
}

bool ReadUserSlotFromFile(int slot, char* out, size_t outBytes) {
  if (!out || outBytes == 0) return false;
  out[0] = '\0';
  if (userFile.path[0] == '\0') return false;
  char key[32];
  SlotKey(slot, key, sizeof key);
  GetPrivateProfileStringA(USER_SECTION, key, USER_FREE_VALUE, out, static_cast<DWORD>(outBytes),
                           userFile.path);
  return out[0] != '\0' && std::strcmp(out, USER_FREE_VALUE) != 0;
}

bool WriteUserSlotToFile(int slot, const char* value) {
  char copy[USER_PATH_BYTES + 8];
  if (userFile.path[0] == '\0' || !value || !ReplacementPath(copy, sizeof copy)) return false;
  char key[32];
  SlotKey(slot, key, sizeof key);
  DeleteFileA(copy);
  if (FileExists(userFile.path) && !CopyFileA(userFile.path, copy, FALSE)) return false;
  const bool written = WritePrivateProfileStringA(USER_SECTION, key, value, copy) &&
                       CopyHolds(copy, key, value) &&
                       MoveFileExA(copy, userFile.path,
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!written) DeleteFileA(copy);
  return written;
}

UserStore PrivateProfileUserStore() {
  UserStore store = DEFAULT_USER_STORE;
  store.readSlot = ReadUserSlotFromFile;
  store.writeSlot = WriteUserSlotToFile;
  return store;
}
