// Reading and replacing keys of the data folder's private-profile files.
#include "shell/profile_file.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* REPLACEMENT_SUFFIX = ".new";
constexpr size_t PROFILE_PATH_BYTES = 272;
constexpr size_t PROFILE_VALUE_BYTES = 1024;
// A file held open elsewhere for a moment (a reader, a scanner) refuses to be
// replaced: the move is tried again for about a fifth of a second.
constexpr int REPLACE_ATTEMPTS = 10;
constexpr DWORD REPLACE_RETRY_MS = 20;

bool FileExists(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The copy holds the value when reading it back gives the value.
bool CopyHolds(const char* copy, const char* section, const char* key, const char* value) {
  char back[PROFILE_VALUE_BYTES] = {};
  GetPrivateProfileStringA(section, key, "", back, sizeof back, copy);
  return std::strcmp(back, value) == 0;
}

bool ReplaceWithCopy(const char* copy, const char* path) {
  for (int attempt = 0; attempt < REPLACE_ATTEMPTS; ++attempt) {
    if (attempt > 0) Sleep(REPLACE_RETRY_MS);
    if (MoveFileExA(copy, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  }
  return false;
}

}  // namespace

bool ReadProfileValue(const char* path, const char* section, const char* key, char* out,
                      size_t outBytes) {
  if (!out || outBytes == 0) return false;
  out[0] = '\0';
  if (!path || path[0] == '\0') return false;
  GetPrivateProfileStringA(section, key, PROFILE_ABSENT_VALUE, out, static_cast<DWORD>(outBytes), path);
  return out[0] != '\0' && std::strcmp(out, PROFILE_ABSENT_VALUE) != 0;
}

bool WriteProfileEntries(const char* path, const char* section, const ProfileEntry* entries,
                         int count) {
  char copy[PROFILE_PATH_BYTES];
  if (!path || path[0] == '\0' || !entries || count <= 0) return false;
  const int n = std::snprintf(copy, sizeof copy, "%s%s", path, REPLACEMENT_SUFFIX);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof copy) return false;
  DeleteFileA(copy);
  if (FileExists(path) && !CopyFileA(path, copy, FALSE)) return false;
  bool written = true;
  for (int i = 0; i < count && written; ++i)
    written = entries[i].key && entries[i].value &&
              WritePrivateProfileStringA(section, entries[i].key, entries[i].value, copy) &&
              CopyHolds(copy, section, entries[i].key, entries[i].value);
  written = written && ReplaceWithCopy(copy, path);
  if (!written) DeleteFileA(copy);
  return written;
}
