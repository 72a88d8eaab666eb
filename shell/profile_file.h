// Private-profile (INI) files of the data folder read a key at a time and
// changed on a copy that replaces the file only once every key is in it.
#pragma once

#include <cstddef>

constexpr const char* PROFILE_ABSENT_VALUE = "NULL";  // the default read for a key that is absent

// One key and its text to write.
struct ProfileEntry {
  const char* key;    // the key's name
  const char* value;  // its text, NUL-terminated
};

// Both calls on the thread that owns the file (the navigator thread for the
// module's files); the file is not locked against another writer.

// A key's value, read with the default "NULL": false when the key is absent,
// empty or "NULL".
bool ReadProfileValue(const char* path, const char* section, const char* key, char* out,
                      size_t outBytes);

// Writes the entries into the section of a copy of the file (".new" beside
// it), checks that the copy on the disk holds them and every other key of
// the file, then moves the copy over the file, again for a moment while the
// file is held open elsewhere. False, with the file as it was and no copy
// left, when any step fails (a read-only file, a full disk among them).
bool WriteProfileEntries(const char* path, const char* section, const ProfileEntry* entries,
                         int count);
