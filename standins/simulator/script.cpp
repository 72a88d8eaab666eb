// The stand-in simulator's script commands, one a line ("#" starts a comment):
//   wait MS                          frames for MS real milliseconds
//   press CONTROL [left|right|wheelup|wheeldown] [N]   the control's handler, by name, N times:
//       power dim bright rknob-left rknob-right lknob-left lknob-right ent dto
//       rcrsr pull clr lcrsr msg ap close
//   click X Y [event]                the first rectangle in list order under the point
//   menu TEXT                        picks the client library's menu item
//   aircraft KEY VALUE...            lat lon alt hdg tas onground baro
//   wind FROM KT | magvar DEG (instead of the variation file's at the position) | apflags T103 T848 T106 | aphold on|off | timescale X
//   cnf SECTION KEY VALUE            writes ZELTAR\zeltar.cnf
//   rename FROM TO                   renames a file of the simulator folder
//   clock YYYY-MM-DD HH:MM:SS        the UTC date and time now; it runs on with the model
//   clock back|ahead SECONDS         the clock set back or forward
//   gpsplan IDENT LAT LON...         publishes the simulator's own flight plan ("FS2002 GPS DATA")
//   gpsplan none | guards W64 W72 | count N | nopointer   no plan, or words of the block overwritten
//   hold GS TRACK | hold off         the aircraft stays put reporting that ground speed and true track
//   write PATH TEXT                  a file of the simulator folder (\n in quotes ends a line)
//   fpl N IDENT...                   section FPL.N of ZELTAR\fpls.dat, each waypoint as the
//                                    database files in ZELTAR\ hold it (type by file, exact position),
//                                    or users.dat (type 4)
//   track start NAME | track mark | track stop
//                                    NAME.csv of the ground track each model second, NAME.png at the end
//   mark                             key-event counts, the log and the track's rows start again
//   shot NAME                        NAME.png of the panel and NAME.txt of the screen shown
//   calibrate NAME                   the text grid from the separator lines of shot NAME
//                                    (two pages), for the shot conditions after it
//   dump | rebuild | unload | load    unload: the gauge killed, the module de-initialised and freed;
//                                    load: loaded again from gauges\ and its gauge built
//   end                              the process ends at once, as when killed (run-script --then)
//   failfast                         from here the script ends at its first failure or error
//   when CONDITION do COMMAND...     the command, only when the condition holds now
//   stream CONTROL EVENT TOTAL PER_FRAME   TOTAL presses, PER_FRAME of them in each frame
//   resources mark | sample LABEL | report NAME
//                                    the process's handles, the module's GDI objects and memory:
//                                    growth conditions count from the mark; report writes the
//                                    samples as NAME.txt and plots them into NAME.png
//   expect CONDITION                 a failure names its line
//   until CONDITION timeout MS       frames until it holds
// Conditions: var NAME OP VALUE [tol T]; registered NAME; unregistered NAME;
//   keyevent ID count OP N; keyevent ID last VALUE; msgbox count N;
//   msgbox contains TEXT; window visible|hidden; lamp 0|1; knob 0|1;
//   aircraft hdg|bug|lat|lon|magvar OP VALUE [tol T]; screen black; screen contains TEXT;
//   screen row R col C TEXT; screen shown row R col C TEXT [LOOKS];
//   screen same row R col C row R2 col C2 cells N [tol T] (the shown screen's cells alike,
//   or angles within T degrees);
//   screen separators none|two|full; file PATH contains TEXT; file PATH count TEXT OP N;
//   file PATH absent; log contains TEXT; unload ms OP VALUE (the last de-initialisation);
//   resources handles|gdi|processgdi|private|commit|workingset OP VALUE (growth since the mark);
//   log order TEXT...; track max lbu|pu_delta|bug OP VALUE (the largest magnitude since the
//   track's mark); track leg TEXT (the last row's steered leg); not CONDITION; shot NAME cell COL ROW DX DY lit|dark [near R]: the pixel
//   DX, DY from the corner of cell COL, ROW in NAME.png has the text colour (within R
//   pixels) or not, on the calibrated grid; painting (a frame painted since it last held);
//   grid (no frame drew off the 7 x 23 cells); vars finite; stored wellformed (the data
//   folder's stored files as their formats have them, no copy left beside)
//   (OP: == != < > <= >=)
#include "standins/simulator/script.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "standins/simulator/ground_track.h"
#include "standins/simulator/host_log.h"
#include "standins/simulator/module_host.h"
#include "standins/simulator/panel_host.h"
#include "standins/simulator/process_resources.h"
#include "standins/simulator/variation.h"
#include "standins/simulator/walk_checks.h"
#include "standins/screenshot/png_reader.h"
#include "standins/screenshot/shot_grid.h"
#include "testing/gps_plan.h"

