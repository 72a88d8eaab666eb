// The magnetic variation the stand-in simulator reports, as the real one does:
// looked up at the aircraft's position in the simulator folder's variation
// file, through the module's own reader; a script's magvar holds instead.
#pragma once

#include "testing/aircraft_model.h"

struct SimulatorVariation {
  bool fromFile;   // the file gave values: the variation follows the position
  bool scripted;   // a script set one: it holds for the rest of the run
};
extern SimulatorVariation simulatorVariation;

// Reads Scenery\Base\Scenery\magdec.bgl of the current folder; without it the
// variation stays what the aircraft holds.
void LoadSimulatorVariation();
// A script's variation, in degrees east.
void SetScriptedVariation(AircraftState& aircraft, double deg);
// The aircraft's variation at its position now, unless a script set one.
void UpdateVariation(AircraftState& aircraft);
