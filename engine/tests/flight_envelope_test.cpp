// Plans flown closed loop: the stand-in simulator's aircraft model on the
// module's heading bug, over ground speeds, turn angles both ways, turn
// rates, leg lengths and places, with the passes, course messages, cross-track
// and overshoot of every flight, and the worst of each row printed as a table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/great_circle.h"
#include "engine/navigation.h"
#include "testing/engine_world.h"
#include "testing/aircraft_model.h"

namespace {

constexpr double KM_PER_NM = 1.852;
constexpr double STEP_S = 2.0;               // model seconds between navigator ticks
constexpr double APPROACH_NM = 12.0;         // A -> B, room for the longest lead
constexpr double FINAL_NM = 24.0;            // C -> D, where the track must settle
constexpr double SETTLED_XTK_NM = 0.3;       // bound over the final leg's last miles
constexpr double SETTLED_WITHIN_NM = 2.0;     // of D
constexpr double SETTLING_LEG_NM = 20.0;      // a B -> C this long settles before C
constexpr double ORBIT_SPARE_CIRCLES = 3.0;  // turn circles flown beyond the plan's length
constexpr int WAYPOINTS = 4;

struct Place {
  const char* name;
  double latDeg;   // of A
  double lonDeg;
};
// A -> B runs east; at the antimeridian B lies just beyond it.
constexpr Place PLACES[] = {
    {"equator", 0.0, 10.0},
    {"60N", 60.0, 20.0},
    {"antimeridian", -30.0, 179.9 - APPROACH_NM / 60.0 / 0.866},
    {"pole", 87.0, 45.0},
};

struct Flight {
  double speedKt;
  double turnDeg;       // at B and again at C, positive right
  double rateDegPerS;   // heading hold's turn rate
  double legNm;         // B -> C
  Place place;
};

struct FlightResult {
  std::vector<int> passes;            // FPL 0 slots in the order they were reached
  std::vector<std::string> messages;  // course messages queued
  std::vector<int> messageAtPass;     // the waypoint passed when each message was queued
  bool ended = false;                 // D passed
  bool bugWhole = true;               // the bug a whole degree 0..360 on every tick
  double flownNm = 0.0;
  double limitNm = 0.0;               // plan length plus spare turn circles
  double worstXtkNm = 0.0;            // largest |cross-track| of an unarmed leg
  double overshootNm = 0.0;           // outside the turn at B, on leg B -> C
  double finalXtkNm = 0.0;            // largest |cross-track| over C -> D's last miles
  double legEndXtkNm = 0.0;           // |cross-track| of B -> C on its last unarmed tick
  double thresholdNm = 0.0;           // the pass threshold at this speed
  double courseDeg[WAYPOINTS] = {};   // true courses of the legs ending at each slot
};

int WholeCourse(double deg) {
  int c = static_cast<int>(std::lround(deg)) % 360;
  return c < 0 ? c + 360 : c;
}

std::string CourseMessage(double deg) {
  char text[32];
  std::snprintf(text, sizeof text, "ADJ NAV IND CRS TO %03d%c", WholeCourse(deg), static_cast<char>(176));
  return text;
}

// The model's token values as the panel services would hand them over.
void ReadAircraft(const AircraftState& a) {
  for (int i = 0; i < SIMVAR_COUNT; ++i) {
    bool known = false;
    const double value = TokenValue(a, SIMVAR_TOKENS[i], &known);
    SetSimVar(static_cast<SimVarIndex>(i), known ? value : 0.0);
  }
}

class FlightEnvelope : public EngineWorld {
 protected:
  PointRecord points[WAYPOINTS] = {};

