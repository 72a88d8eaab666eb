// A stand-in client library: the 72 exports, the ten the module calls with
// the behaviour it relies on, a call log beside the library and a menu queue.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Lib/FSX/SimConnectExportList.h"
#include "standins/simconnect/standin_simconnect.h"

#ifndef SC_FLAVOUR
#error "SC_FLAVOUR names the library: rtm, sp1 or acc"
#endif

namespace {

// At most this many menus and sub-items together; AddMenuItem answers E_OUTOFMEMORY once every
// slot is in use.
constexpr int MENU_ITEM_LIMIT = 16;
// Messages waiting for GetNextDispatch; Enqueue refuses a new one once this many are held, so
// StandIn_SelectMenu and StandIn_QueueMessage answer 0.
constexpr int QUEUE_LIMIT = 64;
// Item text is cut to 63 characters plus its terminator, so StandIn_SelectMenu has to be given the
// cut text to find a longer item.
constexpr size_t MENU_TEXT_CHARS = 64;
// A formatted log line longer than 511 characters is cut by vsnprintf before it is written.
constexpr size_t LOG_LINE_CHARS = 512;
constexpr DWORD MESSAGE_VERSION = 1;
// Marks an item added by MenuAddItem, which has no parent menu.
constexpr DWORD NO_PARENT = 0xFFFFFFFFu;

struct MenuItem {
  bool used;                   // set by MenuAdd(Sub)Item, cleared by MenuDeleteItem and Close
  DWORD eventId;               // the item's client event id
  DWORD parentEventId;         // the menu of a sub-item; NO_PARENT for a menu
  DWORD data;                  // the data word of its event messages
  char text[MENU_TEXT_CHARS];  // the text a pilot picks
};

// One instance shared by the exports and the host's StandIn_ calls. Each change to the menu or
// queue happens under lock.
struct StandInState {
  CRITICAL_SECTION lock;            // guards everything below; host and navigator thread
  char logPath[MAX_PATH];           // "sc_calls.log" beside the library, set at attach
  bool open;                        // Open succeeded and Close has not run
  MenuItem menu[MENU_ITEM_LIMIT];   // the menus and sub-items added
  SimConnectRecvEvent queue[QUEUE_LIMIT];  // messages not yet handed out
  int queued;                       // number of messages in the queue
  SimConnectRecvEvent current;      // the message last handed out
};
StandInState standIn;

void Log(const char* format, ...) {
  char line[LOG_LINE_CHARS];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  EnterCriticalSection(&standIn.lock);
  // The file is opened and closed for each line, so the log is complete at any moment. A line is
  // silently dropped when the file cannot be opened.
  if (FILE* file = std::fopen(standIn.logPath, "a")) {
    std::fprintf(file, "%s %s\n", SC_FLAVOUR, line);
    std::fclose(file);
  }
  LeaveCriticalSection(&standIn.lock);
}

// Turns a handle into an integer for the %llx fields of the log.
unsigned long long Hex(const void* handle) { return reinterpret_cast<uintptr_t>(handle); }
// Negative HRESULTs such as E_FAIL print as their eight hex digits through %lx.
unsigned long Result(HRESULT result) { return static_cast<unsigned long>(result); }

// Any handle except the one Open writes fails, and so does every handle once Close has cleared
// open.
bool Valid(HANDLE handle) {
  return standIn.open && reinterpret_cast<uintptr_t>(handle) == STANDIN_SIMCONNECT_HANDLE;
}

// Takes the first unused slot in array order. Nothing checks for a duplicate event id or text, so
// two items may share either.
HRESULT AddMenuItem(HANDLE handle, DWORD eventId, DWORD parentEventId, const char* text, DWORD data) {
  if (!Valid(handle) || text == nullptr) return E_FAIL;
  HRESULT result = E_OUTOFMEMORY;
  EnterCriticalSection(&standIn.lock);
  for (MenuItem& item : standIn.menu) {
    if (item.used) continue;
    // Rebuilds the whole item so text from an earlier item in the slot cannot remain past the new
    // terminator.
    item = MenuItem{true, eventId, parentEventId, data, {}};
    std::snprintf(item.text, sizeof item.text, "%s", text);
    result = S_OK;
    break;
  }
  LeaveCriticalSection(&standIn.lock);
  return result;
}

// Appends one message; the caller holds the lock.
bool Enqueue(DWORD kind, DWORD eventId, DWORD data) {
  if (standIn.queued >= QUEUE_LIMIT) return false;
  // New messages go at the end and GetNextDispatch takes them from index 0, so messages are handed
  // out first in, first out.
  SimConnectRecvEvent& message = standIn.queue[standIn.queued++];
  // The head carries the message's own size, MESSAGE_VERSION and the kind; the field after the
  // head is always 0 here.
  message = SimConnectRecvEvent{{sizeof(SimConnectRecvEvent), MESSAGE_VERSION, kind}, 0, eventId, data};
  return true;
}

// Called by Close, so after a Close StandIn_SelectMenu finds no item and GetNextDispatch has
// nothing to hand out.
void ClearMenuAndQueue() {
  EnterCriticalSection(&standIn.lock);
  for (MenuItem& item : standIn.menu) item.used = false;
  standIn.queued = 0;
  LeaveCriticalSection(&standIn.lock);
}

void SetLogPath(HINSTANCE instance) {
  char path[MAX_PATH] = {};
  // The instance is this library's own, so the path is the library file; a failed or truncated
  // name leaves the path empty.
  DWORD length = GetModuleFileNameA(instance, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) path[0] = '\0';
  char* slash = std::strrchr(path, '\\');
  if (char* forward = std::strrchr(path, '/'); forward > slash) slash = forward;
  if (slash) slash[1] = '\0';
  // With no folder, only the bare log name is used, which the C library resolves against the
  // current directory.
  std::snprintf(standIn.logPath, sizeof standIn.logPath, "%s%s", slash ? path : "", STANDIN_LOG_NAME);
}

}  // namespace

