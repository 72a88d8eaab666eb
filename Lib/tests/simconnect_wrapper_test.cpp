// The wrapper against the stand-in client libraries, loaded through the real
// loader from simulator-like folders: binding, forwarding, failures and states.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Lib/FSX/ModuleSimConnect.h"
#include "Lib/FSX/SimConnectWrapper.h"
#include "Lib/core/Exception.h"
#include "Lib/tests/sim_folder.h"

namespace fsx = nebra::lib::fsx;
using fsx::SimConnectWrapper;
using Lines = std::vector<std::string>;

namespace {

const std::string HANDLE_TEXT = "5c01";
// The log line of Init's Open: the client name, then window, message, event and configuration as
// 0, then its answer 0.
const std::string OPENED = "sp1 Open \"zeltar\" 0 0 0 0 -> 0";

std::string Hex(HRESULT result) {
  char text[16];
  std::snprintf(text, sizeof text, "%lx", static_cast<unsigned long>(result));
  return text;
}

HMODULE LoadedClient(const std::string& folder) {
  return GetModuleHandleA((simfolder::Root(folder) + "\\gauges\\sc_sp1.dll").c_str());
}

// The report of an Init failure, or "" when Init returned.
std::string InitFailure(SimConnectWrapper& wrapper) {
  // A returning Init must also answer true. Only core::Exception is caught, so anything else fails
  // the test.
  try {
    EXPECT_TRUE(wrapper.Init("zeltar"));
  } catch (const nebra::lib::core::Exception& failure) {
    return failure.what();
  }
  return "";
}

// The report that a binding failure's exception gives, with the wrapper's file and Init's name.
std::string InitReport(const std::string& message, int line) {
  return "Message : " + message + "\nFile    : Lib\\FSX\\SimConnectWrapper\n" +
         "Function: nebra::lib::fsx::SimConnectWrapper::Init\nLine    : " + std::to_string(line) + "\n";
}

struct Forwarder {
  const char* name;
  HRESULT (*call)(SimConnectWrapper& wrapper);
  const char* arguments;  // as logged after the handle
  HRESULT connected;      // the stand-in's answer on an open connection
};

// The unary + turns each captureless lambda into the plain function pointer that the call field
// holds.
const Forwarder FORWARDERS[] = {
    {"MapClientEventToSimEvent", +[](SimConnectWrapper& w) { return w.MapClientEventToSimEvent(2, ""); },
     " 2 \"\"", S_OK},
    {"AddClientEventToNotificationGroup",
     +[](SimConnectWrapper& w) { return w.AddClientEventToNotificationGroup(0, 3, FALSE); }, " 0 3 0", S_OK},
    {"RemoveClientEvent", +[](SimConnectWrapper& w) { return w.RemoveClientEvent(0, 1); }, " 0 1", S_OK},
    {"SetNotificationGroupPriority", +[](SimConnectWrapper& w) { return w.SetNotificationGroupPriority(0, 1); },
     " 0 1", S_OK},
    {"MenuAddItem", +[](SimConnectWrapper& w) { return w.MenuAddItem("ZELTAR", 0, 123450); },
     " \"ZELTAR\" 0 123450", S_OK},
    {"MenuAddSubItem", +[](SimConnectWrapper& w) { return w.MenuAddSubItem(0, "AP Toggle", 3, 123453); },
     " 0 \"AP Toggle\" 3 123453", S_OK},
    {"MenuDeleteItem", +[](SimConnectWrapper& w) { return w.MenuDeleteItem(0); }, " 0", S_OK},
    {"GetNextDispatch",
     +[](SimConnectWrapper& w) {
       SimConnectRecv* message = nullptr;
       DWORD size = 0;
       return w.GetNextDispatch(&message, &size);
     },
     "", E_FAIL},
};

// Every forwarder returns E_FAIL and the log does not grow.
void ExpectForwardersUnbound(SimConnectWrapper& wrapper, const std::string& folder) {
  // Comparing the log before and after shows that no forwarder reached the library.
  Lines before = simfolder::ReadLog(folder);
  for (const Forwarder& f : FORWARDERS) EXPECT_EQ(f.call(wrapper), E_FAIL) << f.name;
  EXPECT_EQ(simfolder::ReadLog(folder), before);
  EXPECT_EQ(wrapper.GetHandle(), nullptr);
}

// The module's initialisation calls after Init, and what the stand-in logs for them.
void ModuleInitCalls(SimConnectWrapper& wrapper) {
  // Three client events, then a menu item 0 with sub items 1 to 3 carrying data 123451 to 123453,
  // then the events in group 0, then the group's priority.
  for (DWORD e = 1; e <= 3; ++e) wrapper.MapClientEventToSimEvent(e, "");
  wrapper.MenuAddItem("ZELTAR", 0, 123450);
  wrapper.MenuAddSubItem(0, "Hide/Show", 1, 123451);
  wrapper.MenuAddSubItem(0, "AFP->FPL0", 2, 123452);
  wrapper.MenuAddSubItem(0, "AP Toggle", 3, 123453);
  for (DWORD e = 1; e <= 3; ++e) wrapper.AddClientEventToNotificationGroup(0, e, 0);
  wrapper.SetNotificationGroupPriority(0, 1);
}
// Each line gives the library's prefix, the call, the handle and its arguments, then the answer in
// hex.
const Lines MODULE_INIT_LOG = {
    "sp1 MapClientEventToSimEvent 5c01 1 \"\" -> 0",
    "sp1 MapClientEventToSimEvent 5c01 2 \"\" -> 0",
    "sp1 MapClientEventToSimEvent 5c01 3 \"\" -> 0",
    "sp1 MenuAddItem 5c01 \"ZELTAR\" 0 123450 -> 0",
    "sp1 MenuAddSubItem 5c01 0 \"Hide/Show\" 1 123451 -> 0",
    "sp1 MenuAddSubItem 5c01 0 \"AFP->FPL0\" 2 123452 -> 0",
    "sp1 MenuAddSubItem 5c01 0 \"AP Toggle\" 3 123453 -> 0",
    "sp1 AddClientEventToNotificationGroup 5c01 0 1 0 -> 0",
    "sp1 AddClientEventToNotificationGroup 5c01 0 2 0 -> 0",
    "sp1 AddClientEventToNotificationGroup 5c01 0 3 0 -> 0",
    "sp1 SetNotificationGroupPriority 5c01 0 1 -> 0",
};

void ModuleDeinitCalls(SimConnectWrapper& wrapper) {
  // Each sub item is deleted and its event removed before the top item; Close comes last.
  for (DWORD e = 1; e <= 3; ++e) {
    wrapper.MenuDeleteItem(e);
    wrapper.RemoveClientEvent(0, e);
  }
  wrapper.MenuDeleteItem(0);
  wrapper.Close();
}
const Lines MODULE_DEINIT_LOG = {
    "sp1 MenuDeleteItem 5c01 1 -> 0", "sp1 RemoveClientEvent 5c01 0 1 -> 0",
    "sp1 MenuDeleteItem 5c01 2 -> 0", "sp1 RemoveClientEvent 5c01 0 2 -> 0",
    "sp1 MenuDeleteItem 5c01 3 -> 0", "sp1 RemoveClientEvent 5c01 0 3 -> 0",
    "sp1 MenuDeleteItem 5c01 0 -> 0", "sp1 Close 5c01 -> 0",
    "sp1 detach",
};

Lines Concat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

template <typename Fn>
Fn Extra(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

TEST(SimConnectWrapperTest, BindsEveryRowByNameAndOpensWithoutASimulatorWindow) {
  simfolder::Scope scope("full");
  SimConnectWrapper wrapper;
  ASSERT_EQ(InitFailure(wrapper), "");
  // Binding by GetProcAddress calls nothing, so only the load and Open are logged.
  EXPECT_EQ(simfolder::ReadLog("full"), (Lines{"sp1 attach", OPENED}));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(wrapper.GetHandle()), STANDIN_SIMCONNECT_HANDLE);
  HMODULE client = LoadedClient("full");
  ASSERT_NE(client, nullptr);
  // Every one of the 72 rows holds this library's address for its name.
  for (int row = 0; row < fsx::SIMCONNECT_EXPORT_COUNT; ++row)
    EXPECT_EQ(fsx::SimConnectEntryPoints.entry[row], GetProcAddress(client, fsx::SIMCONNECT_EXPORT_NAMES[row]))
        << row;
  wrapper.Close();
}

TEST(SimConnectWrapperTest, ModuleCallsReachTheLibraryInOrderWithTheirArguments) {
  simfolder::Scope scope("full");
  SimConnectWrapper wrapper;
  ASSERT_EQ(InitFailure(wrapper), "");
  ModuleInitCalls(wrapper);
  ModuleDeinitCalls(wrapper);
  EXPECT_EQ(simfolder::ReadLog("full"), Concat(Concat({"sp1 attach", OPENED}, MODULE_INIT_LOG), MODULE_DEINIT_LOG));
  // Close freed the only reference, so the library is no longer loaded.
  EXPECT_EQ(LoadedClient("full"), nullptr);
}

TEST(SimConnectWrapperTest, EachForwarderPassesTheHandleAndReturnsTheAnswer) {
  simfolder::Scope scope("full");
  SimConnectWrapper wrapper;
  ASSERT_EQ(InitFailure(wrapper), "");
  Lines expected = {"sp1 attach", OPENED};
  for (const Forwarder& f : FORWARDERS) {
    EXPECT_EQ(f.call(wrapper), f.connected) << f.name;
    // Builds each expected line from the table, so the handle and arguments of every forwarder are
    // checked in order.
    expected.push_back("sp1 " + std::string(f.name) + " " + HANDLE_TEXT + f.arguments + " -> " + Hex(f.connected));
  }
  EXPECT_EQ(simfolder::ReadLog("full"), expected);
  wrapper.Close();
}

TEST(SimConnectWrapperTest, SecondInitCallsNothing) {
  simfolder::Scope scope("full");
  SimConnectWrapper wrapper;
  ASSERT_EQ(InitFailure(wrapper), "");
  // Already bound, so no second Open with the other name reaches the log.
  EXPECT_TRUE(wrapper.Init("other"));
  EXPECT_EQ(simfolder::ReadLog("full"), (Lines{"sp1 attach", OPENED}));
  wrapper.Close();
}

TEST(SimConnectWrapperTest, CloseTwiceAndForwardersAfterClose) {
  simfolder::Scope scope("full");
  SimConnectWrapper wrapper;
  ASSERT_EQ(InitFailure(wrapper), "");
  wrapper.Close();
  Lines closed = {"sp1 attach", OPENED, "sp1 Close 5c01 -> 0", "sp1 detach"};
  EXPECT_EQ(simfolder::ReadLog("full"), closed);
  // The second Close finds nothing bound and logs nothing.
  wrapper.Close();
  EXPECT_EQ(simfolder::ReadLog("full"), closed);
  ExpectForwardersUnbound(wrapper, "full");
}

TEST(SimConnectWrapperTest, DestructorClosesAConnectionAndLeavesAClosedOneAlone) {
  simfolder::Scope scope("full");
  {
    SimConnectWrapper wrapper;
    ASSERT_EQ(InitFailure(wrapper), "");
  }
  // Leaving the block ran the destructor, whose Close logged the same lines as an explicit Close.
  Lines closed = {"sp1 attach", OPENED, "sp1 Close 5c01 -> 0", "sp1 detach"};
  EXPECT_EQ(simfolder::ReadLog("full"), closed);
  {
    SimConnectWrapper wrapper;
    ASSERT_EQ(InitFailure(wrapper), "");
    wrapper.Close();
  }
  // The destructor after an explicit Close adds nothing, so the log is the first run twice.
  EXPECT_EQ(simfolder::ReadLog("full"), Concat(closed, closed));
}

TEST(SimConnectWrapperTest, NeverBoundWrapperCallsNothing) {
  simfolder::Scope scope("full");
  {
    SimConnectWrapper wrapper;
    ExpectForwardersUnbound(wrapper, "full");
    // While unbound, GetNextDispatch returns E_FAIL, so the poll answers 0.
    EXPECT_EQ(fsx::NextMenuEventId(wrapper), 0);
    wrapper.Close();
  }
  // The library was never loaded, so even its attach line is absent.
  EXPECT_EQ(simfolder::ReadLog("full"), Lines{});
  EXPECT_EQ(LoadedClient("full"), nullptr);
}

TEST(SimConnectWrapperTest, MissingLibraryNamesItsPath) {
  simfolder::Scope scope("empty");
  SimConnectWrapper wrapper;
  // The library path appears as chosen, relative and with forward slashes, and the line is 206.
  EXPECT_EQ(InitFailure(wrapper), InitReport("Could not load gauges/sc_sp1.dll", 206));
  ExpectForwardersUnbound(wrapper, "empty");
  wrapper.Close();
  // Close does nothing while unbound, and a new Init tries the load again with the same result.
  EXPECT_EQ(InitFailure(wrapper), InitReport("Could not load gauges/sc_sp1.dll", 206));
}

TEST(SimConnectWrapperTest, MissingExportLeavesTheLibraryLoadedButUnbound) {
  simfolder::Scope scope("missing_export");
  // FlightSave is row 66 and has 35 characters: (35 + 2) / 4 = 9, so 8 tabs, and the line is 209 +
  // 66.
  const std::string report = InitReport("Could not load SimConnectFlightSave\t\t\t\t\t\t\t\t", 275);
  {
    SimConnectWrapper wrapper;
    EXPECT_EQ(InitFailure(wrapper), report);
    HMODULE client = LoadedClient("missing_export");
    ASSERT_NE(client, nullptr);
    // The entry table keeps the address that this library gave for FlightLoad.
    EXPECT_EQ(fsx::SimConnectEntryPoints.entry[fsx::SC_ROW_FlightLoad], GetProcAddress(client, "SimConnect_FlightLoad"));
    ExpectForwardersUnbound(wrapper, "missing_export");
    wrapper.Close();
    // Still unbound, so Init loads and binds again and fails at the same export.
    EXPECT_EQ(InitFailure(wrapper), report);
  }
  // Neither Close nor the destructor freed it; the two Init calls hold two references.
  EXPECT_EQ(simfolder::ReadLog("missing_export"), Lines{"sp1 attach"});
  HMODULE client = LoadedClient("missing_export");
  ASSERT_NE(client, nullptr);
  FreeLibrary(client);
  EXPECT_EQ(LoadedClient("missing_export"), client);
  FreeLibrary(client);
  EXPECT_EQ(LoadedClient("missing_export"), nullptr);
  EXPECT_EQ(simfolder::ReadLog("missing_export"), (Lines{"sp1 attach", "sp1 detach"}));
}

TEST(SimConnectWrapperTest, RefusedConnectionStaysBoundWithoutAHandle) {
  simfolder::Scope scope("refuse_open");
  SimConnectWrapper wrapper;
  // Open's refusal throws after the library is already bound.
  EXPECT_EQ(InitFailure(wrapper), InitReport("Could not connect to Flight Simulator!", 286));
  // Bound, so Init answers true at once without a second Open.
  EXPECT_TRUE(wrapper.Init("zeltar"));
  EXPECT_EQ(wrapper.GetHandle(), nullptr);
  Lines expected = {"sp1 attach", "sp1 Open \"zeltar\" 0 0 0 0 -> 80004005"};
  for (const Forwarder& f : FORWARDERS) {
    EXPECT_EQ(f.call(wrapper), E_FAIL) << f.name;
    expected.push_back("sp1 " + std::string(f.name) + " 0" + f.arguments + " -> 80004005");
  }
  EXPECT_EQ(simfolder::ReadLog("refuse_open"), expected);
  wrapper.Close();
  // Only the first Close reaches the library; the second finds it unbound.
  wrapper.Close();
  expected.push_back("sp1 Close 0 -> 80004005");
  expected.push_back("sp1 detach");
  EXPECT_EQ(simfolder::ReadLog("refuse_open"), expected);
  ExpectForwardersUnbound(wrapper, "refuse_open");
}

TEST(SimConnectWrapperTest, DestructorClosesARefusedConnection) {
  simfolder::Scope scope("refuse_open");
  {
    SimConnectWrapper wrapper;
    EXPECT_EQ(InitFailure(wrapper), InitReport("Could not connect to Flight Simulator!", 286));
  }
  // The destructor's Close reaches the library despite the null handle, then frees it.
  EXPECT_EQ(simfolder::ReadLog("refuse_open"),
            (Lines{"sp1 attach", "sp1 Open \"zeltar\" 0 0 0 0 -> 80004005", "sp1 Close 0 -> 80004005",
                   "sp1 detach"}));
}

TEST(SimConnectWrapperTest, SelectedMenuCommandsComeOnePerPoll) {
  simfolder::Scope scope("full");
  SimConnectWrapper wrapper;
  ASSERT_EQ(InitFailure(wrapper), "");
  HMODULE client = LoadedClient("full");
  auto select = Extra<StandInSelectMenuFn>(client, "StandIn_SelectMenu");
  auto queue = Extra<StandInQueueMessageFn>(client, "StandIn_QueueMessage");
  ASSERT_TRUE(select && queue);
  EXPECT_EQ(select("AP Toggle"), 0);  // no menu yet
  ModuleInitCalls(wrapper);

  // Each selection returns the sub item's event id and queues an event message; an unknown text
  // queues nothing.
  EXPECT_EQ(select("AFP->FPL0"), 2);
  EXPECT_EQ(select("AP Toggle"), 3);
  EXPECT_EQ(select("ZELTAR?"), 0);
  // Queued events come one per poll in selection order, then 0 once the queue is empty.
  EXPECT_EQ(fsx::NextMenuEventId(wrapper), 2);
  EXPECT_EQ(fsx::NextMenuEventId(wrapper), 3);
  EXPECT_EQ(fsx::NextMenuEventId(wrapper), 0);

  EXPECT_EQ(select("Hide/Show"), 1);
  SimConnectRecv* message = nullptr;
  DWORD size = 0;
  // The raw message is a full event record carrying the sub item's id and the data given to
  // MenuAddSubItem.
  ASSERT_EQ(wrapper.GetNextDispatch(&message, &size), S_OK);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->id, SIMCONNECT_RECV_ID_EVENT);
  EXPECT_EQ(size, sizeof(SimConnectRecvEvent));
  EXPECT_EQ(reinterpret_cast<SimConnectRecvEvent*>(message)->eventId, 1u);
  EXPECT_EQ(reinterpret_cast<SimConnectRecvEvent*>(message)->data, 123451u);

