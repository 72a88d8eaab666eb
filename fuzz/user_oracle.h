// An independent reading of a users.dat value for the fuzz oracles.
#pragma once

#include <string>

#include "database/user_waypoints.h"
#include "fuzz/item_oracle.h"

// The slot a value makes, read apart from the module's parser.
struct UserReading {
  bool sound;          // false: damaged, the slot is held
  std::string ident;
  double lat, lon;
  int32_t type;        // -1 for a free slot
};

inline UserReading UserValueApart(const std::string& raw) {
  const UserReading free = {true, "", 0.0, 0.0, -1};
  const std::string text = OracleCText(raw);
  if (text.empty() || text == USER_FREE_VALUE) return free;
  UserReading r = {true, "", 0.0, 0.0, 0};
  std::string v;
  if (OracleItem(text, "Lat=", &v)) r.lat = OracleItemNumber(v);
  if (OracleItem(text, "Lon=", &v)) r.lon = OracleItemNumber(v);
  if (OracleItem(text, "USRTYPE=", &v)) r.type = OracleItemInt(v);
  const bool cut = OracleItem(text, "ICAO_ID=", &v) && v.size() > IDENT_MAX_CHARS;
  if (OracleItem(text, "ICAO_ID=", &v) && !cut) r.ident = v;
  const bool onGlobe = r.lat >= -90.0 && r.lat <= 90.0 && r.lon >= -180.0 && r.lon <= 180.0;
  if (cut || !onGlobe) {
    UserReading damaged = free;
    damaged.sound = false;
    return damaged;
  }
  return r;
}

