// The SID and STAR files read through the data folder's private-profile reader.
#include "database/procedure_file.h"

#include "shell/profile_file.h"

namespace {

// An absent, empty or "NULL" value reads as the absent text.
void ReadProcedureValue(const char* path, const char* section, const char* key, char* out, size_t outBytes) {
  if (!out || outBytes == 0) return;
  if (!ReadProfileValue(path, section, key, out, outBytes)) CopyText(out, outBytes, PROCEDURE_ABSENT_TEXT);
}

}  // namespace

ProcedureStore PrivateProfileProcedureStore() {
  ProcedureStore store = {};
  store.read = ReadProcedureValue;
  return store;
}
