// The client library's export table by row, the failure texts and lines of
// binding it, and the choice of the client library by the simulator's build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Lib/FSX/SimConnectExportList.h"

namespace nebra::lib::fsx {

// Row numbers of the export table.
enum SimConnectRow : int {
#define SIMCONNECT_ROW_ENUM(row, name) SC_ROW_##name = row,
  SIMCONNECT_EXPORTS(SIMCONNECT_ROW_ENUM, SIMCONNECT_ROW_ENUM)
#undef SIMCONNECT_ROW_ENUM
  SIMCONNECT_EXPORT_COUNT
};
static_assert(SIMCONNECT_EXPORT_COUNT == 72, "the client library has 72 exports");

// Export names by row, "SimConnect_Open" at row 47.
extern const char* const SIMCONNECT_EXPORT_NAMES[SIMCONNECT_EXPORT_COUNT];

// Where the binding's exceptions say they come from.
constexpr const char* WRAPPER_SOURCE_FILE = "Lib\\FSX\\SimConnectWrapper";
constexpr const char* WRAPPER_INIT_FUNCTION = "nebra::lib::fsx::SimConnectWrapper::Init";
constexpr int LINE_LIBRARY_NOT_LOADED = 206;  // the line of "Could not load" and the library's path
constexpr int LINE_NOT_CONNECTED = 286;       // the line of MESSAGE_NOT_CONNECTED
constexpr const char* MESSAGE_NOT_CONNECTED = "Could not connect to Flight Simulator!";  // the open failed

// "Could not load SimConnect" and the name without its prefix, padded with
// tabs: 17 - floor((L + 2) / 4) of them, L the length before the tabs; ""
// for a row outside the table.
std::string MissingExportMessage(int row);
// 209 for row 0 up to 280 for row 71.
constexpr int MissingExportLine(int row) { return 209 + row; }

// Relative path of the client library for a simulator build: its row of the
// build table, else "gauges/sc_sp1.dll". Never null.
const char* ClientDllForBuild(uint16_t build);

}  // namespace nebra::lib::fsx
