// The simulator's variation from the variation file, read and looked up by
// the module's own code (database/mag_var), in this process's own table.
#include "standins/simulator/variation.h"

#include "database/database_life.h"
#include "database/mag_var.h"
#include "standins/simulator/host_log.h"

SimulatorVariation simulatorVariation;

void LoadSimulatorVariation() {
  const size_t values = LoadMagVarTable(MAGDEC_RELATIVE_PATH);
  simulatorVariation.fromFile = values > 0;
  Log("variation file %s: %d values%s", MAGDEC_RELATIVE_PATH, static_cast<int>(values),
      values > 0 ? "" : ", the variation stays as set");
}

void SetScriptedVariation(AircraftState& aircraft, double deg) {
  simulatorVariation.scripted = true;
  aircraft.magVarDeg = deg;
}

void UpdateVariation(AircraftState& aircraft) {
  if (simulatorVariation.fromFile && !simulatorVariation.scripted)
    aircraft.magVarDeg = MagVarAt(aircraft.lonDeg, aircraft.latDeg);
}
