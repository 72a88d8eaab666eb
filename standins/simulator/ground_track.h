// The stand-in simulator's ground-track log: once a model second the
// aircraft's position, heading, track, the heading bug and the module's
// published steering values go to NAME.csv with the leg being steered;
// at the end NAME.png plots the flown track over FPL 0 of "fpls.dat".
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct TrackWaypoint {
  std::string ident;
  double latDeg;
  double lonDeg;
};

struct TrackRow {
  double modelTimeS;
  double latDeg;
  double lonDeg;
  double trueHeadingDeg;
  double trueTrackDeg;
  double groundSpeedKt;
  double headingBugDeg;    // as the aircraft last received it
  int got;                 // GPS_N1_GOT
  double lbuM;             // GPS_N1_LBU, metres right of course
  double lbuDifKt;         // GPS_N1_LBU_DIF
  double puDeltaDeg;       // GPS_N1_PU_DELTA
  double desiredTrackDeg;  // magnetic track less PU_DELTA
  std::string steeredLeg;  // "FROM-TO", "direct to TO", "to TO"; "" without a leg or when none fits
};

struct GroundTrackState {
  bool active = false;
  std::string name;                 // NAME.csv and NAME.png
  std::string folder;               // the run's output folder, "" for the current one
  std::FILE* csv = nullptr;
  std::vector<TrackWaypoint> plan;  // FPL 0 when the log started
  std::vector<TrackRow> rows;
  double nextSampleS = 0;           // model time of the next row
  size_t markRow = 0;               // first row of GroundTrackMax
  std::string seenLeg;              // the leg a NAV page last named (or the plan leg fitted since)
};
extern GroundTrackState groundTrack;

// The waypoints of a plan section of a "fpls.dat": identifiers and positions.
std::vector<TrackWaypoint> ReadPlanWaypoints(const std::string& fplsPath, int plan);

// Starts NAME.csv in the folder with FPL 0 of the data folder's fpls.dat.
bool StartGroundTrack(const std::string& folder, const std::string& name);
// A row when a model second has passed; nothing while no log runs.
void SampleGroundTrack();
// Closes the log and draws NAME.png; true when nothing was running.
bool StopGroundTrack();
// Rows from now on count for GroundTrackMax.
void MarkGroundTrack();
// The largest magnitude of a column ("lbu", "pu_delta", "bug") since the mark.
bool GroundTrackMax(const std::string& column, double* out);

// The plot of a log: legs, waypoint names, the flown line, the heading bug's
// changes, and below the bug and the cross-track against time.
bool WriteTrackPlot(const std::string& path, const std::vector<TrackWaypoint>& plan,
                    const std::vector<TrackRow>& rows);
