// The defaults of the database's calls into the engine and the pages.
#include "database/database_links.h"

#include <cmath>

namespace {

void NoPosition(double* lat, double* lon) { *lat = *lon = std::nan(""); }
double NoVariation() { return 0.0; }
void NotTold(const WaypointRecord*) {}
int NoMinimumRunwayFt() { return 0; }

}  // namespace

constexpr DatabaseToEngine DEFAULT_DATABASE_TO_ENGINE = {NoPosition, NoVariation, NotTold};
constexpr DatabaseToPages DEFAULT_DATABASE_TO_PAGES = {NoMinimumRunwayFt, NotTold};

DatabaseToEngine databaseToEngine = DEFAULT_DATABASE_TO_ENGINE;
DatabaseToPages databaseToPages = DEFAULT_DATABASE_TO_PAGES;
