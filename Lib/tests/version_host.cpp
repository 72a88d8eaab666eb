// A stand-in simulator executable: binds the client library through the
// wrapper, prints its own build and the library loaded, and closes again.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "Lib/FSX/SimConnectWrapper.h"
#include "Lib/core/Exception.h"
#include "Lib/core/VersionInfo.h"

int main() {
  _setmode(_fileno(stdout), _O_BINARY);
  const char* libraries[] = {"sc_rtm.dll", "sc_sp1.dll", "sc_acc.dll"};
  nebra::lib::fsx::SimConnectWrapper wrapper;
  try {
    wrapper.Init("zeltar");
  } catch (const nebra::lib::core::Exception& failure) {
    std::printf("%s", failure.what());
    return 2;
  }
  std::printf("build %u", static_cast<unsigned>(nebra::lib::core::VersionInfo(nullptr).GetBuild()));
  for (const char* library : libraries)
    if (GetModuleHandleA(library)) std::printf(" loaded %s", library);
  std::printf("\n");
  wrapper.Close();
  return 0;
}
