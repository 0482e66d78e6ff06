// A first-pass transit site search (own candidate grid) over the synthetic
// week of corridor flights, 10 km around its centre.
#include <benchmark/benchmark.h>

#include <memory>

#include "aerospace/corridors/core/corridor_json.h"
#include "aerospace/corridors/core/transit_site_search.h"
#include "support/fixtures/corridors/corridor_fixtures.h"

namespace orvane::aerospace {
namespace {

void BM_TransitSiteSearchOfTheSyntheticWeek(benchmark::State& state) {
  TransitSiteSearchRequest request;
  request.siteResult = std::make_shared<const CorridorSiteResult>(
      decodeCorridorSiteBytes(test::readCorridorFixture("site_week.json.gz")));
  request.centre = {47.0, 8.0, 450};
  request.radiusKm = 10;
  request.date = {2026, 3, 20};
  std::size_t candidates = 0;
  for (auto _ : state) {
    const TransitSiteSearchResult result = runTransitSiteSearch(request);
    candidates = result.candidates.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(BM_TransitSiteSearchOfTheSyntheticWeek)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::aerospace
