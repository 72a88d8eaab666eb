// The figures the benchmarks print: a clock in milliseconds, min, median and
// max of a run's times, and the plain line read of the database files that
// the load is compared with.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "database/db_file_reading.h"

namespace bench {

// A steady clock in milliseconds, for differences only.
inline double NowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The median, least and largest of a run's times; v must not be empty.
inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}
inline double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
inline double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

// Every line of the five database files read with fgets into line, a buffer
// as long as the longest line the loader takes; answers the lines read.
inline long PlainLineRead(const std::string& folder, std::vector<char>& line) {
  long lines = 0;
  for (const char* name : DB_FILE_NAMES) {
    std::FILE* f = std::fopen((folder + name).c_str(), "rb");
    if (!f) continue;
    while (std::fgets(line.data(), static_cast<int>(line.size()), f)) ++lines;
    std::fclose(f);
  }
  return lines;
}

}  // namespace bench
