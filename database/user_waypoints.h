// User waypoints: the 250 slots of navDatabase, their per-type lists sorted by
// identifier, and the changes that are written to "users.dat" at once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "database/nav_records.h"

constexpr const char* USER_FILE_NAME = "users.dat";   // in the data folder
constexpr const char* USER_SECTION = "User Points";   // the file's one section, a key a slot
constexpr const char* USER_FREE_VALUE = "NULL";       // the value of a free slot
constexpr size_t USER_VALUE_BYTES = 259;   // a slot's value with its terminator

// The slots of each WaypointType, sorted by identifier; rebuilt after every change.
struct UserWaypointLists {
  int32_t slots[WAYPOINT_TYPE_COUNT][USER_SLOT_COUNT];   // slot numbers by type
  int32_t counts[WAYPOINT_TYPE_COUNT];                   // filled entries of each row of slots
  int32_t total;                                         // sum of the five counts
};
extern UserWaypointLists userWaypointLists;   // rebuilt by RebuildUserLists

// Slots whose stored entry is damaged (an identifier over five characters, a
// position off the globe): in no list and no index, but never given to a new
// waypoint, so the entry stays in the file until the slot is deleted.
struct UserSlotHolds {
  bool damaged[USER_SLOT_COUNT];   // by slot; set by LoadUserWaypoints, cleared by a deletion
};
extern UserSlotHolds userSlotHolds;   // the held slots of the loaded set

// How the slots reach their file; the module's wiring puts the private-profile
// store in. The defaults read no slot and write none.
struct UserStore {
  // The value of a slot's key into out; false when the key is absent or unreadable.
  bool (*readSlot)(int slot, char* out, size_t outBytes);
  // Writes a slot's value so that the file holds either all of its old
  // content or the new one; false when the file was not changed.
  bool (*writeSlot)(int slot, const char* value);
};
extern UserStore userStore;                 // the store in use; set by the module's wiring
extern const UserStore DEFAULT_USER_STORE;  // reads no slot, writes none

// Allocates the slots with heap (at most USER_SLOT_COUNT) and fills them from
// the store. Answers the number of damaged entries, whose slots are held.
int LoadUserWaypoints(int slots, const DbAllocator& heap);
// Returns the slots to the heap; the lists become empty.
void FreeUserWaypoints(const DbAllocator& heap);

// What adding a user waypoint came to; only USER_ADDED writes a handle.
enum UserAddResult : int {
  USER_ADDED = 0,
  USER_SLOTS_FULL = 1,       // every slot is used (types outside 0..4 and damaged entries included)
  USER_NOT_A_WAYPOINT = 2,   // no identifier, or a position outside the globe
  USER_NOT_WRITTEN = 3,      // the file could not be written; nothing changed
};
// Takes the first free slot (neither used nor held), writes it to the store,
// indexes it and rebuilds the lists; outHandle gets its handle when added.
// On any other answer nothing has changed.
UserAddResult AddUserWaypoint(const WaypointRef* ref, UserHandle* outHandle);
// Frees the slot, a held one too, and tells the engine (and the pages, of a
// WPT_SUP) of the deletion. False for a slot outside the loaded ones, or when
// the file could not be written; the waypoint then stays.
bool DeleteUserWaypoint(int slot);

// Sorts the used slots of each type 0..4 into userWaypointLists by identifier.
void RebuildUserLists();

// The slot of a user handle; null for a handle of no loaded slot.
const WaypointRecord* UserWaypointByHandle(UserHandle handle);
// The slot itself; slot must be one of the loaded ones (0..userSlotCount-1).
WaypointRecord* UserWaypointBySlot(int slot);
// The waypoint, and the handle, at a position of a type's sorted list; type
// 0..4 and position below UserWaypointCount(type), unchecked.
const WaypointRecord* UserWaypointBySortedIndex(int type, int position);
UserHandle UserListEntry(int type, int position);
// The used slots of a type 0..4, and of all types, as the lists hold them.
int UserWaypointCount(int type);
int UserWaypointTotal();
// Whether the slot holds a damaged entry (kept from new waypoints); false outside 0..249.
bool UserSlotHeld(int slot);

// The value of a used slot, "Lat=[%f] Lon=[%f] ICAO_ID=[%s] USRTYPE=[%d]",
// with numbers written the same whatever the process's locale.
void FormatUserValue(const WaypointRecord& slot, char* out, size_t outBytes);
// A slot from its value: false for a damaged value (identifier too long,
// position outside the globe), with out a free slot; "NULL" is free too.
bool ParseUserValue(const char* value, WaypointRecord* out);
