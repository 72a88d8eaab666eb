// The one place the SID and STAR files meet Windows: a private-profile read.
#include "database/procedure_file.h"

#include <windows.h>

namespace {

void ReadProfileValue(const char* path, const char* section, const char* key, char* out,
                      size_t outBytes) {
  if (!out || outBytes == 0) return;
  const DWORD room = outBytes > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<DWORD>(outBytes);
  GetPrivateProfileStringA(section, key, PROCEDURE_ABSENT_TEXT, out, room, path);
}

}  // namespace

ProcedureStore PrivateProfileProcedureStore() {
  ProcedureStore store = {};
  store.read = ReadProfileValue;
  return store;
}
