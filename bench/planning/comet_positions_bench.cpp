#include <benchmark/benchmark.h>

#include <vector>

#include "base/zoned_date_time.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"

namespace {

using orvane::planning::CometEntry;

// 1,000 comets spread over elliptic, near-parabolic and hyperbolic orbits.
std::vector<CometEntry> cometList() {
  std::vector<CometEntry> comets(1000);
  for (int n = 0; n < 1000; ++n) {
    const double e = n % 3 == 0 ? 0.2 + 0.0007 * n : n % 3 == 1 ? 1.0 : 1.0 + 0.001 * n;
    CometEntry& comet = comets[n];
    comet.fullName = "C/" + std::to_string(2000 + n % 30) + " A" + std::to_string(n);
    comet.shortName = comet.fullName;
    comet.elements = orvane::planning::CometOrbitalElements{
        {2460000.5 + n * 0.9, 0.3 + 0.004 * n, e, n * 0.36, n * 0.72, n * 0.18}, 6.0, 10.0, comet.fullName};
  }
  return comets;
}

// The sky state of every comet of the list for one observer at one instant.
void BM_ThousandCometPositions(benchmark::State& state) {
  const std::vector<CometEntry> comets = cometList();
  const auto time = orvane::base::ZonedDateTime::utc(2024, 10, 15, 19);
  for (auto _ : state) {
    for (const CometEntry& comet : comets) {
      benchmark::DoNotOptimize(orvane::planning::minorBodyHorizontalPosition(comet, time, 46.0, 8.0));
    }
  }
}
BENCHMARK(BM_ThousandCometPositions)->Unit(benchmark::kMillisecond);

}  // namespace
