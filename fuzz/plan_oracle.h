// An independent reading of fpls.dat for the fuzz oracles: the record a point
// line names, found by a walk over every record of a small database rather
// than through the identifier index, and the plan a section makes.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "database/ident_key.h"
#include "testing/small_database.h"
#include "engine/flight_plans.h"
#include "fuzz/item_oracle.h"

// The item's text when it is present and fits room - 1 characters.
inline bool OracleItemFits(const std::string& line, const char* key, size_t room, std::string* value) {
  return OracleItem(line, key, value) && value->size() < room;
}

// The records a point of this type may name: its kind's array (SUP: the
// supplementary waypoints and the used user slots).
inline std::vector<const PointRecord*> OracleRecordsOfType(const SmallDatabase& db, int type) {
  std::vector<const PointRecord*> out;
  auto add = [&](const auto& records) {
    for (const auto& r : records)
      if (r.head.ident[0]) out.push_back(&r.head);
  };
  switch (type) {
    case WPT_NDB: add(db.ndbs); break;
    case WPT_VOR: add(db.vors); break;
    case WPT_APT: add(db.airports); break;
    case WPT_INT: add(db.intersections); break;
    case WPT_SUP: add(db.sups), add(db.users); break;
  }
  return out;
}

// The record of a point line with its type (TYPE a whole number 0..4, an
// identifier of one to five characters, Lat and Lon numbers alone, each
// within the reader's room), matched by identifier key, type and exact
// position; null when it names none.
inline const PointRecord* OraclePointRecord(const SmallDatabase& db, const std::string& raw, int* type) {
  constexpr size_t NUMBER_ROOM = 40;
  const std::string line = OracleCText(raw);
  std::string typeText, ident, latText, lonText;
  double typeValue = 0.0, lat = 0.0, lon = 0.0;
  if (!OracleItemFits(line, "TYPE=", NUMBER_ROOM, &typeText) || !OracleWholeDecimal(typeText, &typeValue) ||
      typeValue != std::floor(typeValue) || typeValue < 0 || typeValue >= WAYPOINT_TYPE_COUNT)
    return nullptr;
  if (!OracleItemFits(line, "ICAO_ID=", IDENT_BYTES, &ident) || ident.empty()) return nullptr;
  if (!OracleItemFits(line, "Lat=", NUMBER_ROOM, &latText) || !OracleWholeDecimal(latText, &lat)) return nullptr;
  if (!OracleItemFits(line, "Lon=", NUMBER_ROOM, &lonText) || !OracleWholeDecimal(lonText, &lon)) return nullptr;
  *type = static_cast<int>(typeValue);
  const IdentKey key = KeyFromIdent(ident.c_str());
  for (const PointRecord* r : OracleRecordsOfType(db, *type))
    if (KeyFromIdent(r->ident) == key && r->lat == lat && r->lon == lon) return r;
  return nullptr;
}