extern "C" {

HRESULT SIMCONNECT_CALL SimConnect_Open([[maybe_unused]] HANDLE* handle, const char* clientName, HWND window,
                                        DWORD userEventMessage, HANDLE eventHandle, DWORD configIndex) {
#ifdef SC_REFUSE_OPEN
  // A build with SC_REFUSE_OPEN fails every Open and leaves the handle and open untouched, so
  // every later call fails too.
  HRESULT result = E_FAIL;
#else
  HRESULT result = handle ? S_OK : E_POINTER;
  if (handle) {
    *handle = reinterpret_cast<HANDLE>(STANDIN_SIMCONNECT_HANDLE);
    // Open does not clear the menu or the queue; only Close does.
    standIn.open = true;
  }
#endif
  Log("Open \"%s\" %llx %lu %llx %lu -> %lx", clientName ? clientName : "(null)", Hex(window),
      userEventMessage, Hex(eventHandle), configIndex, Result(result));
  return result;
}

HRESULT SIMCONNECT_CALL SimConnect_Close(HANDLE handle) {
  HRESULT result = Valid(handle) ? S_OK : E_FAIL;
  if (result == S_OK) {
    standIn.open = false;
    ClearMenuAndQueue();
  }
  Log("Close %llx -> %lx", Hex(handle), Result(result));
  return result;
}

// This call and the next three only check the handle and log their arguments; nothing of what they
// are given is kept.
HRESULT SIMCONNECT_CALL SimConnect_MapClientEventToSimEvent(HANDLE handle, DWORD eventId, const char* eventName) {
  HRESULT result = Valid(handle) ? S_OK : E_FAIL;
  Log("MapClientEventToSimEvent %llx %lu \"%s\" -> %lx", Hex(handle), eventId, eventName ? eventName : "(null)",
      Result(result));
  return result;
}

HRESULT SIMCONNECT_CALL SimConnect_AddClientEventToNotificationGroup(HANDLE handle, DWORD groupId, DWORD eventId,
                                                                     BOOL maskable) {
  HRESULT result = Valid(handle) ? S_OK : E_FAIL;
  Log("AddClientEventToNotificationGroup %llx %lu %lu %d -> %lx", Hex(handle), groupId, eventId, maskable,
      Result(result));
  return result;
}

HRESULT SIMCONNECT_CALL SimConnect_RemoveClientEvent(HANDLE handle, DWORD groupId, DWORD eventId) {
  HRESULT result = Valid(handle) ? S_OK : E_FAIL;
  Log("RemoveClientEvent %llx %lu %lu -> %lx", Hex(handle), groupId, eventId, Result(result));
  return result;
}

HRESULT SIMCONNECT_CALL SimConnect_SetNotificationGroupPriority(HANDLE handle, DWORD groupId, DWORD priority) {
  HRESULT result = Valid(handle) ? S_OK : E_FAIL;
  Log("SetNotificationGroupPriority %llx %lu %lu -> %lx", Hex(handle), groupId, priority, Result(result));
  return result;
}

HRESULT SIMCONNECT_CALL SimConnect_MenuAddItem(HANDLE handle, const char* text, DWORD menuEventId, DWORD data) {
  HRESULT result = AddMenuItem(handle, menuEventId, NO_PARENT, text, data);
  Log("MenuAddItem %llx \"%s\" %lu %lu -> %lx", Hex(handle), text ? text : "(null)", menuEventId, data,
      Result(result));
  return result;
}

HRESULT SIMCONNECT_CALL SimConnect_MenuAddSubItem(HANDLE handle, DWORD menuEventId, const char* text,
                                                  DWORD subEventId, DWORD data) {
  HRESULT result = AddMenuItem(handle, subEventId, menuEventId, text, data);
  Log("MenuAddSubItem %llx %lu \"%s\" %lu %lu -> %lx", Hex(handle), menuEventId, text ? text : "(null)",
      subEventId, data, Result(result));
  return result;
}

HRESULT SIMCONNECT_CALL SimConnect_MenuDeleteItem(HANDLE handle, DWORD menuEventId) {
  HRESULT result = Valid(handle) ? S_OK : E_FAIL;
  if (result == S_OK) {
    EnterCriticalSection(&standIn.lock);
    for (MenuItem& item : standIn.menu)
      if (item.eventId == menuEventId || item.parentEventId == menuEventId) item.used = false;
    LeaveCriticalSection(&standIn.lock);
  }
  Log("MenuDeleteItem %llx %lu -> %lx", Hex(handle), menuEventId, Result(result));
  return result;
}

HRESULT SIMCONNECT_CALL SimConnect_GetNextDispatch(HANDLE handle, SimConnectRecv** message, DWORD* size) {
  HRESULT result = E_FAIL;
  DWORD eventId = 0;
  if (!Valid(handle)) {
    result = E_FAIL;
  } else if (message == nullptr || size == nullptr) {
    result = E_POINTER;
  } else {
    EnterCriticalSection(&standIn.lock);
    // An empty queue leaves result at E_FAIL and the out-parameters untouched.
    if (standIn.queued > 0) {
      // The message is copied into current so the pointer handed out stays valid after the queue
      // shifts, until the next successful call overwrites it. Example: with three queued, [0] goes
      // to current, [1] and [2] move down, and two remain.
      standIn.current = standIn.queue[0];
      std::memmove(standIn.queue, standIn.queue + 1, sizeof(standIn.queue[0]) * (standIn.queued - 1));
      --standIn.queued;
      *message = &standIn.current.head;
      *size = standIn.current.head.size;
      eventId = standIn.current.eventId;
      result = S_OK;
    }
    LeaveCriticalSection(&standIn.lock);
  }
  if (result == S_OK)
    Log("GetNextDispatch %llx -> 0 event %lu", Hex(handle), eventId);
  else
    Log("GetNextDispatch %llx -> %lx", Hex(handle), Result(result));
  return result;
}

int SIMCONNECT_CALL StandIn_SelectMenu(const char* text) {
  int eventId = 0;
  EnterCriticalSection(&standIn.lock);
  for (const MenuItem& item : standIn.menu) {
    // Only the first used item in array order with exactly this text is queued, even when several
    // items share it.
    if (!item.used || text == nullptr || std::strcmp(item.text, text) != 0) continue;
    // When the queue is full, nothing is queued and 0 is answered. An item whose event id is 0
    // also answers 0 even when its event was queued.
    if (Enqueue(SIMCONNECT_RECV_ID_EVENT, item.eventId, item.data)) eventId = static_cast<int>(item.eventId);
    break;
  }
  LeaveCriticalSection(&standIn.lock);
  Log("StandIn_SelectMenu \"%s\" -> %d", text ? text : "(null)", eventId);
  return eventId;
}

int SIMCONNECT_CALL StandIn_QueueMessage(DWORD kind, DWORD eventId) {
  EnterCriticalSection(&standIn.lock);
  int queued = Enqueue(kind, eventId, 0) ? 1 : 0;
  LeaveCriticalSection(&standIn.lock);
  Log("StandIn_QueueMessage %lu %lu -> %d", kind, eventId, queued);
  return queued;
}

// The exports the module never calls: each logs a finding.
#define STANDIN_CALLED(row, name)
// SIMCONNECT_EXPORTS expands each export row through one of the two macros. Rows given
// STANDIN_CALLED produce nothing here. Rows given STANDIN_UNCALLED produce a parameterless export
// that logs its name and answers E_NOTIMPL.
#define STANDIN_UNCALLED(row, name)                  \
  HRESULT SIMCONNECT_CALL SimConnect_##name() {      \
    Log("unexpected SimConnect_" #name);             \
    return E_NOTIMPL;                                \
  }
SIMCONNECT_EXPORTS(STANDIN_CALLED, STANDIN_UNCALLED)
#undef STANDIN_CALLED
#undef STANDIN_UNCALLED

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    // The lock must exist before SetLogPath and Log, since Log enters it.
    InitializeCriticalSection(&standIn.lock);
    SetLogPath(instance);
    Log("attach");
  } else if (reason == DLL_PROCESS_DETACH) {
    // Logged before the lock is deleted, since Log still needs it.
    Log("detach");
    DeleteCriticalSection(&standIn.lock);
  }
  return TRUE;
}

}  // extern "C"