  // Another kind of message is taken and ignored; the event behind it comes next.
  EXPECT_EQ(queue(SIMCONNECT_RECV_ID_EVENT + 1, 3), 1);
  EXPECT_EQ(select("Hide/Show"), 1);
  EXPECT_EQ(fsx::NextMenuEventId(wrapper), 0);
  EXPECT_EQ(fsx::NextMenuEventId(wrapper), 1);

  // After the top item is deleted, selecting a sub item finds nothing.
  wrapper.MenuDeleteItem(0);
  EXPECT_EQ(select("AP Toggle"), 0);
  wrapper.Close();
}

TEST(SimConnectWrapperTest, UncalledExportLogsAFinding) {
  simfolder::Scope scope("full");
  SimConnectWrapper wrapper;
  ASSERT_EQ(InitFailure(wrapper), "");
  using Uncalled = HRESULT(SIMCONNECT_CALL*)();
  // FlightLoad is not one of the ten rows Entry can call, so the test casts its entry itself.
  auto flightLoad = reinterpret_cast<Uncalled>(
      reinterpret_cast<void (*)()>(fsx::SimConnectEntryPoints.entry[fsx::SC_ROW_FlightLoad]));
  EXPECT_EQ(flightLoad(), E_NOTIMPL);
  EXPECT_EQ(simfolder::ReadLog("full"), (Lines{"sp1 attach", OPENED, "sp1 unexpected SimConnect_FlightLoad"}));
  wrapper.Close();
}

}  // namespace
