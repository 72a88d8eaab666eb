// The system's calls that write the stored files, and the table the writers use.
#include "shell/stored_file_steps.h"

#include <windows.h>

namespace {

// WritePrivateProfileStringA takes the path last; the table's signature puts it first. A zero
// return is reported as failure.
bool SystemWriteKey(const char* path, const char* section, const char* key, const char* value) {
  return WritePrivateProfileStringA(section, key, value, path) != 0;
}

// FALSE lets the copy overwrite a file already at the destination.
bool SystemCopy(const char* from, const char* to) { return CopyFileA(from, to, FALSE) != 0; }

bool SystemMove(const char* from, const char* to) {
  // WRITE_THROUGH makes the call return only after the move has reached the disk; REPLACE_EXISTING
  // allows replacing a file at the destination.
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool SystemRemove(const char* path) { return DeleteFileA(path) != 0; }

}  // namespace

// Initialised in field order: open, flush, close, writeKey, copy, move, remove.
const StoredFileSteps SYSTEM_STORED_FILE_STEPS = {std::fopen,   std::fflush, std::fclose, SystemWriteKey,
                                                  SystemCopy,   SystemMove,  SystemRemove};

StoredFileSteps storedFileSteps = SYSTEM_STORED_FILE_STEPS;

long long StoredFileBytes(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return -1;
  // High and low halves joined, e.g. high 1 and low 16 give 4294967312 bytes.
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool DiscardStoredFile(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  // The read-only flag is cleared first, since DeleteFileA does not delete a read-only file.
  if (attributes & FILE_ATTRIBUTE_READONLY)
    SetFileAttributesA(path, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  storedFileSteps.remove(path);
  // Success is judged by whether the path is still there, not by what remove returned.
  return GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES;
}