namespace {

using Words = std::vector<std::string>;

// Mouse-rectangle list positions by control name, as the panel shows them.
const std::map<std::string, int> CONTROL_POSITIONS = {
    {"power", 1},  {"dim", 2},   {"bright", 3}, {"rknob-left", 4}, {"rknob-right", 5}, {"lknob-left", 6},
    {"lknob-right", 7}, {"ent", 8}, {"dto", 9}, {"rcrsr", 10}, {"pull", 11}, {"clr", 12},
    {"lcrsr", 13}, {"msg", 14}, {"ap", 15},   {"close", 16},
};

const std::map<std::string, uint32_t> MOUSE_EVENTS = {
    {"left", MOUSE_LEFT_SINGLE}, {"right", MOUSE_RIGHT_SINGLE},
    {"wheelup", MOUSE_WHEEL_UP}, {"wheeldown", MOUSE_WHEEL_DOWN},
};

const std::map<std::string, int> SEPARATOR_KINDS = {
    {"none", SEPARATORS_NONE}, {"two", SEPARATORS_TWO_PAGES}, {"full", SEPARATORS_FULL_WIDTH}};

struct LineError {
  std::string text;
};

[[noreturn]] void Fail(const std::string& text) { throw LineError{text}; }

double Number(const Words& words, size_t index) {
  if (index >= words.size()) Fail("missing number");
  char* end = nullptr;
  const std::string& word = words[index];
  double value = std::strtod(word.c_str(), &end);
  if (word.compare(0, 2, "0x") == 0) value = static_cast<double>(std::strtoul(word.c_str(), &end, 16));
  if (end == word.c_str() || *end != '\0') Fail("not a number: " + word);
  return value;
}

const std::string& Word(const Words& words, size_t index) {
  if (index >= words.size()) Fail("missing argument");
  return words[index];
}

uint32_t MouseEvent(const Words& words, size_t index) {
  if (index >= words.size()) return MOUSE_LEFT_SINGLE;
  auto found = MOUSE_EVENTS.find(words[index]);
  if (found == MOUSE_EVENTS.end()) Fail("unknown mouse event " + words[index]);
  return found->second;
}

bool Compare(double actual, const std::string& op, double expected, double tolerance) {
  if (op == "==") return std::fabs(actual - expected) <= tolerance;
  if (op == "!=") return std::fabs(actual - expected) > tolerance;
  if (op == "<") return actual < expected;
  if (op == ">") return actual > expected;
  if (op == ">=") return actual >= expected;
  if (op == "<=") return actual <= expected;
  Fail("unknown comparison " + op);
}

double Tolerance(const Words& words, size_t index) {
  if (index < words.size() && words[index] == "tol") return Number(words, index + 1);
  return 1e-9;
}

// "row R col C TEXT [LOOKS]" on the screen as shown, flashing cells included.
bool ShownCellsMatch(const Words& w, size_t at, std::string* seen) {
  if (Word(w, at) != "row" || Word(w, at + 2) != "col") Fail("screen shown row R col C TEXT [LOOKS]");
  int row = static_cast<int>(Number(w, at + 1));
  int column = static_cast<int>(Number(w, at + 3));
  const std::string& wanted = Word(w, at + 4);
  bool withLooks = at + 5 < w.size();
  const std::string looks = withLooks ? w[at + 5] : "";
  if (withLooks && looks.size() != wanted.size()) Fail("looks and text differ in length");
  if (row < 0 || row >= READ_ROWS || column < 0 || column + wanted.size() > READ_COLUMNS)
    Fail("text outside the screen");
  ReadScreen shown = ShownScreen();
  *seen = "\n" + ScreenReader::Dump(shown);
  if (!shown.painted) return false;
  if (std::string(shown.text[row]).compare(column, wanted.size(), wanted) != 0) return false;
  return !withLooks || std::string(shown.looks[row]).compare(column, looks.size(), looks) == 0;
}

// "row R col C row R2 col C2 cells N [tol T]": two places of the screen as
// shown read the same N characters (a figure on one page and the same on the
// other), or with a tolerance, angles in whole degrees at most T apart.
bool SameCellsShown(const Words& w, size_t at, std::string* seen) {
  if (Word(w, at) != "row" || Word(w, at + 2) != "col" || Word(w, at + 4) != "row" || Word(w, at + 6) != "col" ||
      Word(w, at + 8) != "cells")
    Fail("screen same row R col C row R2 col C2 cells N [tol T]");
  const int rows[2] = {static_cast<int>(Number(w, at + 1)), static_cast<int>(Number(w, at + 5))};
  const int columns[2] = {static_cast<int>(Number(w, at + 3)), static_cast<int>(Number(w, at + 7))};
  const int cells = static_cast<int>(Number(w, at + 9));
  for (int i = 0; i < 2; ++i)
    if (rows[i] < 0 || rows[i] >= READ_ROWS || columns[i] < 0 || cells < 1 || columns[i] + cells > READ_COLUMNS)
      Fail("text outside the screen");
  ReadScreen shown = ShownScreen();
  *seen = "\n" + ScreenReader::Dump(shown);
  if (!shown.painted) return false;
  const std::string first(&shown.text[rows[0]][columns[0]], cells), second(&shown.text[rows[1]][columns[1]], cells);
  if (Word(w, at + 10) != "tol") return first == second;
  // With a tolerance, two angles in whole degrees: alike within it, across north too.
  char* end1 = nullptr;
  char* end2 = nullptr;
  const long a = std::strtol(first.c_str(), &end1, 10), b = std::strtol(second.c_str(), &end2, 10);
  if (end1 == first.c_str() || end2 == second.c_str()) return false;
  const long apart = std::labs(a - b) % 360;
  return std::min(apart, 360 - apart) <= static_cast<long>(Number(w, at + 11));
}

// The conditions of expect and until, one function each: true when it holds,
// with what was seen. at is the position of the condition's name.
bool VarHolds(const Words& w, size_t at, std::string* seen) {
  double value = 0;
  if (!ReadNamedVar(Word(w, at + 1), &value)) {
    *seen = "not registered";
    return false;
  }
  char text[64];
  snprintf(text, sizeof text, "%g", value);
  *seen = text;
  return Compare(value, Word(w, at + 2), Number(w, at + 3), Tolerance(w, at + 4));
}

bool RegisteredHolds(const Words& w, size_t at, std::string* seen) {
  bool registered = IsNamedVarRegistered(Word(w, at + 1));
  *seen = registered ? "registered" : "not registered";
  return registered == (Word(w, at) == "registered");
}

bool KeyEventHolds(const Words& w, size_t at, std::string* seen) {
  KeyEventCount events = KeyEventsSinceMark(static_cast<uint32_t>(Number(w, at + 1)));
  char text[64];
  snprintf(text, sizeof text, "count %d last %u", events.count, events.last);
  *seen = text;
  const std::string& what = Word(w, at + 2);
  if (what == "count") return Compare(events.count, Word(w, at + 3), Number(w, at + 4), 0);
  if (what == "last") return events.count > 0 && Compare(events.last, "==", Number(w, at + 3), Tolerance(w, at + 4));
  Fail("keyevent takes count or last");
}

bool MessageBoxHolds(const Words& w, size_t at, std::string* seen) {
  const std::string& what = Word(w, at + 1);
  *seen = std::to_string(moduleHost.messageBoxes) + " box(es): " + moduleHost.messageBoxTexts;
  if (what == "count") return moduleHost.messageBoxes == static_cast<int>(Number(w, at + 2));
  if (what == "contains") return moduleHost.messageBoxTexts.find(Word(w, at + 2)) != std::string::npos;
  Fail("msgbox takes count or contains");
}

bool WindowHolds(const Words& w, size_t at, std::string* seen) {
  bool visible = panelHost.panelVisible.load() != 0;
  *seen = visible ? "visible" : "hidden";
  return visible == (Word(w, at + 1) == "visible");
}

// lamp and knob: the picture the icon shows.
bool PictureHolds(const Words& w, size_t at, std::string* seen) {
  int picture = Word(w, at) == "lamp" ? panelHost.lampPicture.load() : panelHost.knobPicture.load();
  *seen = std::to_string(picture);
  return picture == static_cast<int>(Number(w, at + 1));
}

bool AircraftHolds(const Words& w, size_t at, std::string* seen) {
  const std::string& field = Word(w, at + 1);
  double value = 0;
  if (field == "hdg") value = panelHost.aircraft.trueHeadingDeg;
  else if (field == "bug") value = panelHost.aircraft.headingBugDeg;
  else if (field == "lat") value = panelHost.aircraft.latDeg;
  else if (field == "lon") value = panelHost.aircraft.lonDeg;
  else if (field == "magvar") value = panelHost.aircraft.magVarDeg;
  else Fail("unknown aircraft field " + field);
  char text[64];
  snprintf(text, sizeof text, "%s %g", field.c_str(), value);
  *seen = text;
  return Compare(value, Word(w, at + 2), Number(w, at + 3), Tolerance(w, at + 4));
}

bool ScreenHolds(const Words& w, size_t at, std::string* seen) {
  const ReadScreen& screen = moduleHost.screen;
  *seen = "\n" + ScreenReader::Dump(screen);
  const std::string& what = Word(w, at + 1);
  if (what == "black") return screen.painted && screen.black;
  if (what == "contains") {
    const std::string& wanted = Word(w, at + 2);
    for (const ReadScreen* s : {&moduleHost.screen, &moduleHost.previousScreen})
      for (int row = 0; row < READ_ROWS; ++row)
        if (s->painted && std::string(s->text[row]).find(wanted) != std::string::npos) return true;
    return false;
  }
  if (what == "row") {
    int row = static_cast<int>(Number(w, at + 2));
    if (Word(w, at + 3) != "col") Fail("screen row N col C TEXT");
    int column = static_cast<int>(Number(w, at + 4));
    const std::string& wanted = Word(w, at + 5);
    if (row < 0 || row >= READ_ROWS || column < 0 || column + wanted.size() > READ_COLUMNS)
      Fail("text outside the screen");
    return screen.painted && std::string(screen.text[row]).compare(column, wanted.size(), wanted) == 0;
  }
  if (what == "shown") return ShownCellsMatch(w, at + 2, seen);
  if (what == "same") return SameCellsShown(w, at + 2, seen);
  if (what == "separators") {
    auto found = SEPARATOR_KINDS.find(Word(w, at + 2));
    if (found == SEPARATOR_KINDS.end()) Fail("screen separators none, two or full");
    return screen.painted && screen.separators == found->second;
  }
  Fail("screen takes black, contains, row, shown, same or separators");
}

}  // namespace

