// The 26 flight plans (FPL 0 the active route), their slots and leg values,
// the two indexes into FPL 0, and the reading of the plans (the edits are in
// engine/plan_edits.h, FPL 0 around the active leg in engine/leg_sequencing.h).
// Navigator thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "database/nav_records.h"

// Slot types: 0..4 are the WaypointType of the slot's record.
enum SlotType : int32_t {
  SLOT_NEW = 5,               // just inserted, no record yet
  SLOT_SID_HEADER = 6,        // header line of a SID block, text in headerText
  SLOT_STAR_HEADER = 7,       // header line of a STAR block
  SLOT_PROCEDURE_POINT = 8,   // point of a SID or STAR, record in its point table
};

constexpr int PLAN_COUNT = 26;          // FPL 0 .. FPL 25
constexpr int PLAN_MAX_SLOTS = 30;      // slots in use at most
constexpr int PLAN_SLOT_ROOM = 31;      // one spare for the shifting copy of an insertion
constexpr size_t PLAN_HEADER_BYTES = 20;
constexpr double NO_VALUE = -1000000.5625;   // no course, no next leg

struct PlanSlot {
  int32_t slotType;              // SlotType or WaypointType; -1 for a present-position point
  const PointRecord* record;     // not owned; null for empty slots and headers
  double legNm;                  // length of the leg ending here
  double cumulativeNm;           // running sum of legNm from slot 0
  double fromPresentNm;          // FPL 0 after the TO waypoint: along the route from the aircraft
  double desiredTrack;           // magnetic course of the leg ending here, degrees
  char headerText[PLAN_HEADER_BYTES];   // header slots: the procedure's name and "-SID"/"-STAR"
};

struct FlightPlan {
  PlanSlot slots[PLAN_SLOT_ROOM];
  int32_t count;                 // slots in use; an empty plan has 1 and no record in slot 0
};

// The plans and the two indexes into FPL 0.
struct FlightPlanState {
  FlightPlan plans[PLAN_COUNT];  // record pointers valid from a database load to its free
  int32_t directToIndex;         // FPL 0 slot of an in-plan direct-to target
  int32_t planToIndex;           // FPL 0 slot of the TO waypoint of a plan leg
};
extern FlightPlanState flightPlans;

// Flight plan 0, the one flown and the one the simulator's plan is taken into.
inline FlightPlan& Fpl0() { return flightPlans.plans[0]; }

// Slot helpers: slots in use (never more than the array), a slot with a
// record, records in use, the nearest record slot before or after i (-1 none).
int PlanSlotsInUse(const FlightPlan& plan);
bool SlotHasRecord(const FlightPlan& plan, int i);
int PlanRecordCount(const FlightPlan& plan);
int RecordSlotBefore(const FlightPlan& plan, int i);
int RecordSlotAfter(const FlightPlan& plan, int i);
// A SID or STAR header slot.
bool IsHeaderSlot(const PlanSlot& slot);

// A plan leg with both identifiers, for the moving map.
struct PlanLegText {
  double fromLat;                // degrees
  double fromLon;
  double toLat;
  double toLon;
  char fromIdent[IDENT_BYTES];
  char toIdent[IDENT_BYTES];
};

// --- Plans in memory and in "fpls.dat" (engine/plan_file.h holds the file) ---
// Reads all 26 plans; a plan with a damaged point loads empty.
void LoadFlightPlans();
// Count 1 and slot 0 without record.
void EmptyPlan(FlightPlan& plan);
// All plans count 0, PlanToIndex 0: the database is freed.
void ResetFlightPlans();
// Writes the plan's section (a plan number 0..25) and recomputes its legs;
// false when the file was not written.
bool SaveFlightPlan(FlightPlan& plan, int number);
// Each record slot's leg from the record slot before it: length (nm), running
// sum and magnetic desired track; slot 0 starts at 0, and a slot without record
// or without a record slot before it keeps its values.
void ComputePlanLegs(FlightPlan& plan);

// The waypoint slots of source, in order (procedure points left out); source
// with none gives an empty plan.
void CopyPlan(FlightPlan& destination, const FlightPlan& source);
// The last FPL 0 slot with a record, or null.
PlanSlot* LastPlanSlot(int* outIndex);
// Leg n (1-based) of the plan, headers stepped over, into leg when not null:
// 1, or 0 when the plan has no such leg.
int PlanLegEndingAt(const FlightPlan& plan, PlanLegText* leg, int n);
// 1 when a record of FPL 0 but its last slot lies in the same tenth of a
// degree (truncated) in latitude and longitude, else 0 (and for null).
int IsPositionInFpl0(const PointRecord* record);

// --- Counts and searches ---
// The records of plan number (0..25; 0 outside), its legs (records less one),
// and whether it has a leg (two slots and two records at least).
int PlanWaypointCount(int number);
int PlanLegCount(const FlightPlan& plan);
bool PlanHasLeg(const FlightPlan& plan);
// Slots without record among the first n of plan number (0..25; 0 outside).
int EmptySlotCount(int number, int n);
// Slots among first .. first + n - 1 of the plan that are no header.
int NumberedSlotCount(const FlightPlan& plan, int first, int n);
// The first plan (0..25) with a slot on record, or -1 (also for null).
int PlanContainingRecord(const PointRecord* record);
// The record of an id, tried as NDB, VOR, airport, intersection, then
// supplementary or user waypoint; type -1 and null when none accepts it.
WaypointRef RefFromDatabaseId(DatabaseId id, char* outIdent, size_t outIdentBytes);
