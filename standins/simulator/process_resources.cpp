// The stand-in simulator's process resources: sampling, the table and the plot.
#include "standins/simulator/process_resources.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "standins/screen_reader/screen_reader.h"
#include "standins/simulator/panel_host.h"
#include "testing/process_probe.h"

// Holds the mark that growth conditions compare with, and the samples a report writes.
// StartResourceWatch resets it.
ResourceWatch resourceWatch;

namespace {

// The plot is 900 px wide. Each series gets a 150 px band under a 30 px title strip: with four
// series, the height is 30 + 4 * 150 = 630 px.
constexpr int PLOT_WIDTH = 900;
constexpr int PANEL_HEIGHT = 150;
constexpr int PLOT_MARGIN = 60;
constexpr int PLOT_TOP = 30;

// The kind of object a handle is open on, as ntdll names it.
std::string HandleKind(HANDLE handle) {
  using QueryObjectFn = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  static const auto query = reinterpret_cast<QueryObjectFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryObject")));
  constexpr int OBJECT_TYPE_INFORMATION = 2;
  alignas(8) unsigned char buffer[1024] = {};
  ULONG length = 0;
  if (!query || query(handle, OBJECT_TYPE_INFORMATION, buffer, sizeof buffer, &length) < 0) return "?";
  struct CountedName {
    USHORT length;
    USHORT maximum;
    const wchar_t* text;
  };
  const auto* name = reinterpret_cast<const CountedName*>(buffer);
  std::string kind;
  for (USHORT i = 0; name->text && i < name->length / 2; ++i) kind += static_cast<char>(name->text[i]);
  return kind;
}

// Tallies each probed handle under its kind in *kinds and returns the count that ProbeOpenHandles
// reports.
int CountOpenHandles(std::map<std::string, int>* kinds) {
  return ProbeOpenHandles([&](HANDLE handle) { ++(*kinds)[HandleKind(handle)]; });
}

struct PlotSeries {
  const char* title;
  const char* field;
  double scale;   // value / scale is plotted
  const char* unit;
  COLORREF colour;
};
// The field strings are names that ResourceField accepts. A scale of 1048576 turns bytes into the
// MB shown on the axis.
const PlotSeries SERIES[] = {
    {"open handles", "handles", 1, "", RGB(0, 0, 200)},
    {"module fonts, pens and brushes", "gdi", 1, "", RGB(200, 0, 0)},
    {"committed private memory", "commit", 1048576.0, " MB", RGB(0, 130, 0)},
    {"working set", "workingset", 1048576.0, " MB", RGB(120, 0, 160)},
};
constexpr int SERIES_COUNT = sizeof SERIES / sizeof SERIES[0];

void DrawPanel(HDC dc, int top, const PlotSeries& series, const std::vector<ResourceSample>& samples) {
  const int height = PANEL_HEIGHT - 40;
  const int left = PLOT_MARGIN, right = PLOT_WIDTH - 20, bottom = top + height;
  // lastS starts at 1, so x positions never divide by zero. Samples all taken within the first
  // second are spread against a one-second axis.
  double low = 0, high = 0, lastS = 1;
  bool first = true;
  for (const ResourceSample& s : samples) {
    double v = 0;
    ResourceField(s, series.field, &v);
    v /= series.scale;
    low = first ? v : std::min(low, v);
    high = first ? v : std::max(high, v);
    lastS = std::max(lastS, s.atS);
    first = false;
  }
  // A flat series is drawn mid-panel; the axis always holds zero growth in view.
  const double span = std::max(high - low, std::max(1.0, high * 0.02));
  low -= span * 0.25;
  high += span * 0.25;
  HPEN axisPen = CreatePen(PS_SOLID, 1, RGB(120, 120, 120));
  HPEN linePen = CreatePen(PS_SOLID, 2, series.colour);
  HGDIOBJ oldPen = SelectObject(dc, axisPen);
  MoveToEx(dc, left, top, nullptr);
  LineTo(dc, left, bottom);
  LineTo(dc, right, bottom);
  char label[96];
  snprintf(label, sizeof label, "%.1f%s", high, series.unit);
  PlotText(dc, 4, top - 6, RGB(80, 80, 80), label);
  snprintf(label, sizeof label, "%.1f%s", low, series.unit);
  PlotText(dc, 4, bottom - 8, RGB(80, 80, 80), label);
  // The title reads the first and last samples again, so it gives the run's start and end values
  // rather than its extremes.
  snprintf(label, sizeof label, "%s, %.0f to %.0f%s over %.1f min", series.title,
           samples.empty() ? 0.0 : [&] { double v = 0; ResourceField(samples.front(), series.field, &v); return v / series.scale; }(),
           samples.empty() ? 0.0 : [&] { double v = 0; ResourceField(samples.back(), series.field, &v); return v / series.scale; }(),
           series.unit, lastS / 60.0);
  PlotText(dc, left + 8, top - 18, series.colour, label);
  SelectObject(dc, linePen);
  for (size_t i = 0; i < samples.size(); ++i) {
    double v = 0;
    ResourceField(samples[i], series.field, &v);
    const int x = left + static_cast<int>((right - left) * samples[i].atS / lastS);
    const int y = bottom - static_cast<int>(height * (v / series.scale - low) / (high - low));
    if (i == 0) MoveToEx(dc, x, y, nullptr);
    else LineTo(dc, x, y);
    // A 5 x 5 box marks each sample. The move after it keeps the next LineTo starting from this
    // point.
    Rectangle(dc, x - 2, y - 2, x + 3, y + 3);
    MoveToEx(dc, x, y, nullptr);
  }
  SelectObject(dc, oldPen);
  DeleteObject(linePen);
  DeleteObject(axisPen);
}

bool WritePlot(const std::string& path, const std::vector<ResourceSample>& samples) {
  // Bands start 24 px below PLOT_TOP, so the first title sits at y 36 and the axes at 54, then
  // every 150 px after that.
  return WritePlotPng(path, PLOT_WIDTH, PLOT_TOP + SERIES_COUNT * PANEL_HEIGHT, [&](HDC dc) {
    PlotText(dc, PLOT_MARGIN, 6, RGB(0, 0, 0), "Stand-in simulator process, one point per sample");
    for (int i = 0; i < SERIES_COUNT; ++i) DrawPanel(dc, PLOT_TOP + 24 + i * PANEL_HEIGHT, SERIES[i], samples);
  });
}

}  // namespace

