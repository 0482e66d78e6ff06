// The passes page's computation at the size it is asked for: the visible
// passes of the ISS and the Chinese station over 10 planning days (an 11-day
// window from yesterday's midnight) at one place, every filter open (goal
// under 200 ms; it runs on the UI loop).
#include <benchmark/benchmark.h>

#include <vector>

#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/station_transits/core/visible_pass_computation.h"

namespace orvane::aerospace {
namespace {

const char* const kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";
const char* const kCss =
    "CSS (TIANHE)\n"
    "1 48274U 21035A   24122.50000000  .00020000  00000-0  23000-3 0  9992\n"
    "2 48274  41.4700 120.3000 0005000 300.0000  60.0000 15.61000000170004\n";

void BM_TenDayVisiblePassesOfBothStations(benchmark::State& state) {
  const std::vector<PassObject> objects{{"ISS", parseTle(kIss), base::DateTime::utc(2024, 5, 1), SpaceStation::iss},
                                        {"CSS", parseTle(kCss), base::DateTime::utc(2024, 5, 1), SpaceStation::css}};
  const VisiblePassRequest request{.windowStart = base::DateTime::utc(2024, 5, 1),
                                   .windowEnd = base::DateTime::utc(2024, 5, 12),
                                   .windowDays = 11,
                                   .latitude = 48.2,
                                   .longitude = 16.37,
                                   .planningDays = 10,
                                   .magnitudeLimit = 6};
  std::size_t found = 0;
  for (auto _ : state) {
    const std::vector<StationPass> passes = computeVisiblePasses(objects, request);
    found = passes.size();
    benchmark::DoNotOptimize(passes.data());
  }
  state.counters["passes"] = static_cast<double>(found);
}
BENCHMARK(BM_TenDayVisiblePassesOfBothStations)->Unit(benchmark::kMillisecond);

// Of that, the coarse passes above the horizon alone.
void BM_TenDayCoarsePassesOfBothStations(benchmark::State& state) {
  const std::vector<TleRecord> sets{parseTle(kIss), parseTle(kCss)};
  const std::vector<int> offsets = passRevolutionOffsets(11);
  std::size_t found = 0;
  for (auto _ : state) {
    found = 0;
    for (const TleRecord& set : sets) {
      found += predictSatellitePasses(initOrbitPropagator(set), base::DateTime::utc(2024, 5, 1),
                                      ObserverSite{48.2, 16.37, 0}, offsets)
                   .size();
    }
  }
  state.counters["passes"] = static_cast<double>(found);
}
BENCHMARK(BM_TenDayCoarsePassesOfBothStations)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::aerospace
