/*
 * Times how long it takes to name the regions for one solar and one lunar eclipse. Both benchmarks
 * find their eclipse by a search and convert its peak to a date and time before the loop, so the
 * search is not timed and every pass works on the same peak.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/eclipse_search.h"
#include "base/zoned_date_time.h"
#include "planning/eclipse_overlay/core/eclipse_file_names.h"
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"
#include "planning/eclipse_catalogue/core/eclipse_visibility_regions.h"

namespace {

using orvane::base::ZonedDateTime;

orvane::base::ZonedDateTime solarPeak() {
  // The search starts on 1 August 2026, so the peak is that of the first solar eclipse found from
  // that day on.
  const auto e = orvane::astro::searchGlobalSolarEclipse(orvane::astro::toAstroTime(ZonedDateTime::utc(2026, 8, 1)));
  return orvane::astro::astroTimeToDateTime(e.peak);
}

// The regions a solar eclipse's row names, from its 19 shadow samples; goal under 300 ms.
void BM_SolarEclipseRegions(benchmark::State& state) {
  const ZonedDateTime peak = solarPeak();
  for (auto _ : state) benchmark::DoNotOptimize(orvane::planning::solarEclipseRegions(peak));
}
BENCHMARK(BM_SolarEclipseRegions)->Unit(benchmark::kMillisecond);

// A lunar row's regions, including the search for its penumbral phase.
void BM_LunarEclipseRegions(benchmark::State& state) {
  const auto e = orvane::astro::searchLunarEclipse(orvane::astro::toAstroTime(ZonedDateTime::utc(2025, 3, 1)));
  const ZonedDateTime peak = orvane::astro::astroTimeToDateTime(e.peak);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        orvane::planning::lunarEclipseRegions(peak, orvane::planning::lunarSemiDurations(peak).penumbral));
}
BENCHMARK(BM_LunarEclipseRegions)->Unit(benchmark::kMillisecond);

}  // namespace