void StartResourceWatch() {
  // The watch is reset before the clock is read, so the "start" mark is taken at about 0 s. It is
  // kept only as the mark, not among the samples.
  resourceWatch = ResourceWatch{};
  resourceWatch.startMs = GetTickCount();
  resourceWatch.mark = SampleResources("start");
}

ResourceSample SampleResources(const std::string& label) {
  ResourceSample s;
  // The unsigned tick subtraction still gives the elapsed time when the tick count wraps.
  s.atS = (GetTickCount() - resourceWatch.startMs) / 1000.0;
  s.label = label;
  std::map<std::string, int> kinds;
  s.handles = CountOpenHandles(&kinds);
  for (const auto& kind : kinds) s.handleKinds += kind.first + " " + std::to_string(kind.second) + " ";
  s.moduleGdi = ScreenReader::ModuleGdiObjectCount();
  s.processGdi = static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  // If this call fails, the three memory fields stay 0.
  if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
    s.privateBytes = memory.PrivateUsage;
    s.commitBytes = memory.PagefileUsage;
    s.workingSetBytes = memory.WorkingSetSize;
  }
  return s;
}

bool ResourceField(const ResourceSample& s, const std::string& field, double* value) {
  if (field == "handles") *value = s.handles;
  else if (field == "gdi") *value = s.moduleGdi;
  else if (field == "processgdi") *value = s.processGdi;
  else if (field == "private") *value = static_cast<double>(s.privateBytes);
  else if (field == "commit") *value = static_cast<double>(s.commitBytes);
  else if (field == "workingset") *value = static_cast<double>(s.workingSetBytes);
  else return false;
  return true;
}

std::string ResourceTable(const std::vector<ResourceSample>& samples) {
  std::string table =
      "   min  sample            handles  module-gdi  process-gdi  private-KB   commit-KB  working-set-KB\n";
  for (const ResourceSample& s : samples) {
    char row[200];
    // Time is shown in minutes, and the byte counts are divided by 1024 using integer division.
    snprintf(row, sizeof row, "%6.1f  %-16s %8d  %10d  %11d  %10llu  %10llu  %14llu\n", s.atS / 60.0,
             s.label.c_str(), s.handles, s.moduleGdi, s.processGdi,
             static_cast<unsigned long long>(s.privateBytes / 1024),
             static_cast<unsigned long long>(s.commitBytes / 1024),
             static_cast<unsigned long long>(s.workingSetBytes / 1024));
    table += row;
  }
  return table;
}

bool WriteResourceReport(const std::string& folder, const std::string& name) {
  const std::string base = folder.empty() ? name : folder + "\\" + name;
  const std::string table = ResourceTable(resourceWatch.samples);
  FILE* text = fopen((base + ".txt").c_str(), "wb");
  bool written = text && fwrite(table.data(), 1, table.size(), text) == table.size();
  if (text && fclose(text) != 0) written = false;
  // The plot is written even if the text file failed. The result is true only when both files were
  // written.
  return WritePlot(base + ".png", resourceWatch.samples) && written;
}
