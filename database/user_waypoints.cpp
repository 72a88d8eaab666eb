// User-waypoint slots, their sorted lists, and adding and deleting with the
// file written before memory changes.
#include "database/user_waypoints.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "database/database_links.h"
#include "database/db_format.h"
#include "database/fixed_number.h"
#include "database/spatial_index.h"

UserWaypointLists userWaypointLists = {};
UserSlotHolds userSlotHolds = {};
namespace {

// With these defaults a load finds every slot free, adding a valid waypoint answers
// USER_NOT_WRITTEN, and every deletion fails.
bool NoSlotRead(int, char*, size_t) { return false; }
bool NoSlotWritten(int, const char*) { return false; }

}  // namespace

constexpr UserStore DEFAULT_USER_STORE = {NoSlotRead, NoSlotWritten};
UserStore userStore = DEFAULT_USER_STORE;

namespace {

// Used means a non-empty identifier; the type is not looked at, so a slot of a type outside the
// lists still takes room.
bool UsedSlot(const WaypointRecord& slot) { return slot.head.ident[0] != '\0'; }

// Held slots count as taken, so an add never overwrites a damaged entry still in the file.
bool SlotTaken(int slot) { return UsedSlot(navDatabase.userWaypoints[slot]) || UserSlotHeld(slot); }

WaypointRecord FreeSlot() {
  WaypointRecord slot = {};
  slot.type = -1;
  return slot;
}

// Adding and deleting build this entry the same way, so a deletion's unindex matches what the add
// indexed.
IndexEntry EntryOfSlot(int slot) { return IndexEntry{UserBlockStart() + slot, -1, slot}; }

// Slot numbers in the order of their identifiers.
bool SlotIdentLess(int32_t a, int32_t b) {
  return CompareIdent(&navDatabase.userWaypoints[a].head, &navDatabase.userWaypoints[b].head) < 0;
}

bool ValidSlot(int slot) {
  // False while nothing is loaded, a failed allocation included.
  return navDatabase.userWaypoints && slot >= 0 && slot < navDatabase.userSlotCount;
}

// The slot's value written to the store, "NULL" when clear (and then the slot
// freed in memory); false, memory unchanged, when the store was not written.
bool WriteUserWaypoint(int slot, bool clear) {
  if (!ValidSlot(slot)) return false;
  WaypointRecord& record = navDatabase.userWaypoints[slot];
  char value[USER_VALUE_BYTES];
  if (clear)
    CopyText(value, sizeof value, USER_FREE_VALUE);
  else
    FormatUserValue(record, value, sizeof value);
  // The store is written first, so on failure memory stays as it was and the caller gets false.
  if (!userStore.writeSlot(slot, value)) return false;
  // Only the identifier is emptied, which is all UsedSlot reads; the other fields stay.
  if (clear) record.head.ident[0] = '\0';
  return true;
}

}  // namespace

void FormatUserValue(const WaypointRecord& slot, char* out, size_t outBytes) {
  char lat[FIXED_NUMBER_BYTES], lon[FIXED_NUMBER_BYTES];
  FormatFixed(slot.head.lat, 6, lat, sizeof lat);
  FormatFixed(slot.head.lon, 6, lon, sizeof lon);
  char ident[IDENT_BYTES];
  CopyText(ident, sizeof ident, slot.head.ident);
  // For identifier ABC of type 1 the value ends "ICAO_ID=[ABC] USRTYPE=[1]".
  std::snprintf(out, outBytes, "Lat=[%s] Lon=[%s] ICAO_ID=[%s] USRTYPE=[%d]", lat, lon, ident,
                static_cast<int>(slot.type));
}

bool ParseUserValue(const char* value, WaypointRecord* out) {
  *out = FreeSlot();
  if (!value || value[0] == '\0' || std::strcmp(value, USER_FREE_VALUE) == 0) return true;
  // Missing fields stay zero: no ICAO_ID gives an empty identifier, read as free, and no USRTYPE
  // gives type 0.
  WaypointRecord slot = {};
  ParseBracketField(value, "Lat=", FIELD_DOUBLE, &slot.head.lat, sizeof slot.head.lat, '[', ']');
  ParseBracketField(value, "Lon=", FIELD_DOUBLE, &slot.head.lon, sizeof slot.head.lon, '[', ']');
  const FieldResult ident = ParseBracketField(value, "ICAO_ID=", FIELD_TEXT, slot.head.ident,
                                              sizeof slot.head.ident, '[', ']');
  ParseBracketField(value, "USRTYPE=", FIELD_INT, &slot.type, sizeof slot.type, '[', ']');
  // Only a cut identifier or an off-globe position rejects the value; the other fields' results go
  // unchecked.
  if (ident == FIELD_CUT || !OnTheGlobe(slot.head.lat, slot.head.lon)) return false;
  *out = slot;
  return true;
}