  FlightResult Fly(const Flight& f) {
    FlightResult r;
    const char* names[WAYPOINTS] = {"WA", "WB", "WC", "WD"};
    const double lengthsNm[WAYPOINTS] = {0.0, APPROACH_NM, f.legNm, FINAL_NM};
    double lat = f.place.latDeg, lon = f.place.lonDeg, course = 90.0;
    for (int i = 0; i < WAYPOINTS; ++i) {
      if (i > 0) {
        if (i > 1) course = FoldBearingDeg(course + f.turnDeg);
        DestinationPoint(lat, lon, lengthsNm[i] * KM_PER_NM, course, &lat, &lon);
        r.courseDeg[i] = course;
      }
      points[i] = Point(names[i], lat, lon);
    }
    SetFpl0({{WPT_INT, &points[0]}, {WPT_INT, &points[1]}, {WPT_INT, &points[2]}, {WPT_INT, &points[3]}});

    AircraftState a = DefaultAircraft();
    a.latDeg = f.place.latDeg;
    a.lonDeg = f.place.lonDeg;
    a.trueHeadingDeg = 90.0;
    a.trueAirspeedKt = f.speedKt;
    a.magVarDeg = 0.0;
    a.headingHold = 1;
    a.turnRateDegPerS = f.rateDegPerS;
    a.headingBugDeg = 90.0;
    ReadAircraft(a);
    RestartSequencing();
    RecomputeActiveLeg();

    const double radiusNm = f.speedKt / 3600.0 / (f.rateDegPerS / 57.29577951308232);
    const double planNm = APPROACH_NM + f.legNm + FINAL_NM;
    r.limitNm = planNm + ORBIT_SPARE_CIRCLES * 2.0 * 3.14159265358979 * radiusNm;
    r.thresholdNm = std::round(f.speedKt) / 100.0;
    const double outside = f.turnDeg > 0 ? -1.0 : 1.0;   // cross-track sign outside the turn
    // Every pass and the course messages queued in the tick of it.
    while (r.flownNm < r.limitNm) {
      const size_t queued = messageQueue.texts.size();
      const size_t passed = r.passes.size();
      Tick();
      NotePass(r);
      // The tick's messages, oldest first, each at the next of the tick's passes.
      for (size_t k = messageQueue.texts.size(), n = passed; k > queued; --k, ++n) {
        r.messages.push_back(messageQueue.texts[k - queued - 1]);
        r.messageAtPass.push_back(n < r.passes.size() ? r.passes[n] : -1);
      }
      const int reached = r.passes.empty() ? 0 : r.passes.back();
      if (reached == WAYPOINTS - 1) {
        r.ended = true;
        break;
      }
      const ActiveLeg* leg = GetActiveLeg();
      if (leg && !activeLeg.anticipation.armed) {
        const double xtk = leg->crossTrackNm;
        r.worstXtkNm = std::fmax(r.worstXtkNm, std::fabs(xtk));
        if (leg->toIdent == &points[2]) {
          r.overshootNm = std::fmax(r.overshootNm, outside * xtk);
          r.legEndXtkNm = std::fabs(xtk);
        }
        if (leg->toIdent == &points[3] && leg->distanceNm < SETTLED_WITHIN_NM)
          r.finalXtkNm = std::fmax(r.finalXtkNm, std::fabs(xtk));
      }
      ReadSimVarsAndPublish();
      const double bug = publishedOutputs.headingBugDeg;
      if (!(bug >= 0.0 && bug <= 360.0 && bug == std::floor(bug))) r.bugWhole = false;
      a.headingBugDeg = bug;
      StepAircraft(a, STEP_S);
      ReadAircraft(a);
      r.flownNm += f.speedKt * STEP_S / 3600.0;
    }
    return r;
  }

  // Sequencing moves one waypoint at a time: a step of several in one tick
  // passed each between; a step back is noted as it is.
  static void NotePass(FlightResult& r) {
    const int reached = r.passes.empty() ? 0 : r.passes.back();
    if (sequencing.fromIndex > reached)
      for (int j = reached + 1; j <= sequencing.fromIndex; ++j) r.passes.push_back(j);
    else if (sequencing.fromIndex != reached)
      r.passes.push_back(sequencing.fromIndex);
  }

