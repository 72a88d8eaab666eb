// Scenery libraries: sectioned files spread over local areas, a cabinet area
// with the VORs in the older format, the library list and the variation file.
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "tools/scenery_writer/scenery_files.h"
#include "tools/scenery_writer/world_tables.h"

namespace SceneryWriter {
namespace {

// Accepts 2 to 5 characters, each an uppercase letter or a digit, with no leading '0': "OM16"
// passes, while "X" and "0AB" do not.
bool KeptIdent(const std::string& ident) {
  if (ident.size() < 2 || ident.size() > 5 || ident[0] == '0') return false;
  for (char c : ident)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// A VOR goes into the older format when its frequency is a channel of it.
bool OnLegacyChannel(const Navaid& v) {
  // 108.00 to 117.95 MHz in 50 kHz steps, type 4 excluded; the short-circuit means the unsigned
  // subtraction only runs on frequencies of at least 108 MHz.
  return v.type != 4 && v.freqHz >= 108000000u && v.freqHz <= 117950000u && (v.freqHz - 108000000u) % 50000u == 0;
}

LegacyVor LegacyOf(const Navaid& v) {
  LegacyVor l;
  // 116800000 Hz gives channel (116800000 − 108000000) / 50000 = 176.
  l.channel = static_cast<int>((v.freqHz - 108000000u) / 50000u);
  // By type: 1 gives 25, 2 gives 40, and any other type 130.
  l.rangeClass = v.type == 1 ? 25 : v.type == 2 ? 40 : 130;
  l.dme = v.dme;
  l.latDeg = v.latDeg;
  l.lonDeg = v.lonDeg;
  l.ident = v.ident;
  // Only the first name is kept, cut to 24 characters; a VOR with no names gets an empty name.
  l.name = v.names.empty() ? "" : v.names[0].substr(0, 24);
  return l;
}

struct PlannedFile {
  std::string name;              // file name in its area's Scenery folder
  SceneryTables tables;
};

// Splits items into files of per records, named prefix plus a four-digit index: 5 airports at 2
// per file make ap0000.bgl (0, 1), ap0001.bgl (2, 3) and ap0002.bgl (4); no items make no file.
template <typename T, typename Add>
void Chunk(const std::vector<T>& items, size_t per, const std::string& prefix, std::vector<PlannedFile>* files, Add add) {
  for (size_t at = 0; at < items.size(); at += per) {
    PlannedFile f;
    char name[32];
    std::snprintf(name, sizeof name, "%s%04zu.bgl", prefix.c_str(), at / per);
    f.name = name;
    for (size_t i = at; i < items.size() && i < at + per; ++i) add(f.tables, items[i]);
    files->push_back(f);
  }
}

double ZeroVariation(int, int) { return 0.0; }

std::vector<int16_t> magdecValues;  // the variation file copied into the library; set by CopyMagdec
// Reads the cell at lon * 181 + lat + 90 and scales the 16-bit value to degrees: lon 1, lat 0
// reads entry 271, and a stored 16384 gives 90.0; only valid once WriteMagdec has filled
// magdecValues.
double CopiedVariation(int lon, int lat) {
  return magdecValues[static_cast<size_t>(lon) * 181 + static_cast<size_t>(lat + 90)] * 360.0 / 65536.0;
}

// Copies the variation file at source, or writes zero variation when no source
// is named; a named source that cannot be read is an error.
bool WriteMagdec(const std::string& root, const std::string& source, std::string* error) {
  MakeFolders(root + "/Scenery/Base/Scenery");
  double (*values)(int, int) = ZeroVariation;
  if (!source.empty()) {
    std::ifstream in(source, std::ios::binary);
    Bytes raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing or unreadable file reads as empty and fails here too; the file must hold at least
    // 136 + 2 × 360 × 181 = 130456 bytes.
    if (raw.size() < 136 + 2 * 360 * 181) {
      *error = "no variation file at " + source;
      return false;
    }
    magdecValues.resize(360 * 181);
    for (size_t i = 0; i < magdecValues.size(); ++i)
      magdecValues[i] = static_cast<int16_t>(raw[136 + 2 * i] | (raw[137 + 2 * i] << 8));
    values = CopiedVariation;
  }
  if (!WriteFile(root + "/Scenery/Base/Scenery/magdec.bgl", MagdecFile(values))) {
    *error = "cannot write magdec.bgl";
    return false;
  }
  return true;
}

}  // namespace

bool MakeFolders(const std::string& path) {
  // Calls mkdir on each prefix that ends at a '/', then on the whole path, ignoring its failures;
  // starting at 1 skips the empty prefix of an absolute path, and stat decides the answer.
  for (size_t at = 1; at <= path.size(); ++at)
    if (at == path.size() || path[at] == '/') mkdir(path.substr(0, at).c_str(), 0755);
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeCabinet(const std::string& cabinet, const std::string& folder,
                 const std::vector<std::string>& members, std::string* error) {
  // argv points into the strings of args, so args must outlive the exec; members are paths
  // relative to folder.
  std::vector<std::string> args{"gcab", "--create", "--zip", cabinet};
  args.insert(args.end(), members.begin(), members.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // The child moves into folder so that gcab stores members by those relative paths; if chdir or
    // exec fails, it exits with 127, which the parent counts as failure.
    if (chdir(folder.c_str()) == 0) execvp("gcab", argv.data());
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *error = "gcab failed for " + cabinet;
    return false;
  }
  return true;
}

bool WriteLibrary(const World& w, const std::string& root, const LibraryPlan& plan,
                  const std::string& magdecSource, LibraryCounts* counts, std::string* error) {
  // A plan of 0 or fewer records per file still gets 1.
  const size_t per = plan.recordsPerFile > 0 ? plan.recordsPerFile : 1;
  std::vector<PlannedFile> files;
  std::vector<LegacyVor> legacy;
  std::vector<Navaid> sectionedVors;
  for (const Navaid& v : w.vors) {
    // VORs on a legacy channel go only into the older file; the others are chunked into sectioned
    // files.
    if (OnLegacyChannel(v)) legacy.push_back(LegacyOf(v));
    else sectionedVors.push_back(v);
  }
  // The planning order puts the last file, the one packed into the cabinet, in the last kind that
  // has records: fixes if there are any.
  Chunk(w.airports, per, "ap", &files, [](SceneryTables& t, const Airport& a) { t.airports.push_back(a); });
  Chunk(sectionedVors, per, "vr", &files, [](SceneryTables& t, const Navaid& v) { t.vors.push_back(v); });
  Chunk(w.ndbs, per, "nd", &files, [](SceneryTables& t, const Navaid& n) { t.ndbs.push_back(n); });
  Chunk(w.markers, per, "mk", &files, [](SceneryTables& t, const Marker& m) { t.markers.push_back(m); });
  Chunk(w.fixes, per, "fx", &files, [](SceneryTables& t, const Fix& f) { t.fixes.push_back(f); });

  *counts = LibraryCounts{};
  counts->apt = static_cast<long>(w.airports.size());
  counts->ndb = static_cast<long>(w.ndbs.size());
  // vor counts every VOR, legacy ones included, less each type-4 entry whose airport has under 2
  // characters, which is counted in leftOut instead.
  counts->vor = static_cast<long>(w.vors.size());
  for (const Navaid& v : w.vors)
    if (v.type == 4 && v.airport.size() < 2) ++counts->leftOut, --counts->vor;
  for (const Marker& m : w.markers) KeptIdent(m.ident) ? ++counts->wpt : ++counts->leftOut;
  for (const Fix& f : w.fixes) {
    if (!KeptIdent(f.ident)) ++counts->leftOut;
    else if (f.type == 2) ++counts->sup;
    else ++counts->wpt;
  }

  // At least one local area, numbered, titled and layered from 1.
  const int areas = plan.localAreas > 0 ? plan.localAreas : 1;
  std::vector<Area> list;
  for (int a = 0; a < areas; ++a) {
    Area area;
    area.number = a + 1;
    area.title = "Navigation " + std::to_string(a + 1);
    area.local = "Scenery\\NAV" + std::to_string(a + 1);
    area.layer = a + 1;
    list.push_back(area);
    MakeFolders(root + "/Scenery/NAV" + std::to_string(a + 1) + "/Scenery");
  }
  // The last file of sectioned scenery travels in the cabinet with the older VOR file.
  const std::string stage = root + "/DISC/STAGE";
  MakeFolders(stage + "/SCENERY");
  std::vector<std::string> members;
  for (size_t i = 0; i < files.size(); ++i) {
    const Bytes bytes = SectionedFile(files[i].tables);
    const bool inCabinet = i + 1 == files.size();
    // Files go round-robin over the areas by index: with 3 areas and 5 files, files 0 to 3 land in
    // NAV1, NAV2, NAV3 and NAV1, and file 4 goes to the cabinet; with no files, the cabinet holds
    // only vorold.bgl.
    const std::string path = inCabinet ? stage + "/SCENERY/" + files[i].name
                                       : root + "/Scenery/NAV" + std::to_string(i % areas + 1) + "/Scenery/" + files[i].name;
    if (!WriteFile(path, bytes)) {
      *error = "cannot write " + path;
      return false;
    }
    if (inCabinet) members.push_back("SCENERY/" + files[i].name);
  }
  if (!WriteFile(stage + "/SCENERY/vorold.bgl", LegacyNavaidFile(legacy))) {
    *error = "cannot write the older VOR file";
    return false;
  }
  members.push_back("SCENERY/vorold.bgl");
  MakeFolders(root + "/DISC/SCENERY");
  if (!MakeCabinet(root + "/DISC/SCENERY/NAVAIDS.CAB", stage, members, error)) return false;
  Area disc;
  // The disc area follows the local ones: with 3 local areas it is number 4 and layer 4.
  disc.number = areas + 1;
  disc.title = "Navigation disc";
  disc.remote = "[FS_DISC4]SCENERY\\NAVAIDS.CAB";
  disc.layer = areas + 1;
  list.push_back(disc);
  if (!WriteText(root + "/scenery.cfg", SceneryCfgText(list))) {
    *error = "cannot write scenery.cfg";
    return false;
  }
  // The variation file comes last, so if it fails, scenery.cfg and the cabinet are already
  // written.
  return WriteMagdec(root, magdecSource, error);
}

}  // namespace SceneryWriter