int LoadUserWaypoints(int slots, const DbAllocator& heap) {
  navDatabase.userWaypoints = nullptr;
  navDatabase.userSlotCount = 0;
  // The earlier set is dropped first, so a failed allocation ends with no slots and empty lists.
  userSlotHolds = UserSlotHolds{};
  if (slots > USER_SLOT_COUNT) slots = USER_SLOT_COUNT;
  size_t bytes = 0;
  if (slots > 0 && ArrayBytes(static_cast<size_t>(slots), sizeof(WaypointRecord), &bytes) &&
      heap.alloc)
    navDatabase.userWaypoints = static_cast<WaypointRecord*>(heap.alloc(bytes));
  if (navDatabase.userWaypoints) navDatabase.userSlotCount = slots;
  int damaged = 0;
  // Each branch writes the record (free, parsed, or free after a damaged parse), so every
  // allocated slot is set.
  for (int slot = 0; slot < navDatabase.userSlotCount; ++slot) {
    char value[USER_VALUE_BYTES] = {};
    const bool read = userStore.readSlot(slot, value, sizeof value);
    WaypointRecord& record = navDatabase.userWaypoints[slot];
    if (!read) {
      record = FreeSlot();
    } else if (!ParseUserValue(value, &record)) {
      // A damaged value, such as an identifier too long, leaves the slot free in memory but held:
      // unlisted, unindexed, still in the file.
      userSlotHolds.damaged[slot] = true;
      ++damaged;
    }
  }
  RebuildUserLists();
  return damaged;
}

void FreeUserWaypoints(const DbAllocator& heap) {
  if (heap.free) heap.free(navDatabase.userWaypoints);
  navDatabase.userWaypoints = nullptr;
  navDatabase.userSlotCount = 0;
  // Cleared too, so no slot number outlives the array.
  userWaypointLists = UserWaypointLists{};
  userSlotHolds = UserSlotHolds{};
}

UserAddResult AddUserWaypoint(const WaypointRef* ref, UserHandle* outHandle) {
  if (!ref || !ref->record) return USER_NOT_A_WAYPOINT;
  if (!navDatabase.userWaypoints) return USER_SLOTS_FULL;
  const PointRecord& point = *ref->record;
  WaypointRecord added = {};
  CopyText(added.head.ident, sizeof added.head.ident, point.ident);
  added.head.lat = point.lat;
  added.head.lon = point.lon;
  added.type = ref->type;
  if (added.head.ident[0] == '\0' || !OnTheGlobe(added.head.lat, added.head.lon))
    return USER_NOT_A_WAYPOINT;
  int slot = 0;
  while (slot < navDatabase.userSlotCount && SlotTaken(slot)) ++slot;
  if (slot >= navDatabase.userSlotCount) return USER_SLOTS_FULL;
  WaypointRecord& record = navDatabase.userWaypoints[slot];
  const WaypointRecord before = record;
  // Set before writing, because WriteUserWaypoint formats the value from memory; before restores
  // it on failure.
  record = added;
  if (!WriteUserWaypoint(slot, false)) {
    record = before;
    return USER_NOT_WRITTEN;
  }
  IndexRecord(record.head.lon, record.head.lat, EntryOfSlot(slot), record.head.ident);
  RebuildUserLists();
  if (outHandle) *outHandle = UserHandleOfSlot(slot);
  return USER_ADDED;
}

bool DeleteUserWaypoint(int slot) {
  if (!ValidSlot(slot)) return false;
  WaypointRecord& record = navDatabase.userWaypoints[slot];
  // A copy, because the write empties the identifier the unindex needs.
  const WaypointRecord before = record;
  if (!WriteUserWaypoint(slot, true)) return false;
  userSlotHolds.damaged[slot] = false;
  // A held slot was never indexed and is free in memory, so it skips the unindex.
  if (UsedSlot(before))
    UnindexRecord(before.head.lon, before.head.lat, EntryOfSlot(slot), before.head.ident);
  RebuildUserLists();
  // The listeners get the cleared record; the WPT_SUP test uses the type from before.
  databaseToEngine.userWaypointDeleted(&record);
  if (before.type == WPT_SUP) databaseToPages.supWaypointDeleted(&record);
  return true;
}

void RebuildUserLists() {
  // Built in a local and assigned whole, so the global is never half-built.
  UserWaypointLists lists = {};
  for (int slot = 0; slot < navDatabase.userSlotCount; ++slot) {
    const WaypointRecord& record = navDatabase.userWaypoints[slot];
    if (!UsedSlot(record) || record.type < 0 || record.type >= WAYPOINT_TYPE_COUNT) continue;
    lists.slots[record.type][lists.counts[record.type]++] = slot;
  }
  for (int type = 0; type < WAYPOINT_TYPE_COUNT; ++type) {
    // Stable, so equal identifiers keep slot order; if slot 3's identifier sorts before slot 7's,
    // the row reads [3, 7].
    std::stable_sort(lists.slots[type], lists.slots[type] + lists.counts[type], SlotIdentLess);
    lists.total += lists.counts[type];
  }
  userWaypointLists = lists;
}

const WaypointRecord* UserWaypointByHandle(UserHandle handle) {
  // Only negative handles name user slots.
  if (handle >= 0) return nullptr;
  const int slot = SlotOfUserHandle(handle);
  return ValidSlot(slot) ? &navDatabase.userWaypoints[slot] : nullptr;
}

WaypointRecord* UserWaypointBySlot(int slot) { return &navDatabase.userWaypoints[slot]; }

const WaypointRecord* UserWaypointBySortedIndex(int type, int position) {
  return &navDatabase.userWaypoints[userWaypointLists.slots[type][position]];
}

UserHandle UserListEntry(int type, int position) {
  return UserHandleOfSlot(userWaypointLists.slots[type][position]);
}

int UserWaypointCount(int type) { return userWaypointLists.counts[type]; }

int UserWaypointTotal() { return userWaypointLists.total; }

bool UserSlotHeld(int slot) {
  // Checked against USER_SLOT_COUNT, not the loaded count; slots past the loaded ones read false
  // since loading clears every hold.
  return slot >= 0 && slot < USER_SLOT_COUNT && userSlotHolds.damaged[slot];
}
