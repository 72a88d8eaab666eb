// The small scenery library of the builder's tests: local, inactive and
// cabinet areas, duplicate files, files of other kinds and damaged cabinets.
#include <cstdio>

#include "tools/scenery_writer/fixture_library.h"
#include "tools/scenery_writer/scenery_files.h"
#include "tools/scenery_writer/world_tables.h"

namespace SceneryWriter {
namespace {

// Area A's tables: airport KAAA with one COM and two runways, and a VOR table holding a VOR,
// KAAA's ILS and a copy of that ILS.
SceneryTables AreaATables() {
  SceneryTables t;
  Airport a;
  a.ident = "KAAA";
  a.name = "Alpha Field";
  a.city = "Aville";
  a.country = "Testland";
  a.latDeg = 47.8125;
  a.lonDeg = -121.875;
  a.elevationM = -3.5;
  a.storedMagVarDeg = 350;
  Facility com;
  com.isRunway = false;
  com.com = Com{6, 118300000};
  Facility r1;
  r1.runway.surface = 4;
  r1.runway.primaryNumber = 16;
  r1.runway.secondaryNumber = 34;
  // Names the ILS built below, which carries airport KAAA.
  r1.runway.primaryIls = "IAAA";
  r1.runway.latDeg = 47.8125;
  r1.runway.lonDeg = -121.875;
  r1.runway.lengthM = 2000;
  r1.runway.widthM = 45;
  r1.runway.headingDeg = 160.5f;
  r1.runway.lighting = 5;
  r1.runway.pattern = 2;
  Facility r2;
  r2.runway.surface = 1;
  r2.runway.primaryNumber = 9;
  r2.runway.primaryDesignator = 1;
  r2.runway.secondaryNumber = 27;
  r2.runway.secondaryDesignator = 2;
  r2.runway.latDeg = 47.8125;
  r2.runway.lonDeg = -121.875;
  r2.runway.lengthM = 800;
  r2.runway.widthM = 20;
  r2.runway.headingDeg = 90.25f;
  a.facilities = {com, r1, r2};
  t.airports.push_back(a);

  Navaid vor;
  vor.type = 2;
  vor.ident = "AAA";
  vor.region = "K1";
  vor.latDeg = 46.40625;
  vor.lonDeg = -120.0;
  vor.elevationM = 12.5;
  vor.freqHz = 116800000;
  vor.dme = true;
  vor.storedMagVarDeg = 10;
  vor.names = {"Alpha"};
  Navaid ils;
  ils.type = 4;
  ils.ident = "IAAA";
  ils.region = "K1";
  ils.airport = "KAAA";
  ils.latDeg = 47.8125;
  ils.lonDeg = -121.875;
  ils.freqHz = 110300000;
  ils.storedMagVarDeg = 340;
  Navaid orphan = ils;  // an ILS without its airport
  orphan.ident = "IBAD";
  orphan.airport = "";
  t.vors = {vor, ils, orphan};
  return t;
}

// Area B's tables: one NDB, three fixes and one marker.
SceneryTables AreaBTables() {
  SceneryTables t;
  Navaid ndb;
  ndb.type = 2;
  ndb.ident = "AB";
  ndb.region = "K1";
  ndb.airport = "KAAA";
  ndb.latDeg = 47.8125;
  ndb.lonDeg = -120.0;
  ndb.freqHz = 350000;
  ndb.names = {"Br[av]o=X"};
  t.ndbs.push_back(ndb);
  Fix alpha;
  alpha.ident = "ALPHA";
  alpha.routes = 2;
  alpha.region = "K1";
  alpha.latDeg = 46.40625;
  alpha.lonDeg = -120.0;
  Fix sup;
  // Type 2, the code that WriteLibrary counts as supplementary; this fix also names KAAA as its
  // airport.
  sup.type = 2;
  sup.ident = "SUPPY";
  sup.region = "K1";
  sup.airport = "KAAA";
  sup.latDeg = 46.40625;
  sup.lonDeg = -121.875;
  Fix single;
  // A one-character identifier with every other field left at its default; KeptIdent in the
  // library writer rejects identifiers under two characters.
  single.ident = "X";
  t.fixes = {alpha, sup, single};
  Marker om;
  om.type = 2;
  om.ident = "OM16";
  om.region = "K1";
  om.latDeg = 47.109375;
  om.lonDeg = -121.875;
  t.markers.push_back(om);
  return t;
}

// Records in the older navaid format: channels 0 and 1, one of them in the southern and eastern
// hemispheres, and one of another kind.
std::vector<LegacyVor> OldVors() {
  LegacyVor old;
  old.channel = 0;
  old.rangeClass = 40;
  old.dme = true;
  old.latDeg = 45.0;
  old.lonDeg = -90.0;
  old.ident = "OLD";
  old.name = "Old Station";
  LegacyVor south;
  south.channel = 1;
  south.rangeClass = 20;
  south.latDeg = -33.75;
  south.lonDeg = 151.25;
  south.ident = "SY";
  south.name = "Sydney";
  LegacyVor other = south;  // a record of another kind writes nothing
  other.kind = 5;
  other.ident = "NOT";
  return {old, south, other};
}

// Wraps WriteFile so that a failure leaves the path in *error; the WriteText calls below do not go
// through it.
bool Write(const std::string& path, const Bytes& b, std::string* error) {
  if (WriteFile(path, b)) return true;
  *error = "cannot write " + path;
  return false;
}

}  // namespace

bool WriteFixtureLibrary(const std::string& root, std::string* error) {
  // MakeFolders' results are not checked; a missing folder shows up as a failed write below.
  MakeFolders(root + "/Scenery/FixA/Scenery");
  MakeFolders(root + "/Scenery/FixB/Scenery");
  MakeFolders(root + "/DISC/CABS");
  MakeFolders(root + "/ZELTAR");
  // Built once and written twice, as a1.bgl and a1copy.bgl, giving two files with the same bytes.
  const Bytes a = SectionedFile(AreaATables());
  SceneryTables wTables;
  Fix cabFix;
  cabFix.ident = "CABFX";
  cabFix.region = "K1";
  cabFix.latDeg = 47.109375;
  cabFix.lonDeg = -120.0;
  wTables.fixes.push_back(cabFix);
  // Names a cabinet may hold but that are no plain file name.
  SceneryTables evilTables;
  Fix evil = cabFix;
  evil.ident = "EVILX";
  evilTables.fixes.push_back(evil);
  // The staging folder holds the files packed into NAV.CAB and stays on disk after the cabinet is
  // made.
  const std::string stage = root + "/DISC/STAGE";
  MakeFolders(stage + "/SCENERY");
  // The first failing write ends the chain.
  if (!Write(root + "/Scenery/FixA/Scenery/a1.bgl", a, error) ||
      !Write(root + "/Scenery/FixA/Scenery/a1copy.bgl", a, error) ||
      !Write(root + "/Scenery/FixA/Scenery/old.bgl", LegacyNavaidFile(OldVors()), error) ||
      !WriteText(root + "/Scenery/FixA/Scenery/notes.bgl", "not a scenery file\n") ||
      !Write(root + "/Scenery/FixB/Scenery/n1.bgl", SectionedFile(AreaBTables()), error) ||
      !Write(stage + "/SCENERY/OLD.BGL", LegacyNavaidFile(OldVors()), error) ||
      !Write(stage + "/SCENERY/W1.BGL", SectionedFile(wTables), error) ||
      !WriteText(stage + "/SCENERY/README.TXT", "scenery disc\n") ||
      !Write(stage + "/SCENERY/nul.bgl", SectionedFile(evilTables), error) ||
      !Write(stage + "/SCENERY/sp ace.bgl", SectionedFile(evilTables), error))
    return false;
  // NAV.CAB takes five stage members, README.TXT and the two odd names among them; WHOLE.CAB takes
  // only a1.bgl from area A's folder and exists only to be cut down below.
  if (!MakeCabinet(root + "/DISC/CABS/NAV.CAB", stage,
                   {"SCENERY/OLD.BGL", "SCENERY/README.TXT", "SCENERY/nul.bgl", "SCENERY/sp ace.bgl",
                    "SCENERY/W1.BGL"}, error) ||
      !MakeCabinet(root + "/DISC/CABS/WHOLE.CAB", root + "/Scenery/FixA/Scenery", {"a1.bgl"}, error))
    return false;
  // A damaged cabinet: the first 60 bytes of a good one.
  Bytes whole;
  {
    // Reads WHOLE.CAB back a byte at a time into whole.
    FILE* f = std::fopen((root + "/DISC/CABS/WHOLE.CAB").c_str(), "rb");
    if (!f) return false;
    int c;
    while ((c = std::fgetc(f)) != EOF) whole.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
  }
  // A cabinet shorter than 60 bytes would be kept whole.
  whole.resize(whole.size() > 60 ? 60 : whole.size());
  if (!Write(root + "/DISC/CABS/BROKEN.CAB", whole, error)) return false;
  // With WHOLE.CAB removed, BROKEN.CAB is the only cut-down copy, and no area names WHOLE.CAB.
  std::remove((root + "/DISC/CABS/WHOLE.CAB").c_str());

  std::vector<Area> areas;
  areas.push_back(Area{0, "Alpha", "Scenery\\FixA", "", true, 1});
  // Bravo is the only area with false in the fifth field, and it names both a local folder and
  // NAV.CAB.
  areas.push_back(Area{1, "Bravo", "Scenery\\FixB", "[FS_DISC4]CABS\\NAV.CAB", false, 2});
  areas.push_back(Area{2, "Disc", "", "[FS_DISC4]CABS\\NAV.CAB", true, 3});
  // A remote path without the [FS_DISC4] prefix, naming no file that is written here.
  areas.push_back(Area{3, "Elsewhere", "", "NODISC\\X.CAB", true, 4});
  areas.push_back(Area{4, "Broken", "", "[FS_DISC4]CABS\\BROKEN.CAB", true, 5});
  // MISSING.CAB is never written.
  areas.push_back(Area{5, "Missing", "", "[FS_DISC4]CABS\\MISSING.CAB", true, 6});
  // No Scenery\Empty folder is made.
  areas.push_back(Area{6, "Empty", "Scenery\\Empty", "", true, 7});
  // Numbered 999, far past the others, and sharing area A's folder.
  areas.push_back(Area{999, "Beyond", "Scenery\\FixA", "", true, 8});
  return WriteText(root + "/scenery.cfg", SceneryCfgText(areas));
}

}  // namespace SceneryWriter
