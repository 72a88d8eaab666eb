// The plans' file: point lines written and resolved against the database by
// identifier, type and exact position; a damaged plan loads empty and its
// section stays as it is until that plan is saved again.
#include "engine/plan_file.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "database/db_format.h"
#include "database/fixed_number.h"
#include "database/ident_key.h"
#include "database/spatial_index.h"

namespace {

// With the default store nothing is ever read, so every plan loads empty, and writing reports that
// nothing changed.
bool NoPlanRead(int, const char*, char*, size_t) { return false; }
bool NoPlanWritten(int, const PlanFileEntry*, int) { return false; }

}  // namespace

constexpr PlanFileStore DEFAULT_PLAN_FILE_STORE = {NoPlanRead, NoPlanWritten};
// The store starts with the defaults until the module's wiring replaces it.
PlanFileStore planFileStore = DEFAULT_PLAN_FILE_STORE;

namespace {

constexpr size_t NUMBER_TEXT_BYTES = FIXED_NUMBER_BYTES;
constexpr int COORDINATE_DECIMALS = 6;

// The table is indexed by the line's TYPE value, 0..WAYPOINT_TYPE_COUNT-1. Each function reports
// whether an id belongs to that type.
bool (*const TYPE_DECODERS[WAYPOINT_TYPE_COUNT])(DatabaseId, int*) = {
    NdbIndexOf, VorIndexOf, AirportIndexOf, IntIndexOf, SupIndexOf};

// A whole number from a text that is nothing else.
bool WholeNumber(const char* text, int low, int high, int* out) {
  double v = 0.0;
  // The text must parse, be integral and lie within low..high. For 0..4, "3" passes, while "3.5"
  // and "5" fail.
  if (!ParseDecimal(text, std::strlen(text), &v) || v != std::floor(v) || v < low || v > high)
    return false;
  *out = static_cast<int>(v);
  return true;
}

// An item's text, false when it is absent or longer than its room.
bool ItemText(const char* line, const char* key, char* out, size_t outBytes) {
  // Only FIELD_SET counts, so a missing key and a value too long for out both give false.
  return ParseBracketField(line, key, FIELD_TEXT, out, outBytes, '[', ']') == FIELD_SET;
}

bool ItemNumber(const char* line, const char* key, double* out) {
  char text[NUMBER_TEXT_BYTES];
  return ItemText(line, key, text, sizeof text) && ParseDecimal(text, std::strlen(text), out);
}

void PointKey(int j, char* key, size_t keyBytes) { std::snprintf(key, keyBytes, "Point.%d", j); }

// One plan from the store into plan; false leaves it for the caller to empty.
bool ReadPlan(int number, FlightPlan* plan) {
  char value[PLAN_VALUE_BYTES];
  int k = 0;
  // A missing or bad PointsCount, or a count of 0, reads as no plan, and the caller then empties
  // it.
  if (!planFileStore.readValue(number, PLAN_COUNT_KEY, value, sizeof value) ||
      !ParsePlanPointsCount(value, &k) || k <= 0)
    return false;
  for (int j = 0; j < k; ++j) {
    char key[PLAN_KEY_BYTES];
    PointKey(j, key, sizeof key);
    WaypointRef ref = {};
    // One unreadable or unresolved point rejects the whole plan. The slots already filled stay in
    // *plan, but LoadFlightPlans discards them.
    if (!planFileStore.readValue(number, key, value, sizeof value) || !ParseFplPointLine(value, &ref))
      return false;
    plan->slots[j].slotType = ref.type;
    plan->slots[j].record = ref.record;
  }
  // count is set only after every point has resolved.
  plan->count = k;
  return true;
}

}  // namespace

void FormatFplPointLine(int slotType, const PointRecord& record, char* out, size_t outBytes) {
  char lat[NUMBER_TEXT_BYTES], lon[NUMBER_TEXT_BYTES];
  // Six decimals are written, and ParseFplPointLine compares the parsed position for exact
  // equality with the record's.
  FormatFixed(record.lat, COORDINATE_DECIMALS, lat, sizeof lat);
  FormatFixed(record.lon, COORDINATE_DECIMALS, lon, sizeof lon);
  char ident[IDENT_BYTES];
  CopyText(ident, sizeof ident, record.ident);
  std::snprintf(out, outBytes, "TYPE=[%d] ICAO_ID=[%s] Lat=[%s] Lon=[%s]", slotType, ident, lat, lon);
}

