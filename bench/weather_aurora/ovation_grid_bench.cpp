// A full OVATION grid (360 × 181 = 65,160 cells) read at one place: from its
// text (JSON decoding included) and from the decoded document, and turned
// into the sky patches an observer sees.
#include <benchmark/benchmark.h>

#include "base/json_parse.h"
#include "common/sky/core/aurora_sky_patches.h"
#include "tests/weather/aurora/core/ovation_grid_writer.h"
#include "weather/aurora/core/aurora_point_forecast.h"

namespace {

using namespace orvane;

// Built on the first call and then shared by the benchmarks below, which only read it. Cells
// between 55° south and 55° north are 0; the others vary with longitude and latitude.
const nlohmann::json& fullGrid() {
  static const nlohmann::json grid =
      weather::testing::fullOvationGrid([](int lon, int lat) { return (lat > 55 || lat < -55) ? (lon * 7 + lat) % 60 : 0; });
  return grid;
}

void ReadFullGridTextAtAPlace(benchmark::State& state) {
  // The text is written once before the loop, so the timing covers decoding and reading.
  const std::string text = fullGrid().dump();
  const base::DateTime now = base::DateTime::utc(2026, 12, 16);
  for (auto _ : state) {
    benchmark::DoNotOptimize(weather::parseAuroraPointForecast(base::parseJson(text), 64.8, -147.7, now));
  }
  // Reports the bytes of text decoded per second.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadFullGridTextAtAPlace)->Unit(benchmark::kMillisecond);

// Uses the same place and time as the benchmark above but skips the decoding, so the difference
// between the two is the cost of the JSON step.
void ReadDecodedFullGridAtAPlace(benchmark::State& state) {
  const base::DateTime now = base::DateTime::utc(2026, 12, 16);
  for (auto _ : state) benchmark::DoNotOptimize(weather::parseAuroraPointForecast(fullGrid(), 64.8, -147.7, now));
}
BENCHMARK(ReadDecodedFullGridAtAPlace)->Unit(benchmark::kMillisecond);

void SkyPatchesOfAFullGrid(benchmark::State& state) {
  std::vector<common::AuroraGridPoint> cells;
  // Each cell is longitude, latitude and value, in that order. They are copied into structs before
  // the loop, which leaves only the patch computation in the timing.
  for (const auto& cell : fullGrid()["coordinates"]) {
    cells.push_back({.longitude = cell[0].get<double>(), .latitude = cell[1].get<double>(), .value = cell[2].get<double>()});
  }
  const base::DateTime at = base::DateTime::utc(2026, 12, 16);
  for (auto _ : state) benchmark::DoNotOptimize(common::computeAuroraSkyPatches(cells, 64.8, -147.7, at));
}
BENCHMARK(SkyPatchesOfAFullGrid)->Unit(benchmark::kMillisecond);

}  // namespace
