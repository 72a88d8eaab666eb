// The client library's side of the boundary as this module uses it: the call
// convention, the types of the ten entry points it calls and the message
// record its dispatch call hands out. The stand-in client libraries include it too.
#pragma once

#include <windows.h>

#include <cstdint>

// Every entry point of the client library.
#define SIMCONNECT_CALL __stdcall

// Head of every message the dispatch call returns.
struct SimConnectRecv {
  DWORD size;     // bytes of the whole message
  DWORD version;  // message layout version
  DWORD id;       // message kind
};

// Message kind of a client event, a menu command among them.
constexpr DWORD SIMCONNECT_RECV_ID_EVENT = 4;

// A client event: the head, then the group, the client event id and its data.
struct SimConnectRecvEvent {
  SimConnectRecv head;  // id SIMCONNECT_RECV_ID_EVENT
  DWORD groupId;        // notification group of the event
  DWORD eventId;        // client event id
  DWORD data;           // the event's data word
};

// The types of the ten entry points the module calls, as "SimConnect_" and the
// name without Fn; each answers the library's HRESULT, 0 when it succeeded.
using SimConnectMapClientEventToSimEventFn = HRESULT(SIMCONNECT_CALL*)(HANDLE handle, DWORD eventId,
                                                                       const char* eventName);
using SimConnectAddClientEventToNotificationGroupFn = HRESULT(SIMCONNECT_CALL*)(HANDLE handle, DWORD groupId,
                                                                                DWORD eventId, BOOL maskable);
using SimConnectRemoveClientEventFn = HRESULT(SIMCONNECT_CALL*)(HANDLE handle, DWORD groupId, DWORD eventId);
using SimConnectSetNotificationGroupPriorityFn = HRESULT(SIMCONNECT_CALL*)(HANDLE handle, DWORD groupId,
                                                                           DWORD priority);
using SimConnectCloseFn = HRESULT(SIMCONNECT_CALL*)(HANDLE handle);
using SimConnectOpenFn = HRESULT(SIMCONNECT_CALL*)(HANDLE* handle, const char* clientName, HWND window,
                                                   DWORD userEventMessage, HANDLE eventHandle,
                                                   DWORD configIndex);
using SimConnectGetNextDispatchFn = HRESULT(SIMCONNECT_CALL*)(HANDLE handle, SimConnectRecv** message,
                                                              DWORD* size);
using SimConnectMenuAddItemFn = HRESULT(SIMCONNECT_CALL*)(HANDLE handle, const char* text, DWORD menuEventId,
                                                          DWORD data);
using SimConnectMenuDeleteItemFn = HRESULT(SIMCONNECT_CALL*)(HANDLE handle, DWORD menuEventId);
using SimConnectMenuAddSubItemFn = HRESULT(SIMCONNECT_CALL*)(HANDLE handle, DWORD menuEventId, const char* text,
                                                             DWORD subEventId, DWORD data);
