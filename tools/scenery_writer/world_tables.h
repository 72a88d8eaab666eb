// The reference data's CSV tables read into scenery tables, and scenery
// libraries written from them over areas, files and a cabinet.
#pragma once

#include <string>
#include <vector>

#include "tools/scenery_writer/scenery_tables.h"

namespace SceneryWriter {

// The whole reference data as one set of tables; WriteLibrary spreads it over
// files of its own and leaves the per-file options (name parts, subsection
// size) unused.
using World = SceneryTables;

// Reads airports.csv, runways.csv, frequencies.csv, navaids.csv and fixes.csv of a folder.
bool ReadWorld(const std::string& folder, World* world, std::string* error);

struct LibraryPlan {
  int localAreas = 3;            // areas of sectioned files below the root
  size_t recordsPerFile = 200;   // records of one kind in one scenery file
};

// Records put in per database file, and those the conversion leaves out.
struct LibraryCounts {
  long ndb = 0, vor = 0, apt = 0, wpt = 0, sup = 0;
  long leftOut = 0;              // markers and fixes without a usable ident, ILS without airport
};

// Writes root/scenery.cfg, the areas' scenery files, root/DISC/SCENERY/NAVAIDS.CAB
// (the VORs in the older format and one file of fixes) and the variation file.
bool WriteLibrary(const World& world, const std::string& root, const LibraryPlan& plan,
                  const std::string& magdecSource, LibraryCounts* counts, std::string* error);

// Packs files (paths relative to folder) into a cabinet with gcab.
bool MakeCabinet(const std::string& cabinet, const std::string& folder,
                 const std::vector<std::string>& members, std::string* error);

// Makes path and the folders above it (host path, '/' separators); false
// unless path is a folder afterwards.
bool MakeFolders(const std::string& path);

}  // namespace SceneryWriter
