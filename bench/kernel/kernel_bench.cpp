// Times DistanceKm with Bearing, and MagVarAt, per million calls, beside a
// plain loop over the same inputs, and prints the figures and their ratio.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "database/mag_var.h"
#include "engine/great_circle.h"

namespace {

struct Pair {
  double lat1, lon1, lat2, lon2;
};

double NowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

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

}  // namespace

int main(int argc, char** argv) {
  const size_t calls = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
  const char* magdec = argc > 2 ? argv[2] : nullptr;
  if (magdec) LoadMagVarTable(magdec);
  const std::vector<Pair> pairs = Inputs(calls);
  const double perMillion = 1e6 / static_cast<double>(calls);

  double sink = 0;
  double t0 = NowMs();
  for (const Pair& p : pairs) sink += p.lat1 + p.lon1 + p.lat2 + p.lon2;
  const double plainMs = NowMs() - t0;

  t0 = NowMs();
  for (const Pair& p : pairs)
    sink += DistanceKm(p.lat1, p.lon1, p.lat2, p.lon2) + Bearing(p.lat1, p.lon1, p.lat2, p.lon2, 0);
  const double kernelMs = NowMs() - t0;

  t0 = NowMs();
  for (const Pair& p : pairs) sink += MagVarAt(p.lon1, p.lat1);
  const double magVarMs = NowMs() - t0;

  std::printf("calls                         %zu\n", calls);
  std::printf("plain loop                    %.2f ms per million\n", plainMs * perMillion);
  std::printf("DistanceKm + Bearing          %.2f ms per million (%.1f x plain)\n",
              kernelMs * perMillion, plainMs > 0 ? kernelMs / plainMs : 0.0);
  std::printf("MagVarAt                      %.2f ms per million (%.1f x plain)\n",
              magVarMs * perMillion, plainMs > 0 ? magVarMs / plainMs : 0.0);
  std::printf("checksum                      %.3f\n", sink);
  return 0;
}