// The file is read with every sharing allowed: the module replaces its files
// by moving a written copy over them, which an open handle without delete
// sharing would make fail.
bool ReadSharedFile(const std::string& path, std::string* content) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) content->append(buffer, got);
  CloseHandle(file);
  return true;
}

namespace {

// file PATH contains TEXT | file PATH count TEXT OP N | file PATH absent (no file or folder)
bool FileHolds(const Words& w, size_t at, std::string* seen) {
  const std::string& what = Word(w, at + 2);
  if (what == "absent") {
    const bool there = GetFileAttributesA(Word(w, at + 1).c_str()) != INVALID_FILE_ATTRIBUTES;
    *seen = there ? "it is there" : "nothing there";
    return !there;
  }
  std::string content;
  const bool file = ReadSharedFile(Word(w, at + 1), &content);
  if (what == "count") {
    const std::string& text = Word(w, at + 3);
    if (text.empty()) Fail("file count needs a text");
    int count = 0;
    for (size_t found = content.find(text); found != std::string::npos; found = content.find(text, found + text.size()))
      ++count;
    *seen = file ? std::to_string(count) + " time(s)" : "no such file";
    return file && Compare(count, Word(w, at + 4), Number(w, at + 5), 0);
  }
  if (what != "contains") Fail("file takes contains, count or absent");
  *seen = file ? std::to_string(content.size()) + " bytes without the text" : "no such file";
  return content.find(Word(w, at + 3)) != std::string::npos;
}

// resources FIELD OP VALUE: the growth since "resources mark".
bool ResourcesHolds(const Words& w, size_t at, std::string* seen) {
  const std::string& field = Word(w, at + 1);
  const ResourceSample now = SampleResources("now");
  double value = 0, before = 0;
  if (!ResourceField(now, field, &value) || !ResourceField(resourceWatch.mark, field, &before))
    Fail("resources takes handles, gdi, processgdi, private, commit or workingset");
  char text[96];
  snprintf(text, sizeof text, "%s %g, %+g since the mark", field.c_str(), value, value - before);
  *seen = text;
  return Compare(value - before, Word(w, at + 2), Number(w, at + 3), 0);
}

// unload ms OP VALUE: how long the last module de-initialisation took.
bool UnloadHolds(const Words& w, size_t at, std::string* seen) {
  if (Word(w, at + 1) != "ms") Fail("unload ms OP VALUE");
  if (moduleHost.lastDeinitMs < 0) {
    *seen = "no unload yet";
    return false;
  }
  *seen = std::to_string(moduleHost.lastDeinitMs) + " ms";
  return Compare(moduleHost.lastDeinitMs, Word(w, at + 2), Number(w, at + 3), 0);
}

bool LogHolds(const Words& w, size_t at, std::string* seen) {
  const std::string& what = Word(w, at + 1);
  if (what == "contains") {
    *seen = "not in the log since the mark";
    return LogContainsSinceMark(Word(w, at + 2));
  }
  if (what != "order") Fail("log takes contains or order");
  std::vector<std::string> texts(w.begin() + at + 2, w.end());
  if (texts.empty()) Fail("log order needs texts");
  int matched = LogOrderSinceMark(texts);
  *seen = matched == static_cast<int>(texts.size()) ? "all" : "no \"" + texts[matched] + "\" after the ones before";
  return matched == static_cast<int>(texts.size());
}

// The shots of this run and the text grid found in one of them.
struct ShotReading {
  std::string folder;       // where the shots are written
  ShotGrid grid;            // from the last calibrate
  bool calibrated = false;
};
ShotReading shotReading;

std::string ShotPath(const std::string& name) {
  return shotReading.folder.empty() ? name + ".png" : shotReading.folder + "\\" + name + ".png";
}

void Calibrate(const std::string& name) {
  Png::Picture picture;
  if (!Png::Read(ShotPath(name), &picture)) Fail("cannot read shot " + name);
  if (!Shot::FindGrid(picture, &shotReading.grid)) Fail("no separator lines in shot " + name);
  shotReading.calibrated = true;
  const ShotGrid& g = shotReading.grid;
  Log("calibrated on %s: column 0 at x %d, row 0 at y %d, cell %d px, pitch %d px, text %06X", name.c_str(), g.left,
      g.top, g.cellPx, g.pitchPx, g.text);
}

// "shot NAME cell COL ROW DX DY lit|dark [near R]" in the shot as written.
bool ShotHolds(const Words& w, size_t at, std::string* seen) {
  if (Word(w, at + 2) != "cell") Fail("shot NAME cell COL ROW DX DY lit|dark [near R]");
  if (!shotReading.calibrated) Fail("shot conditions need a calibrate first");
  const std::string& look = Word(w, at + 7);
  if (look != "lit" && look != "dark") Fail("shot takes lit or dark");
  int radius = at + 8 < w.size() && w[at + 8] == "near" ? static_cast<int>(Number(w, at + 9)) : 0;
  Png::Picture picture;
  if (!Png::Read(ShotPath(Word(w, at + 1)), &picture)) Fail("cannot read shot " + w[at + 1]);
  const ShotGrid& g = shotReading.grid;
  int x = Shot::XOf(g, static_cast<int>(Number(w, at + 3)), static_cast<int>(Number(w, at + 5)));
  int y = Shot::YOf(g, static_cast<int>(Number(w, at + 4)), static_cast<int>(Number(w, at + 6)));
  bool lit = Shot::LitNear(picture, g, x, y, radius);
  char text[96];
  snprintf(text, sizeof text, "pixel %d,%d %06X, %s within %d", x, y, Shot::PixelAt(picture, x, y),
           lit ? "lit" : "dark", radius);
  *seen = text;
  return lit == (look == "lit");
}

bool Holds(const Words& w, size_t at, std::string* seen);

bool NotHolds(const Words& w, size_t at, std::string* seen) { return !Holds(w, at + 1, seen); }

// track max COLUMN OP VALUE: the largest magnitude since the track's mark;
// track leg TEXT: the last row's steered leg.
bool TrackHolds(const Words& w, size_t at, std::string* seen) {
  if (Word(w, at + 1) == "leg") {
    if (groundTrack.rows.empty()) {
      *seen = "no track rows";
      return false;
    }
    *seen = "steered leg \"" + groundTrack.rows.back().steeredLeg + "\"";
    return groundTrack.rows.back().steeredLeg == Word(w, at + 2);
  }
  if (Word(w, at + 1) != "max") Fail("track takes max or leg");
  double most = 0;
  if (!GroundTrackMax(Word(w, at + 2), &most)) {
    *seen = "no track rows since the mark";
    return false;
  }
  char text[96];
  snprintf(text, sizeof text, "largest %s %g over %d rows", w[at + 2].c_str(), most,
           static_cast<int>(groundTrack.rows.size() - groundTrack.markRow));
  *seen = text;
  return Compare(most, Word(w, at + 3), Number(w, at + 4), Tolerance(w, at + 5));
}

using ConditionFn = bool (*)(const Words& w, size_t at, std::string* seen);

// The conditions by the name that starts them; a new condition is one row and one function.
const std::map<std::string, ConditionFn> CONDITIONS = {
    {"var", VarHolds},         {"registered", RegisteredHolds}, {"unregistered", RegisteredHolds},
    {"keyevent", KeyEventHolds}, {"msgbox", MessageBoxHolds},   {"window", WindowHolds},
    {"lamp", PictureHolds},    {"knob", PictureHolds},          {"aircraft", AircraftHolds},
    {"screen", ScreenHolds},   {"file", FileHolds},             {"log", LogHolds},
    {"shot", ShotHolds},        {"track", TrackHolds},     {"not", NotHolds},
    {"resources", ResourcesHolds}, {"unload", UnloadHolds},
    {"painting", PaintingHolds}, {"grid", GridHolds}, {"vars", VarsHold}, {"stored", StoredHolds},
};

// One condition of expect and until: true when it holds, with what was seen.
bool Holds(const Words& w, size_t at, std::string* seen) {
  const std::string& kind = Word(w, at);
  auto found = CONDITIONS.find(kind);
  if (found == CONDITIONS.end()) Fail("unknown condition " + kind);
  return found->second(w, at, seen);
}

void SetAircraft(const Words& w) {
  AircraftState& a = panelHost.aircraft;
  for (size_t i = 1; i < w.size(); i += 2) {
    const std::string& key = w[i];
    double value = Number(w, i + 1);
    if (key == "lat") a.latDeg = value;
    else if (key == "lon") a.lonDeg = value;
    else if (key == "alt") a.altitudeFt = value;
    else if (key == "hdg") a.trueHeadingDeg = value;
    else if (key == "tas") a.trueAirspeedKt = value;
    else if (key == "onground") a.onGround = static_cast<int>(value);
    else if (key == "baro") a.kohlsmanInHg = value;
    else Fail("unknown aircraft key " + key);
  }
}

void WriteSettingFile(const Words& w) {
  char folder[MAX_PATH];
  GetCurrentDirectoryA(sizeof folder, folder);
  std::string path = std::string(folder) + "\\ZELTAR\\zeltar.cnf";
  WritePrivateProfileStringA(Word(w, 1).c_str(), Word(w, 2).c_str(), Word(w, 3).c_str(), path.c_str());
  Log("zeltar.cnf [%s] %s=%s", w[1].c_str(), w[2].c_str(), w[3].c_str());
}

std::string SimFolderPath(const std::string& relative) {
  if (relative.empty() || relative.find("..") != std::string::npos || relative.find(':') != std::string::npos)
    Fail("a path inside the simulator folder: " + relative);
  char folder[MAX_PATH];
  GetCurrentDirectoryA(sizeof folder, folder);
  std::string path = std::string(folder) + "\\" + relative;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

void SetClock(const Words& w) {
  const std::string& what = Word(w, 1);
  if (what == "back" || what == "ahead") {
    const int64_t seconds = static_cast<int64_t>(Number(w, 2));
    MoveClock(panelHost.aircraft, what == "back" ? -seconds : seconds);
    Log("clock %s %lld s", what.c_str(), static_cast<long long>(seconds));
    return;
  }
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (sscanf(Word(w, 1).c_str(), "%d-%d-%d", &year, &month, &day) != 3 ||
      sscanf(Word(w, 2).c_str(), "%d:%d:%d", &hour, &minute, &second) != 3)
    Fail("clock YYYY-MM-DD HH:MM:SS");
  SetUtcNow(panelHost.aircraft, UtcSeconds(year, month, day, hour, minute, second));
  Log("clock %s %s UTC", w[1].c_str(), w[2].c_str());
}

void SetGpsPlan(const Words& w) {
  const std::string& what = Word(w, 1);
  if (what == "none") {
    WithdrawGpsPlan();
  } else if (what == "guards") {
    SetGpsPlanGuards(static_cast<uint32_t>(Number(w, 2)), static_cast<uint32_t>(Number(w, 3)));
  } else if (what == "count") {
    SetGpsPlanCount(static_cast<uint32_t>(Number(w, 2)));
  } else if (what == "nopointer") {
    ClearGpsPlanRecordPointer();
  } else {
    if ((w.size() - 1) % 3 != 0) Fail("gpsplan IDENT LAT LON...");
    std::vector<GpsPlanPoint> points;
    for (size_t i = 1; i < w.size(); i += 3) points.push_back({w[i], Number(w, i + 1), Number(w, i + 2)});
    PublishGpsPlan(points);
    Log("gpsplan: %u waypoints published", static_cast<unsigned>(points.size()));
    return;
  }
  Log("gpsplan %s", what.c_str());
}

void Hold(const Words& w) {
  AircraftState& a = panelHost.aircraft;
  if (Word(w, 1) == "off") {
    a.held = 0;
  } else {
    a.held = 1;
    a.heldGroundSpeedKt = Number(w, 1);
    a.heldTrackDeg = Number(w, 2);
  }
  Log("hold %s", a.held ? (w[1] + " kt, track " + w[2]).c_str() : "off");
}

void WriteFileCommand(const Words& w) {
  const std::string path = SimFolderPath(Word(w, 1));
  const std::string& text = Word(w, 2);
  FILE* file = fopen(path.c_str(), "wb");
  bool written = file && fwrite(text.data(), 1, text.size(), file) == text.size();
  if (file && fclose(file) != 0) written = false;
  if (!written) Fail("cannot write " + path);
  Log("wrote %s (%d bytes)", w[1].c_str(), static_cast<int>(text.size()));
}

// Section FPL.N from the database files: each waypoint's line as stored there;
// a user waypoint of users.dat goes in as the plans hold one, of type SUP.
void WritePlanCommand(const Words& w) {
  static const char* const FILES[] = {"NVD_NDB.DAT", "NVD_VOR.DAT", "NVD_APT.DAT", "NVD_WPT.DAT", "NVD_SUP.DAT",
                                      "users.dat"};
  constexpr int FILE_COUNT = sizeof FILES / sizeof FILES[0];
  constexpr int USER_FILE = FILE_COUNT - 1;
  constexpr int SUP_TYPE = 4;
  const int plan = static_cast<int>(Number(w, 1));
  char section[16];
  snprintf(section, sizeof section, "FPL.%d", plan);
  const std::string fpls = SimFolderPath("ZELTAR\\fpls.dat");
  int count = 0;
  for (size_t i = 2; i < w.size(); ++i) {
    bool found = false;
    for (int k = 0; k < FILE_COUNT && !found; ++k) {
      const int type = k == USER_FILE ? SUP_TYPE : k;
      std::ifstream file(SimFolderPath(std::string("ZELTAR\\") + FILES[k]));
      std::string line;
      while (!found && std::getline(file, line)) {
        if (line.find("ICAO_ID=[" + w[i] + "]") == std::string::npos) continue;
        auto item = [&](const char* key) {
          const size_t at = line.find(key);
          const size_t end = at == std::string::npos ? at : line.find(']', at);
          return at == std::string::npos || end == std::string::npos
                     ? std::string()
                     : line.substr(at + strlen(key), end - at - strlen(key));
        };
        const std::string value = "TYPE=[" + std::to_string(type) + "] ICAO_ID=[" + w[i] + "] Lat=[" +
                                  item("Lat=[") + "] Lon=[" + item("Lon=[") + "]";
        WritePrivateProfileStringA(section, ("Point." + std::to_string(count)).c_str(), value.c_str(), fpls.c_str());
        Log("fpls.dat [%s] Point.%d=%s", section, count, value.c_str());
        found = true;
      }
    }
    if (!found) Fail("no waypoint " + w[i] + " in the database files");
    ++count;
  }
  WritePrivateProfileStringA(section, "PointsCount", std::to_string(count).c_str(), fpls.c_str());
}

void TrackCommand(const Words& w, ScriptRun& run) {
  const std::string& what = Word(w, 1);
  if (what == "start") {
    if (!StartGroundTrack(run.outFolder, Word(w, 2))) Fail("cannot write " + w[2] + ".csv");
  } else if (what == "mark") {
    MarkGroundTrack();
  } else if (what == "stop") {
    if (!StopGroundTrack()) Fail("cannot draw the track plot");
  } else {
    Fail("track start NAME, track mark or track stop");
  }
}

void ResourcesCommand(const Words& w, ScriptRun& run) {
  const std::string& what = Word(w, 1);
  if (what == "mark") {
    resourceWatch.mark = SampleResources("mark");
  } else if (what == "sample") {
    resourceWatch.samples.push_back(SampleResources(Word(w, 2)));
    Log("resources: %shandles by kind: %s", ResourceTable({resourceWatch.samples.back()}).c_str(),
        resourceWatch.samples.back().handleKinds.c_str());
  } else if (what == "report") {
    if (!WriteResourceReport(run.outFolder, Word(w, 2))) Fail("cannot write " + w[2] + ".txt and .png");
    Log("resources %s.txt and %s.png:\n%s", w[2].c_str(), w[2].c_str(), ResourceTable(resourceWatch.samples).c_str());
  } else {
    Fail("resources mark, resources sample LABEL or resources report NAME");
  }
}

// stream CONTROL EVENT TOTAL PER_FRAME: TOTAL presses, PER_FRAME in each frame.
void StreamCommand(const Words& w, ScriptRun& run) {
  auto found = CONTROL_POSITIONS.find(Word(w, 1));
  if (found == CONTROL_POSITIONS.end()) Fail("unknown control " + w[1]);
  const uint32_t event = MouseEvent(w, 2);
  const int total = static_cast<int>(Number(w, 3));
  const int perFrame = static_cast<int>(Number(w, 4));
  if (total < 0 || perFrame <= 0) Fail("stream CONTROL EVENT TOTAL PER_FRAME");
  const DWORD start = GetTickCount();
  const int firstFrame = hostLog.frame;
  int steps = 0;
  for (int pressed = 0; pressed < total; ++steps) {
    for (int i = 0; i < perFrame && pressed < total; ++i, ++pressed)
      if (!PressControl(found->second, event)) Fail("control " + w[1] + " does not take that event");
    RunFramesFor(run.frameMs, run.frameMs);
  }
  const int frames = hostLog.frame - firstFrame;
  Log("stream %s %s: %d presses, %d a frame, in %d frames, %lu ms", w[1].c_str(), w[2].c_str(), total, perFrame,
      frames, GetTickCount() - start);
  if (frames != steps) Fail("the stream's " + std::to_string(steps) + " steps took " + std::to_string(frames) + " frames");
}

// end: the process ends at once, as when it is killed; nothing after it runs.
[[noreturn]] void EndProcess(int line) {
  Log("line %d: the process ends here", line);
  CloseHostLog();
  TerminateProcess(GetCurrentProcess(), 0);
  for (;;) Sleep(1000);
}


void Check(const Words& w, ScriptRun& run, int line, bool until) {
  std::string seen;
  if (!until) {
    if (!Holds(w, 1, &seen)) {
      ++run.failures;
      fprintf(stderr, "%s:%d: expectation failed: saw %s\n", run.path.c_str(), line, seen.c_str());
      Log("line %d: expectation failed: saw %s", line, seen.c_str());
    }
    return;
  }
  size_t timeoutAt = w.size() >= 2 ? w.size() - 2 : 0;
  if (timeoutAt < 2 || w[timeoutAt] != "timeout") Fail("until ... timeout MS");
  int timeoutMs = static_cast<int>(Number(w, timeoutAt + 1)) * TimeoutScale();
  Words condition(w.begin(), w.begin() + timeoutAt);
  DWORD start = GetTickCount();
  while (!Holds(condition, 1, &seen)) {
    if (static_cast<int>(GetTickCount() - start) >= timeoutMs) {
      ++run.failures;
      fprintf(stderr, "%s:%d: not reached in %d ms: saw %s\n", run.path.c_str(), line, timeoutMs, seen.c_str());
      Log("line %d: not reached in %d ms: saw %s", line, timeoutMs, seen.c_str());
      return;
    }
    RunFramesFor(run.frameMs, run.frameMs);
  }
  Log("line %d: reached after %lu ms", line, GetTickCount() - start);
}

void WaitCommand(const Words& w, ScriptRun& run, int) { RunFramesFor(static_cast<int>(Number(w, 1)), run.frameMs); }

void PressCommand(const Words& w, ScriptRun&, int) {
  auto found = CONTROL_POSITIONS.find(Word(w, 1));
  if (found == CONTROL_POSITIONS.end()) Fail("unknown control " + w[1]);
  const int times = w.size() > 3 ? static_cast<int>(Number(w, 3)) : 1;
  for (int i = 0; i < times; ++i)
    if (!PressControl(found->second, MouseEvent(w, 2))) Fail("control " + w[1] + " does not take that event");
  Log("press %s %s x%d", w[1].c_str(), w.size() > 2 ? w[2].c_str() : "left", times);
}

void ClickCommand(const Words& w, ScriptRun&, int) {
  int x = static_cast<int>(Number(w, 1)), y = static_cast<int>(Number(w, 2));
  int position = HitTest(x, y, MouseEvent(w, 3));
  Log("click %d,%d -> rectangle %d", x, y, position);
}

void MenuCommand(const Words& w, ScriptRun&, int) {
  if (!SelectMenu(Word(w, 1))) Fail("no menu item " + w[1]);
}

void WindCommand(const Words& w, ScriptRun&, int) {
  panelHost.aircraft.windFromDeg = Number(w, 1);
  panelHost.aircraft.windKt = Number(w, 2);
}

void MagVarCommand(const Words& w, ScriptRun&, int) { SetScriptedVariation(panelHost.aircraft, Number(w, 1)); }

void ApFlagsCommand(const Words& w, ScriptRun&, int) {
  AircraftState& a = panelHost.aircraft;
  a.apFlag103 = static_cast<int>(Number(w, 1));
  a.apFlag848 = static_cast<int>(Number(w, 2));
  a.apFlag106 = static_cast<int>(Number(w, 3));
}

void ApHoldCommand(const Words& w, ScriptRun&, int) { panelHost.aircraft.headingHold = Word(w, 1) == "on"; }

void TimeScaleCommand(const Words& w, ScriptRun&, int) { panelHost.aircraft.timeScale = Number(w, 1); }

void RenameCommand(const Words& w, ScriptRun&, int) {
  if (!MoveFileExA(Word(w, 1).c_str(), Word(w, 2).c_str(), MOVEFILE_REPLACE_EXISTING))
    Fail("cannot rename " + w[1] + " to " + w[2]);
  Log("renamed %s to %s", w[1].c_str(), w[2].c_str());
}

void MarkCommand(const Words&, ScriptRun&, int) {
  MarkKeyEvents();
  MarkLog();
  MarkGroundTrack();
}

// A shot is taken in the lit phase of the screen's flashing cells: frames run
// until the last paint shows them lit, for at most one blink period.
void ShotCommand(const Words& w, ScriptRun& run, int) {
  const DWORD start = GetTickCount();
  FlashPhaseShown phase = FlashPhase(ShownScreen(), moduleHost.screen);
  while ((phase == FLASH_DARK || phase == FLASH_MIXED) && GetTickCount() - start < LIT_PHASE_WAIT_MS) {
    RunFramesFor(run.frameMs, run.frameMs);
    phase = FlashPhase(ShownScreen(), moduleHost.screen);
  }
  if (!WriteShot(run.outFolder, Word(w, 1))) Fail("cannot write " + w[1] + " in " + run.outFolder);
}

void DumpCommand(const Words&, ScriptRun&, int) {
  Log("screen after %d painted frames:\n%s", moduleHost.paintedFrames, ScreenReader::Dump(ShownScreen()).c_str());
}

void LoadCommand(const Words&, ScriptRun&, int) {
  if (moduleHost.module) Fail("the module is loaded");
  if (!LoadModule(MODULE_PATH)) Fail("cannot load the module");
  BuildGauge();
}

void RebuildCommand(const Words&, ScriptRun&, int) {
  KillGauge();
  BuildGauge();
}

using CommandFn = void (*)(const Words& w, ScriptRun& run, int line);

// The commands by their name; a new command is one row and one function.
const std::map<std::string, CommandFn> COMMANDS = {
    {"wait", WaitCommand},
    {"press", PressCommand},
    {"click", ClickCommand},
    {"menu", MenuCommand},
    {"aircraft", [](const Words& w, ScriptRun&, int) { SetAircraft(w); }},
    {"wind", WindCommand},
    {"magvar", MagVarCommand},
    {"apflags", ApFlagsCommand},
    {"aphold", ApHoldCommand},
    {"timescale", TimeScaleCommand},
    {"cnf", [](const Words& w, ScriptRun&, int) { WriteSettingFile(w); }},
    {"clock", [](const Words& w, ScriptRun&, int) { SetClock(w); }},
    {"gpsplan", [](const Words& w, ScriptRun&, int) { SetGpsPlan(w); }},
    {"rename", RenameCommand},
    {"hold", [](const Words& w, ScriptRun&, int) { Hold(w); }},
    {"write", [](const Words& w, ScriptRun&, int) { WriteFileCommand(w); }},
    {"fpl", [](const Words& w, ScriptRun&, int) { WritePlanCommand(w); }},
    {"track", [](const Words& w, ScriptRun& run, int) { TrackCommand(w, run); }},
    {"mark", MarkCommand},
    {"shot", ShotCommand},
    {"calibrate", [](const Words& w, ScriptRun&, int) { Calibrate(Word(w, 1)); }},
    {"dump", DumpCommand},
    {"unload", [](const Words&, ScriptRun&, int) { UnloadModule(); }},
    {"load", LoadCommand},
    {"resources", [](const Words& w, ScriptRun& run, int) { ResourcesCommand(w, run); }},
    {"stream", [](const Words& w, ScriptRun& run, int) { StreamCommand(w, run); }},
    {"end", [](const Words&, ScriptRun&, int line) { EndProcess(line); }},
    {"failfast", [](const Words&, ScriptRun& run, int) { run.failFast = true; }},
    {"rebuild", RebuildCommand},
    {"expect", [](const Words& w, ScriptRun& run, int line) { Check(w, run, line, false); }},
    {"until", [](const Words& w, ScriptRun& run, int line) { Check(w, run, line, true); }},
};

void RunLine(const Words& w, ScriptRun& run, int line) {
  if (w[0] == "when") {
    size_t at = 1;
    while (at < w.size() && w[at] != "do") ++at;
    if (at < 3 || at + 1 >= w.size()) Fail("when CONDITION do COMMAND...");
    std::string seen;
    const bool holds = Holds(Words(w.begin(), w.begin() + at), 1, &seen);
    Log("line %d: when: %s", line, holds ? "holds" : "does not hold");
    if (holds) RunLine(Words(w.begin() + at + 1, w.end()), run, line);
    return;
  }
  auto found = COMMANDS.find(w[0]);
  if (found == COMMANDS.end()) Fail("unknown command " + w[0]);
  found->second(w, run, line);
}

}  // namespace

// An until's timeout is a bound, not a wait: where the module runs emulated
// ZELTAR_SCRIPT_TIMEOUT_SCALE stretches every bound by its factor (1 to 20).
int TimeoutScale() {
  static const int scale = [] {
    const char* text = getenv("ZELTAR_SCRIPT_TIMEOUT_SCALE");
    int value = text ? atoi(text) : 1;
    return value < 1 ? 1 : value > 20 ? 20 : value;
  }();
  return scale;
}

FlashPhaseShown FlashPhase(const ReadScreen& shown, const ReadScreen& painted) {
  int lit = 0, dark = 0;
  for (int row = 0; row < READ_ROWS; ++row)
    for (int column = 0; column < READ_COLUMNS; ++column) {
      const char look = shown.looks[row][column];
      const char paintedLook = painted.looks[row][column];
      if (look == LOOK_FLASH) ++(painted.text[row][column] != ' ' || paintedLook != LOOK_NORMAL ? lit : dark);
      else if (look == LOOK_FLASH_INVERSE) ++(paintedLook == LOOK_INVERSE ? lit : dark);
    }
  if (dark == 0) return lit > 0 ? FLASH_LIT : FLASH_NONE;
  return lit > 0 ? FLASH_MIXED : FLASH_DARK;
}

bool WriteShot(const std::string& folder, const std::string& name) {
  std::string base = folder.empty() ? name : folder + "\\" + name;
  const AircraftState& a = panelHost.aircraft;
  char aircraft[160];
  snprintf(aircraft, sizeof aircraft, "aircraft lat %.5f lon %.5f alt %.0f hdg %.1f tas %.0f bug %.0f hold %d\n",
           a.latDeg, a.lonDeg, a.altitudeFt, a.trueHeadingDeg, a.trueAirspeedKt, a.headingBugDeg, a.headingHold);
  double got = 0, lbu = 0, lbuDif = 0, puDelta = 0;
  ReadNamedVar("GPS_N1_GOT", &got);
  ReadNamedVar("GPS_N1_LBU", &lbu);
  ReadNamedVar("GPS_N1_LBU_DIF", &lbuDif);
  ReadNamedVar("GPS_N1_PU_DELTA", &puDelta);
  char vars[160];
  snprintf(vars, sizeof vars, "vars GPS_N1_GOT %.0f GPS_N1_LBU %.1f GPS_N1_LBU_DIF %.2f GPS_N1_PU_DELTA %.2f\n", got, lbu,
           lbuDif, puDelta);
  const ReadScreen shown = ShownScreen();
  const FlashPhaseShown phase = FlashPhase(shown, moduleHost.screen);
  const char* phaseLine = phase == FLASH_NONE    ? "picture: nothing flashing\n"
                          : phase == FLASH_LIT   ? "picture: the flashing cells in their lit phase\n"
                          : phase == FLASH_DARK  ? "picture: the flashing cells in their dark phase\n"
                                                 : "picture: some flashing cells lit, others dark (they flash apart)\n";
  std::string screen = ScreenReader::Dump(shown) + phaseLine + aircraft + vars;
  FILE* text = fopen((base + ".txt").c_str(), "wb");
  bool written = text && fwrite(screen.data(), 1, screen.size(), text) == screen.size();
  if (text && fclose(text) != 0) written = false;
  written = WritePanelShot((base + ".png").c_str()) && written;
  Log("shot %s.png and %s.txt%s:\n%s", base.c_str(), base.c_str(), written ? "" : " NOT WRITTEN", screen.c_str());
  return written;
}

std::vector<std::string> SplitScriptLine(const std::string& line) {
  Words words;
  std::string word;
  bool quoted = false, inWord = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char ch = line[i];
    if (quoted) {
      if (ch == '"') quoted = false;
      else if (ch == '\\' && i + 3 < line.size() && line[i + 1] == 'x' && isxdigit(static_cast<unsigned char>(line[i + 2])) &&
               isxdigit(static_cast<unsigned char>(line[i + 3]))) {
        word += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
        i += 3;
      } else if (ch == '\\' && i + 1 < line.size()) {
        char next = line[++i];
        word += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
      } else word += ch;
    } else if (ch == '"') {
      quoted = inWord = true;
    } else if (ch == '#') {
      break;
    } else if (ch == ' ' || ch == '\t' || ch == '\r') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += ch;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

void RunFramesFor(int ms, int frameMs) {
  // Frames run on a deadline: each one period after the one before, however
  // the sleep rounds, so a call for one period runs exactly one frame. The
  // deadlines carry across calls (an "until" runs one frame a call); a late
  // frame (a shot, a load) starts them afresh rather than catching up. Model
  // time follows real time: each frame steps by the time since the last.
  static DWORD lastFrame = 0;
  static DWORD due = 0;
  static bool started = false;
  DWORD now = GetTickCount();
  if (!started) {
    lastFrame = now;
    due = now;
    started = true;
  }
  if (static_cast<int>(now - due) > frameMs) due = now;
  const DWORD start = due;
  do {
    now = GetTickCount();
    const int early = static_cast<int>(due - now);
    if (early > 0) {
      Sleep(early);
      now = GetTickCount();
    } else if (-early > frameMs) {
      due = now;
    }
    RunFrame((now - lastFrame) / 1000.0);
    SampleGroundTrack();
    lastFrame = now;
    due += frameMs;
    const int ahead = static_cast<int>(due - GetTickCount());
    if (ahead > 0) Sleep(ahead);
  } while (static_cast<int>(due - start) < ms);
}

bool RunScript(const std::string& path, ScriptRun& run) {
  std::ifstream file(path);
  if (!file) return false;
  run.path = path;
  shotReading = ShotReading{};
  shotReading.folder = run.outFolder;
  std::string text;
  for (int line = 1; std::getline(file, text); ++line) {
    Words words = SplitScriptLine(text);
    if (words.empty()) continue;
    try {
      RunLine(words, run, line);
    } catch (const LineError& error) {
      ++run.errors;
      fprintf(stderr, "%s:%d: %s\n", path.c_str(), line, error.text.c_str());
      Log("line %d: error: %s", line, error.text.c_str());
    }
    if (run.failFast && (run.failures > 0 || run.errors > 0)) {
      Log("line %d: the script ends at its first failure", line);
      break;
    }
  }
  return true;
}
