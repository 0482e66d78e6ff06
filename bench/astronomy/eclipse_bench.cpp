// Eclipse and catalogue work as the eclipse catalogue and the sky cards run it:
// a century of global solar and of lunar eclipse searches, one eclipse's local
// circumstances for 10,000 places (from the element table and by search), and
// the constellation of a sky position.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "astronomy/engine/constellation.h"
#include "astronomy/engine/eclipse_elements.h"
#include "astronomy/engine/eclipse_search.h"
#include "astronomy/engine/local_eclipse.h"

namespace orvane::astro {
namespace {

using base::ZonedDateTime;

constexpr double kYear2000 = 0.0;
constexpr double kYear2100 = 36525.0;

void centuryOfSolarEclipses(benchmark::State& state) {
  for (auto _ : state) {
    int count = 0;
    AstroTime t(kYear2000);
    while (t.ut() < kYear2100) {
      const GlobalSolarEclipseInfo e = searchGlobalSolarEclipse(t);
      t = addDays(e.peak, 10.0);
      ++count;
    }
    state.counters["eclipses"] = count;
  }
}
BENCHMARK(centuryOfSolarEclipses)->Unit(benchmark::kMillisecond);

void centuryOfLunarEclipses(benchmark::State& state) {
  for (auto _ : state) {
    int count = 0;
    AstroTime t(kYear2000);
    while (t.ut() < kYear2100) {
      const LunarEclipseInfo e = searchLunarEclipse(t);
      t = addDays(e.peak, 10.0);
      ++count;
    }
    state.counters["eclipses"] = count;
  }
}
BENCHMARK(centuryOfLunarEclipses)->Unit(benchmark::kMillisecond);

// 10,000 places spread over North America, where the 2024-04-08 eclipse was seen.
std::vector<Observer> placesUnderThe2024Eclipse() {
  std::vector<Observer> places;
  for (int i = 0; i < 100; ++i)
    for (int j = 0; j < 100; ++j) places.push_back({15.0 + 0.4 * i, -125.0 + 0.6 * j, 100.0});
  return places;
}

void elementTableCircumstancesAt10000Places(benchmark::State& state) {
  const std::vector<Observer> places = placesUnderThe2024Eclipse();
  const ZonedDateTime date = ZonedDateTime::utc(2024, 4, 8, 18);
  for (auto _ : state) {
    int seen = 0;
    for (const Observer& place : places) seen += elementLocalEclipseSummary(date, place).has_value();
    state.counters["seen"] = seen;
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(places.size()));
}
BENCHMARK(elementTableCircumstancesAt10000Places)->Unit(benchmark::kMillisecond);

void searchedCircumstancesAt10000Places(benchmark::State& state) {
  const std::vector<Observer> places = placesUnderThe2024Eclipse();
  const AstroTime start = toAstroTime(ZonedDateTime::utc(2024, 4, 1));
  for (auto _ : state) {
    for (const Observer& place : places) benchmark::DoNotOptimize(searchLocalSolarEclipse(start, place));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(places.size()));
}
BENCHMARK(searchedCircumstancesAt10000Places)->Unit(benchmark::kMillisecond)->Iterations(1);

void constellationLookup(benchmark::State& state) {
  double ra = 0.0;
  double dec = -89.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(constellationAt(ra, dec));
    ra = std::fmod(ra + 1.37, 24.0);
    dec = dec > 88.0 ? -89.0 : dec + 0.73;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(constellationLookup);

}  // namespace
}  // namespace orvane::astro
