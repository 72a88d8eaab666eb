// Times DistanceKm with Bearing, and MagVarAt, per million calls, each beside
// a baseline of the same work written plainly: the same trigonometric calls
// on the same inputs for the kernel (also with the C runtime's sin and cos in
// place of the kernel's Sine and Cosine), a bilinear look-up in the same table
// for the variation. Several rounds alternate them; min and median are printed.
// usage: kernel_bench CALLS MAGDEC_PATH [ROUNDS]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bench_figures.h"
#include "database/mag_var.h"
#include "engine/great_circle.h"
#include "engine/sine_cosine.h"

namespace {

constexpr double DEG_TO_RAD = 3.14159265358979323846 / 180.0;
constexpr double EARTH_ARC_KM = 60.0 * 1.853 / DEG_TO_RAD;  // km per radian of arc

struct Pair {
  double lat1, lon1, lat2, lon2;
};

std::vector<Pair> Inputs(size_t n) {
  std::vector<Pair> pairs(n);
  unsigned seed = 12345;
  auto next = [&seed](double low, double high) {
    seed = seed * 1103515245u + 12345u;
    return low + (high - low) * ((seed >> 8) & 0xFFFFFF) / 16777216.0;
  };
  for (Pair& p : pairs) p = {next(-60, 74), next(-180, 180), next(-60, 74), next(-180, 180)};
  return pairs;
}

// The kernel's sine and cosine, or the C runtime's.
struct KernelTrig {
  static double Sin(double x) { return Sine(x); }
  static double Cos(double x) { return Cosine(x); }
};
struct RuntimeTrig {
  static double Sin(double x) { return std::sin(x); }
  static double Cos(double x) { return std::cos(x); }
};

// The spherical law of cosines: cos cos cos + sin sin, then acos.
template <typename Trig>
__attribute__((noinline)) double PlainDistanceKm(double lat1, double lon1, double lat2, double lon2) {
  const double a1 = lat1 * DEG_TO_RAD, a2 = lat2 * DEG_TO_RAD, dl = (lon1 - lon2) * DEG_TO_RAD;
  const double s = Trig::Cos(a2) * Trig::Cos(a1) * Trig::Cos(dl) + Trig::Sin(a2) * Trig::Sin(a1);
  return std::acos(std::min(1.0, std::max(-1.0, s))) * EARTH_ARC_KM;
}

// The course from the cotangent form: tan, cos, cos, sin, sin, then atan.
template <typename Trig>
__attribute__((noinline)) double PlainBearingDeg(double lat1, double lon1, double lat2, double lon2) {
  const double a1 = lat1 * DEG_TO_RAD, a2 = lat2 * DEG_TO_RAD, dl = (lon2 - lon1) * DEG_TO_RAD;
  const double r = (std::tan(a2) * Trig::Cos(a1) - Trig::Cos(dl) * Trig::Sin(a1)) / Trig::Sin(dl);
  return std::atan(1.0 / r) / DEG_TO_RAD;
}

template <typename Trig>
double PlainPair(const Pair& p) {
  return PlainDistanceKm<Trig>(p.lat1, p.lon1, p.lat2, p.lon2) +
         PlainBearingDeg<Trig>(p.lat1, p.lon1, p.lat2, p.lon2);
}

// Bilinear interpolation between the four whole-degree nodes around a point.
__attribute__((noinline)) double PlainMagVar(const MagVarTable& table, double lon, double lat) {
  const double l = lon < 0 ? lon + 360.0 : lon;
  const double a = lat + 90.0;
  const double x0 = std::floor(l), y0 = std::floor(a);
  const int i = static_cast<int>(x0) % MAGVAR_LON_CELLS, j = static_cast<int>(y0);
  const int i1 = (i + 1) % MAGVAR_LON_CELLS, j1 = std::min(j + 1, MAGVAR_LAT_CELLS - 1);
  const double fx = l - x0, fy = a - y0;
  return (1 - fx) * (1 - fy) * table[i][j] + fx * (1 - fy) * table[i1][j] + (1 - fx) * fy * table[i][j1] +
         fx * fy * table[i1][j1];
}

// Milliseconds of one pass of fn over every pair, with its sum kept.
template <typename Fn>
double TimePass(const std::vector<Pair>& pairs, Fn fn, double* sink) {
  double sum = 0;
  double t0 = bench::NowMs();
  for (const Pair& p : pairs) sum += fn(p);
  double ms = bench::NowMs() - t0;
  *sink += sum;
  return ms;
}

struct Figures {
  std::vector<double> ms;
  double Min() const { return bench::Min(ms); }
  double Median() const { return bench::Median(ms); }
};

void Print(const char* what, const Figures& f, double perMillion) {
  std::printf("  %-36s min %8.2f  median %8.2f ms per million\n", what, f.Min() * perMillion,
              f.Median() * perMillion);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kernel_bench CALLS MAGDEC_PATH [ROUNDS]\n");
    return 2;
  }
  const size_t calls = std::strtoul(argv[1], nullptr, 10);
  const char* magdec = argv[2];
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 7;
  if (calls == 0 || rounds <= 0) {
    std::fprintf(stderr, "kernel_bench: calls and rounds must be positive\n");
    return 2;
  }
  const size_t values = LoadMagVarTable(magdec);
  if (values != static_cast<size_t>(MAGVAR_LON_CELLS) * MAGVAR_LAT_CELLS) {
    std::fprintf(stderr, "kernel_bench: %s holds %zu of the %d variation values: not a variation file\n", magdec,
                 values, MAGVAR_LON_CELLS * MAGVAR_LAT_CELLS);
    return 1;
  }
  const std::vector<Pair> pairs = Inputs(calls);
  const double perMillion = 1e6 / static_cast<double>(calls);