  // Every invariant of one flight; the row's name in each failure.
  static void Check(const Flight& f, const FlightResult& r, const std::string& row) {
    EXPECT_TRUE(r.ended) << row << ": D not passed within " << r.limitNm << " NM (orbit)";
    EXPECT_EQ(r.passes, (std::vector<int>{1, 2, 3})) << row << ": each waypoint once, in order";
    const std::vector<std::string> expected = {CourseMessage(r.courseDeg[2]), CourseMessage(r.courseDeg[3])};
    EXPECT_EQ(r.messages, expected) << row << ": one course message at B and at C";
    EXPECT_EQ(r.messageAtPass, (std::vector<int>{1, 2})) << row << ": each message at its waypoint's pass";
    EXPECT_TRUE(r.bugWhole) << row << ": the bug a whole degree 0..360";
    EXPECT_LT(r.finalXtkNm, SETTLED_XTK_NM) << row << ": the track settled on C -> D";
    if (f.legNm >= SETTLING_LEG_NM) {
      EXPECT_LT(r.legEndXtkNm, SETTLED_XTK_NM) << row << ": settled on B -> C";
    }
  }
};

std::string RowName(const Flight& f) {
  char text[96];
  std::snprintf(text, sizeof text, "%3.0f kt %+4.0f deg %s %4.1f NM %-12s", f.speedKt, f.turnDeg,
                f.rateDegPerS < STANDARD_TURN_DEG_PER_S ? "half" : "std ", f.legNm, f.place.name);
  return text;
}

// A -> B 12 NM east, B -> C 8 NM after a 120 degree left turn, at 250 kt with
// standard-rate turns: the lead (3.9 NM) is above the pass threshold (2.5 NM)
// and the aircraft turns early, never within the threshold of B.
TEST_F(FlightEnvelope, SharpTurnAtHighSpeedIsPassedOnce) {
  const Flight f = {250.0, -120.0, STANDARD_TURN_DEG_PER_S, 8.0, PLACES[0]};
  const FlightResult r = Fly(f);
  Check(f, r, RowName(f));
}

// At 120 kt the lead of a 90 degree turn (0.71 NM) is below the threshold
// (1.2 NM): B is passed by the threshold, as before.
TEST_F(FlightEnvelope, LeadBelowTheThresholdPassesByTheThreshold) {
  const Flight f = {120.0, 90.0, STANDARD_TURN_DEG_PER_S, 8.0, PLACES[0]};
  const FlightResult r = Fly(f);
  Check(f, r, RowName(f));
}

TEST_F(FlightEnvelope, TableOfSpeedsTurnsRatesLegsAndPlaces) {
  const double speedsKt[] = {90, 120, 180, 250, 300, 350};
  const double turnsDeg[] = {30, 90, 120, 150, 170};
  const double ratesDegPerS[] = {STANDARD_TURN_DEG_PER_S, STANDARD_TURN_DEG_PER_S / 2.0};
  // Each place with two of the leg lengths, each length at two places: every
  // speed, turn, side and rate is flown with every place and every length.
  const struct { const Place& place; double legsNm[2]; } placeLegs[] = {
      {PLACES[0], {0.8, 8.0}}, {PLACES[1], {2.0, 40.0}}, {PLACES[2], {0.8, 40.0}}, {PLACES[3], {2.0, 8.0}}};
  std::string table = "speed   turn rate  leg      place         thr NM  worst xtk  overshoot  B-C end  final xtk\n";
  double worstXtk = 0.0, worstOvershoot = 0.0, worstFinal = 0.0, worstSettled = 0.0;
  int rows = 0, shortLegs = 0;
  for (const auto& pl : placeLegs)
    for (double legNm : pl.legsNm)
      for (double rate : ratesDegPerS)
        for (double speed : speedsKt)
          for (double turn : turnsDeg)
            for (double side : {1.0, -1.0}) {
              const Flight f = {speed, side * turn, rate, legNm, pl.place};
              const FlightResult r = Fly(f);
              const std::string row = RowName(f);
              Check(f, r, row);
              char line[160];
              std::snprintf(line, sizeof line, "%s %5.2f  %8.3f  %9.3f  %7.3f  %9.3f%s\n", row.c_str(),
                            r.thresholdNm, r.worstXtkNm, r.overshootNm, r.legEndXtkNm, r.finalXtkNm,
                            legNm < r.thresholdNm ? "  leg below the threshold" : "");
              table += line;
              worstXtk = std::fmax(worstXtk, r.worstXtkNm);
              worstOvershoot = std::fmax(worstOvershoot, r.overshootNm);
              worstFinal = std::fmax(worstFinal, r.finalXtkNm);
              if (legNm >= SETTLING_LEG_NM) worstSettled = std::fmax(worstSettled, r.legEndXtkNm);
              ++rows;
              if (legNm < r.thresholdNm) ++shortLegs;
              ResetEngine();
            }
  std::printf("%s", table.c_str());
  std::printf("%d rows (%d with B -> C shorter than the pass threshold): worst cross-track %.3f NM, "
              "worst overshoot %.3f NM, worst cross-track settled on a 40 NM leg %.3f NM and on the "
              "final leg %.3f NM\n",
              rows, shortLegs, worstXtk, worstOvershoot, worstSettled, worstFinal);
  EXPECT_EQ(rows, 4 * 2 * 2 * 6 * 5 * 2);
}

}  // namespace
