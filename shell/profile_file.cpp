// Reading and replacing keys of the data folder's private-profile files.
#include "shell/profile_file.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "shell/stored_file_steps.h"

namespace {

constexpr const char* REPLACEMENT_SUFFIX = ".new";
constexpr size_t PROFILE_PATH_BYTES = 272;
constexpr size_t PROFILE_VALUE_BYTES = 1024;
constexpr DWORD MOST_LIST_BYTES = 1u << 24;   // the largest section or name list compared
// A file held open elsewhere for a moment (a reader, a scanner) refuses to be
// replaced: the move is tried again for about a fifth of a second.
constexpr int REPLACE_ATTEMPTS = 10;
constexpr DWORD REPLACE_RETRY_MS = 20;

bool FileExists(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A read-only file keeps its content: the copy would replace it where the
// system lets a move over a read-only file (wine does).
bool IsReadOnly(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// A copy takes the file's read-only mark along: the copy must be writable
// to take the keys and to be removed again.
bool MakeWritable(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (!(attributes & FILE_ATTRIBUTE_READONLY)) return true;
  return SetFileAttributesA(path, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY)) != 0;
}

// The copy holds the value when reading it back gives the value.
bool CopyHolds(const char* copy, const char* section, const char* key, const char* value) {
  char back[PROFILE_VALUE_BYTES] = {};
  GetPrivateProfileStringA(section, key, "", back, sizeof back, copy);
  return std::strcmp(back, value) == 0;
}

// A list of NUL-ended texts from a private-profile call (section names, or
// one section's "key=value" lines); false when it does not fit.
template <typename Call>
bool ReadList(Call call, std::vector<char>* out) {
  for (DWORD bytes = 1u << 12; bytes <= MOST_LIST_BYTES; bytes *= 4) {
    out->assign(bytes, '\0');
    const DWORD got = call(out->data(), bytes);
    if (got + 2 < bytes) {
      out->resize(got + 1);
      return true;
    }
  }
  return false;
}

bool SectionNames(const char* path, std::vector<char>* out) {
  return ReadList([path](char* buffer, DWORD bytes) { return GetPrivateProfileSectionNamesA(buffer, bytes, path); },
                  out);
}

bool SectionLines(const char* path, const char* section, std::vector<char>* out) {
  return ReadList(
      [path, section](char* buffer, DWORD bytes) { return GetPrivateProfileSectionA(section, buffer, bytes, path); },
      out);
}

bool IsWrittenKey(const char* line, const ProfileEntry* entries, int count) {
  const char* equals = std::strchr(line, '=');
  const size_t keyChars = equals ? static_cast<size_t>(equals - line) : std::strlen(line);
  for (int i = 0; i < count; ++i)
    if (std::strlen(entries[i].key) == keyChars && _strnicmp(line, entries[i].key, keyChars) == 0) return true;
  return false;
}

// The lines of the section in the file without the written keys.
bool LinesBesides(const char* path, const char* section, const ProfileEntry* entries, int count,
                  std::vector<char>* out) {
  std::vector<char> lines;
  if (!SectionLines(path, section, &lines)) return false;
  out->clear();
  for (const char* line = lines.data(); *line; line += std::strlen(line) + 1)
    if (!IsWrittenKey(line, entries, count)) out->insert(out->end(), line, line + std::strlen(line) + 1);
  return true;
}

// The copy as it lies on the disk holds every section and key of the file
// and the new values: a write that the disk cut short is reported as done
// by the profile call, so the copy is read again once its cache is let go.
bool CopyIsWhole(const char* path, const char* copy, const char* section, const ProfileEntry* entries,
                 int count) {
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, copy);
  for (int i = 0; i < count; ++i)
    if (!CopyHolds(copy, section, entries[i].key, entries[i].value)) return false;
  if (!FileExists(path)) return true;
  std::vector<char> names;
  std::vector<char> copyNames;
  if (!SectionNames(path, &names) || !SectionNames(copy, &copyNames)) return false;
  for (const char* name = names.data(); *name; name += std::strlen(name) + 1) {
    std::vector<char> before;
    std::vector<char> after;
    const bool written = _stricmp(name, section) == 0;
    if (written ? !LinesBesides(path, name, entries, count, &before) || !LinesBesides(copy, name, entries, count, &after)
                : !SectionLines(path, name, &before) || !SectionLines(copy, name, &after))
      return false;
    if (before != after) return false;
  }
  return true;
}

bool ReplaceWithCopy(const char* copy, const char* path) {
  for (int attempt = 0; attempt < REPLACE_ATTEMPTS; ++attempt) {
    if (attempt > 0) Sleep(REPLACE_RETRY_MS);
    if (storedFileSteps.move(copy, path)) return true;
  }
  return false;
}

bool WriteCopy(const char* path, const char* copy, const char* section, const ProfileEntry* entries, int count) {
  if (IsReadOnly(path) || !DiscardStoredFile(copy)) return false;
  if (FileExists(path) && (!storedFileSteps.copy(path, copy) || !MakeWritable(copy))) return false;
  for (int i = 0; i < count; ++i)
    if (!entries[i].key || !entries[i].value ||
        !storedFileSteps.writeKey(copy, section, entries[i].key, entries[i].value))
      return false;
  return CopyIsWhole(path, copy, section, entries, count);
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
  if (!path || path[0] == '\0' || !section || !entries || count <= 0) return false;
  const int n = std::snprintf(copy, sizeof copy, "%s%s", path, REPLACEMENT_SUFFIX);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof copy) return false;
  const bool written = WriteCopy(path, copy, section, entries, count) && ReplaceWithCopy(copy, path);
  if (!written) {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, copy);
    DiscardStoredFile(copy);
  }
  return written;
}
