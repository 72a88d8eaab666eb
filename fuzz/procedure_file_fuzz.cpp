// A SID_STAR procedure file of one airport read from any text: the names,
// each procedure's runways and each runway's points, within the tables'
// room, everything returned to the heap afterwards.
#include <cstring>

#include "fuzz/profile_text.h"

namespace {

constexpr int NAMES_TRIED = 4;     // procedures and runways of each followed
constexpr const char* FOLDER = "C:\\data\\";

RunwayRecord runways[2];
AirportRecord airport;
char path[PROCEDURE_PATH_BYTES];

void CheckList(const NameList* list) {
  const int32_t n = NameCount(list);
  FUZZ_ASSERT(n >= 0);
  for (int32_t i = 0; i < n; ++i) {
    const char* name = NameAt(list, i);
    FUZZ_ASSERT(name != nullptr && std::strlen(name) < PROCEDURE_TEXT_BYTES + 2);
  }
  FUZZ_ASSERT(NameAt(list, n) == nullptr);
}

// Each procedure of a kind: its runways, then each runway's points.
void FollowKind(bool sid) {
  NameList*& names = sid ? airport.sidNames : airport.starNames;
  // The list is refilled by each load: the procedure names are taken first.
  const int32_t procedures = NameCount(names) < NAMES_TRIED ? NameCount(names) : NAMES_TRIED;
  char procedureNames[NAMES_TRIED][PROCEDURE_TEXT_BYTES];
  for (int32_t p = 0; p < procedures; ++p)
    CopyText(procedureNames[p], sizeof procedureNames[p], NameAt(names, p));
  for (int32_t p = 0; p < procedures; ++p) {
    const char* name = procedureNames[p];
    if (sid) LoadSidRunways(&airport, name); else LoadStarRunways(&airport, name);
    CheckList(names);
    const int32_t rws = NameCount(names) < NAMES_TRIED ? NameCount(names) : NAMES_TRIED;
    char runwayNames[NAMES_TRIED][PROCEDURE_TEXT_BYTES + 2];
    for (int32_t r = 0; r < rws; ++r) CopyText(runwayNames[r], sizeof runwayNames[r], NameAt(names, r));
    for (int32_t r = 0; r < rws; ++r) {
      const char* runway = std::strncmp(runwayNames[r], "RW", 2) == 0 ? runwayNames[r] + 2 : runwayNames[r];
      if (sid) LoadSidPoints(&airport, name, runway); else LoadStarPoints(&airport, name, runway);
      CheckList(names);
      const int32_t filled = sid ? procedurePoints.sidCount : procedurePoints.starCount;
      FUZZ_ASSERT(filled >= 0 && filled <= PROCEDURE_POINT_ROOM);
      for (int32_t i = 0; i < filled; ++i) {
        const PointRecord* point = sid ? SidPoint(i) : StarPoint(i);
        FUZZ_ASSERT(point && point->lat >= -90.0 && point->lat <= 90.0);
        FUZZ_ASSERT(point->lon >= -180.0 && point->lon <= 180.0);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetProcedureSource(ProcedureStore{ReadMemoryProfile}, FUZZ_HEAP, FOLDER);
  airport = ProcedureFixtureAirport(runways);
  ProcedureFilePath(FOLDER, airport.head.ident, path, sizeof path);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetProfileText(path, data, size);
  procedurePoints = ProcedurePointTables{};
  LoadProcedureNames(&airport);
  CheckList(airport.sidNames);
  CheckList(airport.starNames);
  FollowKind(true);
  ResetProcedures(&airport);
  FollowKind(false);
  FreeProcedureLists(&airport, FUZZ_HEAP);
  FUZZ_ASSERT(airport.sidNames == nullptr && airport.starNames == nullptr);
  MemoryFiles().paths.clear();
  return 0;
}