bool ParseFplPointLine(const char* line, WaypointRef* out) {
  *out = WaypointRef{-1, nullptr};
  if (!line) return false;
  char typeText[NUMBER_TEXT_BYTES];
  char ident[IDENT_BYTES];
  int type = 0;
  double lat = 0.0, lon = 0.0;
  // TYPE must be a whole number within the decoder table. An empty identifier is refused, and both
  // coordinates must parse.
  if (!ItemText(line, "TYPE=", typeText, sizeof typeText) ||
      !WholeNumber(typeText, 0, WAYPOINT_TYPE_COUNT - 1, &type) ||
      !ItemText(line, "ICAO_ID=", ident, sizeof ident) || ident[0] == '\0' ||
      !ItemNumber(line, "Lat=", &lat) || !ItemNumber(line, "Lon=", &lon))
    return false;
  // Every candidate shares the identifier's key. The first one that decodes as the line's type and
  // sits at exactly the written latitude and longitude wins.
  const IdList* ids = FindIdentKey(KeyFromIdent(ident));
  if (!ids) return false;
  for (DatabaseId id : *ids) {
    if (!TYPE_DECODERS[type](id, nullptr)) continue;
    const PointRecord* record = RecordOfId(id);
    if (record && record->lat == lat && record->lon == lon) {
      *out = WaypointRef{type, record};
      return true;
    }
  }
  return false;
}

bool ParsePlanPointsCount(const char* value, int* out) {
  // A null value is refused. 0 passes here, although ReadPlan treats it as no plan.
  return value && WholeNumber(value, 0, PLAN_MAX_SLOTS, out);
}

int PlanFileEntries(const FlightPlan& plan, PlanFileEntry* out, int room) {
  int n = 0;
  const int slots = PlanSlotsInUse(plan);
  // The n + 1 < room bound keeps one entry back for PointsCount, so with room 3 at most two points
  // are written.
  for (int i = 0; i < slots && n + 1 < room; ++i) {
    const PlanSlot& slot = plan.slots[i];
    // Slots without a record, such as headers, are skipped, and so are procedure points. A
    // reloaded plan therefore has no SID or STAR blocks.
    if (!slot.record || slot.slotType == SLOT_PROCEDURE_POINT) continue;
    PointKey(n, out[n].key, sizeof out[n].key);
    FormatFplPointLine(slot.slotType, *slot.record, out[n].value, sizeof out[n].value);
    ++n;
  }
  // This return is reached only when room is below 1, and then no entry is written.
  if (n >= room) return n;
  CopyText(out[n].key, sizeof out[n].key, PLAN_COUNT_KEY);
  // PointsCount is the number of Point lines written, which can be less than the plan's slots.
  std::snprintf(out[n].value, sizeof out[n].value, "%d", n);
  return n + 1;
}

void LoadFlightPlans() {
  for (int number = 0; number < PLAN_COUNT; ++number) {
    FlightPlan& plan = flightPlans.plans[number];
    FlightPlan read = {};
    // A plan that fails to read becomes an empty plan, never a partly filled one.
    if (!ReadPlan(number, &read)) {
      read = FlightPlan{};
      EmptyPlan(read);
    }
    plan = read;
    // Leg values are computed for every plan, whether it was read or emptied.
    ComputePlanLegs(plan);
  }
}

bool SaveFlightPlan(FlightPlan& plan, int number) {
  bool written = false;
  if (number >= 0 && number < PLAN_COUNT) {
    // One more than PLAN_SLOT_ROOM leaves room for the PointsCount entry.
    PlanFileEntry entries[PLAN_SLOT_ROOM + 1];
    const int n = PlanFileEntries(plan, entries, PLAN_SLOT_ROOM + 1);
    written = planFileStore.writeEntries(number, entries, n);
  }
  // Leg values are recomputed even when the number is out of range or the write fails. The plan in
  // memory stays as edited.
  ComputePlanLegs(plan);
  return written;
}
