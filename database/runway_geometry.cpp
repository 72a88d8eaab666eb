// The runways' ends and local frame, completed from their centres on first use.
#include "database/runway_geometry.h"

#include "engine/great_circle.h"

namespace {

double ReciprocalDeg(double headingDeg) { return FoldBearingDeg(headingDeg + 180.0); }
double Largest(double a, double b) { return a > b ? a : b; }
double Magnitude(double v) { return v < 0.0 ? -v : v; }

// Ends and frame of one runway whose ends both hold its centre.
void CompleteRunway(const AirportRecord& airport, RunwayRecord* runway) {
  const double centreLat = runway->endALat, centreLon = runway->endALon;
  const double halfKm = runway->lengthM / 1000.0f * 0.5f;
  DestinationPoint(centreLat, centreLon, halfKm, runway->headingDeg, &runway->endBLat,
                   &runway->endBLon);
  DestinationPoint(centreLat, centreLon, halfKm, ReciprocalDeg(runway->headingDeg),
                   &runway->endALat, &runway->endALon);
  LocalLine(runway->endALat, runway->endALon, runway->endBLat, runway->endBLon, airport.head.lat,
            airport.head.lon, &runway->line, 0.0, 0.0);
}

}  // namespace

void HoldRunwayCentre(double centreLat, double centreLon, RunwayRecord* runway) {
  runway->endALat = runway->endBLat = centreLat;
  runway->endALon = runway->endBLon = centreLon;
}

void CompleteRunwayGeometry(const AirportRecord* airport) {
  if (!airport || airport->diagramSpan != RUNWAY_GEOMETRY_PENDING) return;
  // The records are the database heap's blocks, never const objects: the
  // geometry is kept in them as a cache of their centres.
  AirportRecord& a = const_cast<AirportRecord&>(*airport);
  double largest = 0.0;
  for (int32_t i = 0; a.runways && i < a.runwayCount; ++i) {
    RunwayRecord& runway = a.runways[i];
    CompleteRunway(a, &runway);
    const LineXY& l = runway.line;
    largest = Largest(largest, Largest(Largest(Magnitude(l.x1), Magnitude(l.x2)),
                                       Largest(Magnitude(l.y1), Magnitude(l.y2))));
  }
  a.diagramSpan = 2.0 * largest;
}
