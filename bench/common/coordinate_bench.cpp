// Cost per call of the coordinate formatter in each format, over places spread
// across the grid's latitudes (lists of markers and stations write one per row).
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "common/format/coordinate_formatters.h"

namespace orvane::common {
namespace {

constexpr std::array<CoordinateFormat, 7> kFormats{
    CoordinateFormat::decimal, CoordinateFormat::decimalPlain, CoordinateFormat::dms, CoordinateFormat::ddm,
    CoordinateFormat::mgrs,    CoordinateFormat::utm,          CoordinateFormat::plusCode,
};

void BM_FormatCoordinates(benchmark::State& state) {
  const CoordinateFormat format = kFormats[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(std::string(storedText(format)));
  double latitude = -79.5;
  double longitude = -179.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatCoordinatesAs(format, 6, latitude, longitude));
    latitude = latitude < 83 ? latitude + 7.31 : -79.5;
    longitude = longitude < 179 ? longitude + 13.77 : -179.5;
  }
}
BENCHMARK(BM_FormatCoordinates)->DenseRange(0, static_cast<int>(kFormats.size()) - 1);

}  // namespace
}  // namespace orvane::common
