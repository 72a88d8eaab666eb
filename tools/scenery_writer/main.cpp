// scenery_writer: writes scenery libraries from tables.
//   scenery_writer library CSV_FOLDER ROOT AREAS RECORDS_PER_FILE [MAGDEC]
//   scenery_writer fixtures ROOT
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/scenery_writer/fixture_library.h"
#include "tools/scenery_writer/world_tables.h"

namespace {

// Returns 2 when there are too few arguments so that main prints the usage. Returns 1 after
// printing the message that ReadWorld, MakeFolders or WriteLibrary left in error.
int Library(int argc, char** argv) {
  if (argc < 6) return 2;
  SceneryWriter::World world;
  std::string error;
  if (!SceneryWriter::ReadWorld(argv[2], &world, &error)) {
    std::fprintf(stderr, "scenery_writer: %s\n", error.c_str());
    return 1;
  }
  SceneryWriter::LibraryPlan plan;
  // Text that is not a number reads as 0 through atoi and atol.
  plan.localAreas = std::atoi(argv[4]);
  plan.recordsPerFile = static_cast<size_t>(std::atol(argv[5]));
  SceneryWriter::LibraryCounts c;
  if (!SceneryWriter::MakeFolders(argv[3]) ||
      !SceneryWriter::WriteLibrary(world, argv[3], plan, argc > 6 ? argv[6] : "", &c, &error)) {
    std::fprintf(stderr, "scenery_writer: %s\n", error.c_str());
    return 1;
  }
  // The counts in c are filled in by WriteLibrary.
  std::printf("records put in, less those left out: NDB %ld VOR %ld APT %ld WPT %ld SUP %ld (left out %ld)\n",
              c.ndb, c.vor, c.apt, c.wpt, c.sup, c.leftOut);
  return 0;
}

int Fixtures(int argc, char** argv) {
  // Follows the same convention as Library: 2 for too few arguments, 1 after a reported failure.
  if (argc < 3) return 2;
  std::string error;
  if (!SceneryWriter::MakeFolders(argv[2]) || !SceneryWriter::WriteFixtureLibrary(argv[2], &error)) {
    std::fprintf(stderr, "scenery_writer: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  // rc stays 2 for a missing or unknown command. A command that returns 2 for too few arguments
  // also leads to the usage text.
  int rc = 2;
  if (command == "library") rc = Library(argc, argv);
  if (command == "fixtures") rc = Fixtures(argc, argv);
  if (rc == 2)
    std::fprintf(stderr,
                 "usage: scenery_writer library CSV_FOLDER ROOT AREAS RECORDS_PER_FILE [MAGDEC]\n"
                 "       scenery_writer fixtures ROOT\n");
  return rc;
}