  double sink = 0;
  Figures plainTrig, runtimeTrig, kernel, plainTable, magVar;
  for (int round = 0; round < rounds; ++round) {
    plainTrig.ms.push_back(TimePass(pairs, PlainPair<KernelTrig>, &sink));
    runtimeTrig.ms.push_back(TimePass(pairs, PlainPair<RuntimeTrig>, &sink));
    kernel.ms.push_back(TimePass(
        pairs,
        [](const Pair& p) {
          return DistanceKm(p.lat1, p.lon1, p.lat2, p.lon2) + Bearing(p.lat1, p.lon1, p.lat2, p.lon2, 0);
        },
        &sink));
    plainTable.ms.push_back(TimePass(
        pairs, [](const Pair& p) { return PlainMagVar(navDatabase.magVarTable, p.lon1, p.lat1); }, &sink));
    magVar.ms.push_back(TimePass(pairs, [](const Pair& p) { return MagVarAt(p.lon1, p.lat1); }, &sink));
  }

  std::printf("kernel_bench: %zu calls, %d rounds (%zu-bit)\n", calls, rounds, sizeof(void*) * 8);
  Print("baseline: the same trigonometric calls", plainTrig, perMillion);
  Print("DistanceKm + Bearing", kernel, perMillion);
  std::printf("  kernel / baseline                    %.2f x (min)  %.2f x (median)\n", kernel.Min() / plainTrig.Min(),
              kernel.Median() / plainTrig.Median());
  Print("baseline with the runtime's sin, cos", runtimeTrig, perMillion);
  std::printf("  kernel / that                        %.2f x (min)  %.2f x (median)\n",
              kernel.Min() / runtimeTrig.Min(), kernel.Median() / runtimeTrig.Median());
  Print("baseline: bilinear look-up", plainTable, perMillion);
  Print("MagVarAt", magVar, perMillion);
  std::printf("  MagVarAt / baseline                  %.2f x (min)  %.2f x (median)\n", magVar.Min() / plainTable.Min(),
              magVar.Median() / plainTable.Median());
  std::printf("  checksum                             %.3f\n", sink);
  return 0;
}
