// The export table's names, the texts of a missing export and the library choice.
#include "Lib/FSX/SimConnectExports.h"

#include <cstring>

namespace nebra::lib::fsx {

// Each entry is "SimConnect_" followed by the row's name. It is expanded from the same export list
// as the SimConnectRow enum, so a row number indexes its own name here.
const char* const SIMCONNECT_EXPORT_NAMES[SIMCONNECT_EXPORT_COUNT] = {
#define SIMCONNECT_ROW_NAME(row, name) "SimConnect_" #name,
    SIMCONNECT_EXPORTS(SIMCONNECT_ROW_NAME, SIMCONNECT_ROW_NAME)
#undef SIMCONNECT_ROW_NAME
};

namespace {

constexpr const char* NAME_PREFIX = "SimConnect_";
constexpr const char* MISSING_EXPORT_TEXT = "Could not load SimConnect";
constexpr int TAB_COLUMNS = 17;

struct BuildChoice {
  uint16_t build;    // the simulator executable's build number
  const char* path;  // client library chosen for it
};

constexpr const char* DEFAULT_CLIENT_DLL = "gauges/sc_sp1.dll";
constexpr BuildChoice BUILD_CHOICES[] = {
    {60905, "gauges/sc_rtm.dll"}, {61355, "gauges/sc_sp1.dll"}, {61357, "gauges/sc_sp1.dll"},
    {61472, "gauges/sc_acc.dll"}, {61637, "gauges/sc_acc.dll"},
};

}  // namespace

std::string MissingExportMessage(int row) {
  if (row < 0 || row >= SIMCONNECT_EXPORT_COUNT) return std::string();
  std::string message = MISSING_EXPORT_TEXT;
  // Skips the 11 characters of "SimConnect_", so row 47 adds "Open" to give "Could not load
  // SimConnectOpen".
  message += SIMCONNECT_EXPORT_NAMES[row] + std::strlen(NAME_PREFIX);
  // Row 47 has 29 characters: (29 + 2) / 4 = 7, so 17 - 7 = 10 tabs. A text of 66 or more
  // characters gets none.
  int tabs = TAB_COLUMNS - static_cast<int>((message.size() + 2) / 4);
  if (tabs > 0) message.append(static_cast<size_t>(tabs), '\t');
  return message;
}

const char* ClientDllForBuild(uint16_t build) {
  // The first match wins; a build not in the table, such as 60906, falls to the default.
  for (const BuildChoice& choice : BUILD_CHOICES)
    if (choice.build == build) return choice.path;
  return DEFAULT_CLIENT_DLL;
}

}  // namespace nebra::lib::fsx
