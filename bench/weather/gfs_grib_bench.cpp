// A GFS filter answer decoded into its cloud grid: ten pressure levels of
// cloud cover and geopotential height over a 2-degree box, with the messages
// the decoder passes over. Goal: under 10 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "weather/forecast/core/gfs_grib_decoder.h"

namespace {

std::string readFixture() {
  std::ifstream in(std::string(ORVANE_GFS_FIXTURES) + "/gfs_subset.grib2", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void BM_DecodeGfsSubset(benchmark::State& state) {
  const std::string bytes = readFixture();
  const auto valid = orvane::base::DateTime::utc(2026, 12, 29, 7);
  for (auto _ : state) {
    auto grid = orvane::weather::decodeGfsGrib(bytes, valid, "gfs_subset.grib2");
    if (!grid || grid->cloudCover.size() != 10) state.SkipWithError("the fixture did not decode");
    benchmark::DoNotOptimize(grid);
  }
}
BENCHMARK(BM_DecodeGfsSubset)->Unit(benchmark::kMillisecond);

}  // namespace
