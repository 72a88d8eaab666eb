// The stand-in simulator's own process as a soak watches it: open handles,
// the module's fonts, pens and brushes, the process's GDI objects and its
// memory, sampled on request, printed as a table and plotted into a PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ResourceSample {
  double atS = 0;               // seconds since the run started
  std::string label;            // what the script named it
  int handles = 0;              // open kernel handles, counted by probing the handle table
  int moduleGdi = 0;            // fonts, pens and brushes the module made and has not deleted
  int processGdi = 0;           // GetGuiResources' GDI objects (wine answers 0)
  uint64_t privateBytes = 0;    // PrivateUsage (wine answers 0)
  uint64_t commitBytes = 0;     // PagefileUsage: the private memory committed, as wine reports it
  uint64_t workingSetBytes = 0; // WorkingSetSize
  std::string handleKinds;      // the open handles by kind of object, for the log
};

struct ResourceWatch {
  uint32_t startMs = 0;                 // tick count at the run's start
  ResourceSample mark;                  // growth conditions compare with this
  std::vector<ResourceSample> samples;  // resources sample, in order
};
extern ResourceWatch resourceWatch;

// Starts a run's watch: no samples, the clock and the mark at a first sample
// "start". SampleResources measures the process now, labelled, its time in
// seconds since the watch began; it keeps nothing itself.
void StartResourceWatch();
ResourceSample SampleResources(const std::string& label);
// One field of a sample by name: handles gdi processgdi private commit workingset.
bool ResourceField(const ResourceSample& sample, const std::string& field, double* value);

// The samples as a text table, one row each.
std::string ResourceTable(const std::vector<ResourceSample>& samples);
// The table beside NAME.txt and the plot of handles, GDI objects and memory
// over time in NAME.png, in the folder (empty: the current one).
bool WriteResourceReport(const std::string& folder, const std::string& name);
