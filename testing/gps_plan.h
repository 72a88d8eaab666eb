// The simulator's own flight plan, published as the GPS data block
// behind "FS2002 GPS DATA": guard words, count, 64-byte waypoint records and
// the pointer to them, at the offsets of the shared declarations. Every call on
// the block takes the plan's lock: a script's thread publishes while the module's reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GpsPlanPoint {
  std::string ident;   // the first 8 bytes go into the record
  double latDeg;       // north positive
  double lonDeg;       // east positive, -180..180
};

// Publishes a new block holding the points, with the guard words as the
// simulator sets them (1 and 0). Earlier blocks stay valid until the program
// ends, so a module still reading one never sees it freed.
void PublishGpsPlan(const std::vector<GpsPlanPoint>& points);
// No plan: the variable's pointer is null.
void WithdrawGpsPlan();
// Overwrites words of the published block (no effect without one).
void SetGpsPlanGuards(uint32_t guardSet, uint32_t guardClear);
void SetGpsPlanCount(uint32_t count);
void ClearGpsPlanRecordPointer();

// The block the variable points at, or null.
void* GpsPlanBlock();

// The simulator's units of a waypoint record.
int64_t GpsLatitudeUnits(double latDeg);
int64_t GpsLongitudeUnits(double lonDeg);
