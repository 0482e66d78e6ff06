// The station transit search at the size the transits page asks for: seven
// days of ISS and Chinese-station transits across the Sun and the Moon seen
// within 50 km of one place (goal under 2 s in the background worker).
#include <benchmark/benchmark.h>

#include <vector>

#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/station_transits/core/station_transit_search.h"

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

void BM_SevenDaySearchOfBothStations(benchmark::State& state) {
  const std::vector<StationTransitQuery> queries{{"ISS", parseTle(kIss), 0.109}, {"CSS", parseTle(kCss), 0.055}};
  const auto start = base::DateTime::utc(2024, 5, 1, 12);
  std::size_t found = 0;
  for (auto _ : state) {
    const auto transits = predictStationTransits(7, queries, start, 39.9, 116.4, 50,
                                                 {TransitTarget::sun, TransitTarget::moon}, 100);
    found = transits.size();
    benchmark::DoNotOptimize(transits.data());
  }
  state.counters["transits"] = static_cast<double>(found);
}
BENCHMARK(BM_SevenDaySearchOfBothStations)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::aerospace
