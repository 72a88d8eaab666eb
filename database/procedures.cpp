// Reading the SID and STAR files: procedure names, runways and points of an
// airport into its name lists and the point tables.
#include "database/procedures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "database/db_format.h"
#include "database/fixed_number.h"
#include "database/runway_geometry.h"
#include "shell/settings_text.h"

// Shared by every load: SetProcedureSource fills it, and each FileReader and list call reads its
// store, heap and folder at call time.
ProcedureFileState procedureFiles;
// One SID table and one STAR table, shared by all airports; each points load sets its count to
// zero first, so the tables only ever hold the last load.
ProcedurePointTables procedurePoints;

namespace {

// Used as an index into KIND_SECTIONS, so the values must stay 0 and 1 in the order of its rows.
enum ProcedureKind : int { PROC_SID = 0, PROC_STAR = 1, PROC_KIND_COUNT };

// Section names of each kind: the count section and the numbered sections.
struct KindSections {
  const char* countSection;     // "%s_SIDS"
  const char* numberedSection;  // "%s_SID_%03d"
};
// With ident "KJFK", STAR section 7 is "KJFK_STAR_007" and the STAR count section is "KJFK_STARS".
constexpr KindSections KIND_SECTIONS[] = {
    {"%s_SIDS", "%s_SID_%03d"},
    {"%s_STARS", "%s_STAR_%03d"},
};
static_assert(sizeof KIND_SECTIONS / sizeof KIND_SECTIONS[0] == PROC_KIND_COUNT,
              "one row of section names per procedure kind");

constexpr size_t SECTION_BYTES = 32;   // ident of 5, "_STAR_", the number and the NUL
constexpr int32_t FIRST_LIST_ROOM = 8;
// Keys beyond this are never read, so a points load adds at most PROCEDURE_POINT_ROOM entries and
// cannot run past either table.
constexpr int POINT_KEY_LIMIT = PROCEDURE_POINT_ROOM;   // Point00..Point39

bool IsAbsent(const char* text) { return std::strcmp(text, PROCEDURE_ABSENT_TEXT) == 0; }

bool IsLetterOrDigit(char c) {
  // ASCII only; a path needs its first two ident characters to pass this test.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// One read of the airport's file; "NULL" without a store or a path.
struct FileReader {
  char path[PROCEDURE_PATH_BYTES];
  bool hasPath;
  const char* ident;

  void Read(const char* section, const char* key, char* out) const {
    // The out buffer is set to the absent text first, so a missing store or path reads the same as
    // a missing key.
    CopyText(out, PROCEDURE_TEXT_BYTES, PROCEDURE_ABSENT_TEXT);
    if (!hasPath || !procedureFiles.store.read) return;
    procedureFiles.store.read(path, section, key, out, PROCEDURE_TEXT_BYTES);
    // Forces a terminator in case the store fills the whole buffer.
    out[PROCEDURE_TEXT_BYTES - 1] = '\0';
  }
  void ReadNumbered(ProcedureKind kind, int i, const char* key, char* out) const {
    char section[SECTION_BYTES];
    std::snprintf(section, sizeof section, KIND_SECTIONS[kind].numberedSection, ident, i);
    Read(section, key, out);
  }
  // Count of the kind's count section, 0 when absent, negative or no number,
  // held to the sections there can be.
  int SectionCount(ProcedureKind kind) const {
    char section[SECTION_BYTES];
    std::snprintf(section, sizeof section, KIND_SECTIONS[kind].countSection, ident);
    char text[PROCEDURE_TEXT_BYTES];
    Read(section, "Count", text);
    int count = 0;
    // Text that ParseSettingValue rejects counts as no sections, as does a negative count.
    if (!ParseSettingValue(text, &count) || count < 0) return 0;
    return count > PROCEDURE_SECTION_LIMIT ? PROCEDURE_SECTION_LIMIT : count;
  }
};

FileReader ReaderFor(const AirportRecord* airport) {
  FileReader r = {};
  r.ident = airport->head.ident;
  // hasPath false leaves every Read of this reader answering the absent text.
  r.hasPath = ProcedureFilePath(procedureFiles.folder, airport->head.ident, r.path, sizeof r.path);
  return r;
}

// Lists on the heap.
NameList* NewList() {
  // The block is not zeroed here; callers rely on EmptyList and Grow to set its fields.
  if (!procedureFiles.heap.alloc) return nullptr;
  return static_cast<NameList*>(procedureFiles.heap.alloc(sizeof(NameList)));
}

void EmptyList(NameList* list, const DbAllocator& heap) {
  if (!list) return;
  // Only the names are freed; the array and its capacity stay for the next fill.
  for (int32_t i = 0; i < list->count; ++i)
    if (heap.free) heap.free(list->names[i]);
  list->count = 0;
}

void FreeList(NameList*& list, const DbAllocator& heap) {
  // Without a free function nothing is released, but the airport's pointer is still cleared.
  if (list && heap.free) {
    EmptyList(list, heap);
    heap.free(list->names);
    heap.free(list);
  }
  list = nullptr;
}

bool Grow(NameList* list) {
  const DbAllocator& heap = procedureFiles.heap;
  // Capacity goes 0, 8, 16, 32 and so on; ArrayBytes refuses a size whose byte count overflows,
  // and the list is then left as it was.
  const int32_t room = list->capacity ? list->capacity * 2 : FIRST_LIST_ROOM;
  size_t bytes = 0;
  if (!ArrayBytes(static_cast<size_t>(room), sizeof(char*), &bytes)) return false;
  char** names = static_cast<char**>(heap.alloc(bytes));
  if (!names) return false;
  // Only the filled pointers are copied; the slots after count stay unset until AddName fills
  // them.
  if (list->count) std::memcpy(names, list->names, sizeof(char*) * static_cast<size_t>(list->count));
  heap.free(list->names);
  list->names = names;
  list->capacity = room;
  return true;
}

// A failed grow or copy drops the name silently and leaves count unchanged. LoadPoints detects
// this by comparing counts before and after.
void AddName(NameList* list, const char* text) {
  if (!list || !procedureFiles.heap.alloc) return;
  if (list->count == list->capacity && !Grow(list)) return;
  const size_t bytes = std::strlen(text) + 1;
  char* copy = static_cast<char*>(procedureFiles.heap.alloc(bytes));
  if (!copy) return;
  std::memcpy(copy, text, bytes);
  list->names[list->count++] = copy;
}

bool ListHolds(const NameList* list, const char* text) {
  for (int32_t i = 0; list && i < list->count; ++i)
    if (std::strcmp(list->names[i], text) == 0) return true;
  return false;
}

int CompareBytes(const void* a, const void* b) {
  // qsort passes pointers to the char* entries, hence the extra indirection. Ordering is by strcmp
  // bytes, so "RW09" sorts before "RW27", and uppercase letters sort before lowercase ones.
  return std::strcmp(*static_cast<char* const*>(a), *static_cast<char* const*>(b));
}

void SortList(NameList* list) {
  if (list && list->count > 1)
    std::qsort(list->names, static_cast<size_t>(list->count), sizeof(char*), CompareBytes);
}

NameList*& ListOf(AirportRecord* airport, ProcedureKind kind) {
  // A reference, so that FreshList can store a newly made list into the airport record.
  return kind == PROC_SID ? airport->sidNames : airport->starNames;
}

// The list of the kind, made when missing, emptied.
NameList* FreshList(AirportRecord* airport, ProcedureKind kind) {
  NameList*& list = ListOf(airport, kind);
  if (!list) list = NewList();
  // The list is emptied even when it already existed, so every load replaces the previous contents
  // rather than adding to them.
  EmptyList(list, procedureFiles.heap);
  return list;
}

void FillNames(AirportRecord* airport, ProcedureKind kind) {
  // Uses the list as it stands; LoadProcedureNames has just made both lists.
  NameList* list = ListOf(airport, kind);
  const FileReader file = ReaderFor(airport);
  const int count = file.SectionCount(kind);
  char id[PROCEDURE_TEXT_BYTES];
  for (int i = 0; i < count; ++i) {
    file.ReadNumbered(kind, i, "Id", id);
    // The same Id in several sections, one per runway, gives a single name.
    if (!IsAbsent(id) && !ListHolds(list, id)) AddName(list, id);
  }
  SortList(list);
}

// The first section from `from` below count whose Id is name, with its RNW in
// rnw (PROCEDURE_TEXT_BYTES); -1 when none is left.
int NextSectionOf(const FileReader& file, ProcedureKind kind, int count, const char* name, int from,
                  char* rnw) {
  char id[PROCEDURE_TEXT_BYTES];
  for (int i = from; i < count; ++i) {
    file.ReadNumbered(kind, i, "Id", id);
    // Sections whose Id is absent are passed over, as are Ids that differ from name.
    if (IsAbsent(id) || std::strcmp(id, name) != 0) continue;
    file.ReadNumbered(kind, i, "RNW", rnw);
    return i;
  }
  return -1;
}

void LoadRunways(AirportRecord* airport, ProcedureKind kind, const char* name) {
  // Emptied before the name check, so a null name leaves an empty list rather than the previous
  // one.
  NameList* list = FreshList(airport, kind);
  if (!name) return;
  const FileReader file = ReaderFor(airport);
  const int count = file.SectionCount(kind);
  // Two bytes more than rnw, for the "RW" prefix: a 259-character RNW still fits with its
  // terminator.
  char rnw[PROCEDURE_TEXT_BYTES], entry[PROCEDURE_TEXT_BYTES + 2];
  for (int i = NextSectionOf(file, kind, count, name, 0, rnw); i >= 0;
       i = NextSectionOf(file, kind, count, name, i + 1, rnw)) {
    std::snprintf(entry, sizeof entry, "RW%s", rnw);
    AddName(list, entry);
  }
  SortList(list);
}

// The degrees of an item that is wholly a number inside [-limit, limit].
bool DegreesItem(const char* value, const char* key, double limit, double* out) {
  char text[DB_VALUE_BYTES];
  // Unlike the Name= field, a degrees field counts only when it is FIELD_SET.
  if (ParseBracketField(value, key, FIELD_TEXT, text, sizeof text, '[', ']') != FIELD_SET)
    return false;
  const char* start = text;
  while (*start == ' ' || *start == '\t') ++start;
  size_t length = std::strlen(start);
  while (length > 0 && (start[length - 1] == ' ' || start[length - 1] == '\t')) --length;
  double v = 0.0;
  // ParseDecimal gets the trimmed length, so " 45.5 " is parsed as "45.5"; 91 is refused for Lat=
  // (limit 90) but accepted for Lon= (limit 180).
  if (!ParseDecimal(start, length, &v) || v < -limit || v > limit) return false;
  *out = v;
  return true;
}

// One point value: a name (cut to an ident), latitude and longitude; false
// (out reset) when one of them is missing or off the globe.
bool ParsePointValue(const char* value, PointRecord* out) {
  *out = PointRecord{};
  PointRecord p = {};
  // Any Name= result except FIELD_ABSENT is taken, provided the ident it leaves is not empty.
  const bool ok = ParseBracketField(value, "Name=", FIELD_TEXT, p.ident, sizeof p.ident, '[',
                                    ']') != FIELD_ABSENT &&
                  p.ident[0] != '\0' && DegreesItem(value, "Lat=", 90.0, &p.lat) &&
                  DegreesItem(value, "Lon=", 180.0, &p.lon);
  if (ok) *out = p;
  return ok;
}

// The first section of the named procedure for the runway; -1 when none.
int FindSection(const FileReader& file, ProcedureKind kind, const char* name, const char* runway,
                char* rnw) {
  const int count = file.SectionCount(kind);
  for (int i = NextSectionOf(file, kind, count, name, 0, rnw); i >= 0;
       i = NextSectionOf(file, kind, count, name, i + 1, rnw))
    if (std::strcmp(rnw, runway) == 0) return i;
  return -1;
}

// Fills the list and the table from the section's points, list and table in
// step: a point that cannot be read is left out of both. Answers the section's RNW.
bool LoadPoints(AirportRecord* airport, ProcedureKind kind, const char* name, const char* runway,
                PointRecord* table, int32_t* filled, char* rnw) {
  *filled = 0;
  NameList* list = FreshList(airport, kind);
  // The list is already emptied at this point, so a null name or runway, or a section that is not
  // found, leaves an empty list and zero points.
  if (!name || !runway) return false;
  const FileReader file = ReaderFor(airport);
  const int section = FindSection(file, kind, name, runway, rnw);
  if (section < 0) return false;
  char key[16], value[PROCEDURE_TEXT_BYTES];
  for (int n = 0; n < POINT_KEY_LIMIT; ++n) {
    std::snprintf(key, sizeof key, "Point%02d", n);
    file.ReadNumbered(kind, section, key, value);
    // Point keys are read in order from Point00, and the first absent key ends the section; a
    // point that cannot be read is skipped without ending it.
    if (IsAbsent(value)) break;
    PointRecord point;
    if (!ParsePointValue(value, &point)) continue;
    const int32_t before = NameCount(list);
    AddName(list, point.ident);
    if (NameCount(list) == before) continue;   // no room for the name: the point stays out too
    // Only points whose name entered the list reach the table, so entry n of the table matches
    // name n of the list.
    table[(*filled)++] = point;
  }
  return true;
}

// One runway end as the point "RW09L" when its designator ("9L") is the one
// asked for; false (out untouched) otherwise.
bool RunwayEndNamed(uint8_t number, uint8_t side, double lat, double lon, const char* designator,
                    PointRecord* out) {
  char text[16];
  // A side text of "L" gives "9L" for number 9. The designator is unpadded, but the ident is
  // padded: "RW09L".
  std::snprintf(text, sizeof text, "%d%s", number, RunwaySideText(side));
  if (std::strcmp(text, designator) != 0) return false;
  // out is written only on a match, so a failed test leaves it as the caller set it.
  std::snprintf(out->ident, sizeof out->ident, "RW%02d%s", number, RunwaySideText(side));
  out->lat = lat;
  out->lon = lon;
  return true;
}

}  // namespace

void SetProcedureSource(const ProcedureStore& store, const DbAllocator& heap, const char* folder) {
  procedureFiles.store = store;
  procedureFiles.heap = heap;
  // The folder is copied, so the caller's buffer need not live on.
  CopyText(procedureFiles.folder, sizeof procedureFiles.folder, folder);
}

bool ProcedureFilePath(const char* folder, const char* ident, char* out, size_t outBytes) {
  if (!out || outBytes == 0) return false;
  out[0] = '\0';
  if (!folder || folder[0] == '\0' || !ident || !IsLetterOrDigit(ident[0]) ||
      !IsLetterOrDigit(ident[1]))
    return false;
  const size_t length = std::strlen(folder);
  // A folder "C:\Data" gains a backslash, while "C:\Data\" is used as it is; either way ident
  // "KJFK" ends in "SID_STAR\ZLT_sid_star_KJ.dat".
  const char* separator = folder[length - 1] == '\\' ? "" : "\\";
  const int n = std::snprintf(out, outBytes, "%s%s%s\\%s_%c%c.dat", folder, separator,
                              PROCEDURE_FOLDER_NAME, PROCEDURE_FILE_STEM, ident[0], ident[1]);
  // snprintf returns the full length it wanted, so a value at or above outBytes means the path was
  // cut, and the cut path is cleared.
  if (n > 0 && static_cast<size_t>(n) < outBytes) return true;
  out[0] = '\0';
  return false;
}

void LoadProcedureNames(AirportRecord* airport) {
  // Returns early only when both lists exist; if only one exists, both are freed and made again.
  if (!airport || (airport->sidNames && airport->starNames)) return;
  FreeProcedureLists(airport, procedureFiles.heap);
  airport->sidNames = NewList();
  airport->starNames = NewList();
  FillNames(airport, PROC_SID);
  FillNames(airport, PROC_STAR);
}

void LoadSidRunways(AirportRecord* airport, const char* name) {
  if (airport) LoadRunways(airport, PROC_SID, name);
}

void LoadStarRunways(AirportRecord* airport, const char* name) {
  if (airport) LoadRunways(airport, PROC_STAR, name);
}

void LoadSidPoints(AirportRecord* airport, const char* name, const char* runway) {
  procedurePoints.sidCount = 0;
  if (!airport) return;
  char rnw[PROCEDURE_TEXT_BYTES];
  // rnw is only needed by STAR loads; the SID table gets no runway end.
  LoadPoints(airport, PROC_SID, name, runway, procedurePoints.sid, &procedurePoints.sidCount, rnw);
}

void LoadStarPoints(AirportRecord* airport, const char* name, const char* runway) {
  procedurePoints.starCount = 0;
  if (!airport) return;
  char rnw[PROCEDURE_TEXT_BYTES];
  if (!LoadPoints(airport, PROC_STAR, name, runway, procedurePoints.star,
                  &procedurePoints.starCount, rnw))
    return;
  PointRecord end = {};
  // The section's RNW, say "27", becomes the point "RW27" once RunwayEndPoint finds it among the
  // airport's runways.
  const bool hasEnd = RunwayEndPoint(&end, rnw, airport) == 1;
  // With 40 points already in the table, the runway end is left out.
  if (hasEnd && procedurePoints.starCount < PROCEDURE_POINT_ROOM)
    procedurePoints.star[procedurePoints.starCount++] = end;
}

const PointRecord* SidPoint(int n) {
  // Entries past the table's count keep whatever an earlier load left there, or zeros.
  return n >= 0 && n < PROCEDURE_POINT_ROOM ? &procedurePoints.sid[n] : nullptr;
}

const PointRecord* StarPoint(int n) {
  return n >= 0 && n < PROCEDURE_POINT_ROOM ? &procedurePoints.star[n] : nullptr;
}

int RunwayEndPoint(PointRecord* out, const char* designator, const AirportRecord* airport) {
  if (!out || !designator || !airport || !airport->runways) return 0;
  // Until this runs, both ends of each runway hold its centre, so it must come before the ends are
  // read.
  CompleteRunwayGeometry(airport);
  for (int32_t i = 0; i < airport->runwayCount; ++i) {
    const RunwayRecord& r = airport->runways[i];
    // Runways are searched in order; a primary designator maps to end A and a secondary one to end
    // B, and the first match wins.
    if (RunwayEndNamed(r.primaryNumber, r.primarySide, r.endALat, r.endALon, designator, out) ||
        RunwayEndNamed(r.secondaryNumber, r.secondarySide, r.endBLat, r.endBLon, designator, out))
      return 1;
  }
  return 0;
}

void ResetProcedures(AirportRecord* airport) {
  if (!airport) return;
  // Freeing first defeats LoadProcedureNames' early return, so both lists are read from the file
  // again.
  FreeProcedureLists(airport, procedureFiles.heap);
  LoadProcedureNames(airport);
}

void FreeProcedureLists(AirportRecord* airport, const DbAllocator& heap) {
  if (!airport) return;
  FreeList(airport->sidNames, heap);
  FreeList(airport->starNames, heap);
}

int32_t NameCount(const NameList* list) { return list ? list->count : 0; }

const char* NameAt(const NameList* list, int index) {
  return list && index >= 0 && index < list->count ? list->names[index] : nullptr;
}
