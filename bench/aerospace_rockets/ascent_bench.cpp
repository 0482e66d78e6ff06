// The rocket views' heavy computations for one launch: the numerical ascent
// solver (goal under 50 ms) and the plume visibility cells with their
// altitude contours and cell regions (goal under 1 s).
#include <benchmark/benchmark.h>

#include "aerospace/rockets/core/numerical_ascent.h"
#include "aerospace/rockets/core/plume_altitude_contours.h"
#include "aerospace/rockets/core/plume_cell_regions.h"
#include "aerospace/rockets/core/rocket_transit_map.h"

namespace orvane::aerospace {
namespace {

// A 220 km insertion from the Cape towards the space station's orbit.
NumericalAscentInput leoInput() {
  NumericalAscentInput in;
  in.padLatitude = 28.5;
  in.padLongitude = -80.6;
  in.azimuth = 45;
  in.inclination = 51.6;
  in.insertionKm = 220;
  in.cutoffS = 280 * 220 / 720.0 + 500;
  in.flightS = 1000;
  return in;
}

// A Cape launch 20 minutes after sunset: the upper plume is sunlit over a
// dark sky, so the map has cells of both sky classes and contours.
RocketLaunch duskLaunch() {
  RocketLaunch launch;
  launch.id = "bench-dusk";
  launch.net = base::DateTime::utc(2025, 3, 1, 23, 43);
  launch.padLatitude = 28.5;
  launch.padLongitude = -80.6;
  launch.vehicleName = "Falcon 9 Block 5";
  launch.orbitName = "Low Earth Orbit";
  return launch;
}

void BM_NumericalAscentOneLaunch(benchmark::State& state) {
  const NumericalAscentInput input = leoInput();
  for (auto _ : state) {
    auto result = computeNumericalAscent(input);
    if (!result) state.SkipWithError("the solver found no ascent");
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_NumericalAscentOneLaunch)->Unit(benchmark::kMillisecond);

void BM_PlumeTransitMapOneLaunch(benchmark::State& state) {
  const RocketLaunch launch = duskLaunch();
  for (auto _ : state) {
    auto map = computeRocketTransitMap(launch, {}, *launch.net);
    if (!map || map->cells.empty()) state.SkipWithError("the dusk launch gave no cells");
    benchmark::DoNotOptimize(map);
  }
}
BENCHMARK(BM_PlumeTransitMapOneLaunch)->Unit(benchmark::kMillisecond);

void BM_PlumeCellsAndContoursOneLaunch(benchmark::State& state) {
  const RocketLaunch launch = duskLaunch();
  std::size_t contours = 0, regions = 0, cells = 0;
  for (auto _ : state) {
    const auto map = computeRocketTransitMap(launch, {}, *launch.net);
    if (!map) {
      state.SkipWithError("the dusk launch gave no map");
      break;
    }
    auto lines = computePlumeAltitudeContours(*map);
    auto outlines = computePlumeCellRegions(*map);
    contours = lines.size(), regions = outlines.size(), cells = map->cells.size();
    benchmark::DoNotOptimize(lines);
    benchmark::DoNotOptimize(outlines);
  }
  state.counters["cells"] = static_cast<double>(cells);
  state.counters["contours"] = static_cast<double>(contours);
  state.counters["regions"] = static_cast<double>(regions);
}
BENCHMARK(BM_PlumeCellsAndContoursOneLaunch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::aerospace
