// What a host (a test, the stand-in simulator) sees of the stand-in client
// libraries gauges/sc_rtm.dll, sc_sp1.dll and sc_acc.dll beyond the 72 exports.
//
// Log: every call of an export appends one line to "sc_calls.log" in the
// library's own folder, "<flavour> <export without SimConnect_> <arguments> -> <HRESULT hex>",
// texts in double quotes, handles and window handles in hex, e.g.
//   sp1 Open "zeltar" 0 0 0 0 -> 0
//   sp1 MenuAddSubItem 5c01 0 "Hide/Show" 1 123451 -> 0
//   sp1 GetNextDispatch 5c01 -> 0 event 2
// Loading and unloading log "<flavour> attach" and "<flavour> detach"; an export
// the module never calls logs "<flavour> unexpected SimConnect_<name>" and answers E_NOTIMPL.
//
// Open writes STANDIN_SIMCONNECT_HANDLE; every other call answers E_FAIL for any
// other handle or after Close. The dispatch call hands out one queued message per
// call (E_FAIL when none is queued); the pointer stays valid until the next call.
// A host finds the extra exports with GetProcAddress on the loaded library
// (GetModuleHandleA("sc_sp1.dll") or the flavour it expects).
#pragma once

#include "Lib/FSX/SimConnectAbi.h"

constexpr uintptr_t STANDIN_SIMCONNECT_HANDLE = 0x5C01;
constexpr const char* STANDIN_LOG_NAME = "sc_calls.log";

// "StandIn_SelectMenu": queues the event of the menu item or sub-item with this
// text, as the simulator does when a pilot picks it; answers its client event id,
// or 0 when no item has the text (never added, deleted, closed) or 64 are queued.
using StandInSelectMenuFn = int(SIMCONNECT_CALL*)(const char* text);

// "StandIn_QueueMessage": queues a message of any kind with a client event id
// (an event message for SIMCONNECT_RECV_ID_EVENT); answers 1, or 0 when 64 are queued.
using StandInQueueMessageFn = int(SIMCONNECT_CALL*)(DWORD kind, DWORD eventId);
