#include <benchmark/benchmark.h>

#include <vector>

#include "base/zoned_date_time.h"
#include "planning/eclipse_overlay/core/eclipse_file_names.h"
#include "planning/eclipse_catalogue/core/eclipse_catalogue_filters.h"
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"

namespace {

using orvane::base::ZonedDateTime;

std::vector<orvane::planning::EclipseEntry> twoCenturies() {
  return orvane::planning::listEclipsesBetween(ZonedDateTime::utc(1901, 1, 1).millisecondsSinceEpoch(),
                                          ZonedDateTime::utc(2100, 12, 31, 23, 59, 59).millisecondsSinceEpoch());
}

// The catalogue's list, built once per process in the background worker.
void BM_TwoCenturyEclipseList(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(twoCenturies());
}
BENCHMARK(BM_TwoCenturyEclipseList)->Unit(benchmark::kMillisecond);

// The row figures of every eclipse 1901-2100 for one place (the visible-here filter); goal under 1 s.
void BM_LocalCircumstancesOfEveryEclipse(benchmark::State& state) {
  const std::vector<orvane::planning::EclipseEntry> entries = twoCenturies();
  const orvane::astro::Observer paris = orvane::planning::eclipseObserverAt(48.8566, 2.3522);
  for (auto _ : state) {
    int visible = 0;
    for (const orvane::planning::EclipseEntry& entry : entries)
      visible += orvane::planning::computeEclipseRowSummary(entry, paris).visibleHere ? 1 : 0;
    benchmark::DoNotOptimize(visible);
  }
  state.counters["eclipses"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_LocalCircumstancesOfEveryEclipse)->Unit(benchmark::kMillisecond);

// The catalogue's first build with "visible here" on and no year limit: the
// filter computes and caches a row summary for every eclipse; goal under 1 s.
void BM_VisibleHereFilterOfEveryEclipse(benchmark::State& state) {
  const std::vector<orvane::planning::EclipseEntry> entries = twoCenturies();
  const orvane::astro::Observer paris = orvane::planning::eclipseObserverAt(48.8566, 2.3522);
  const orvane::planning::EclipseCatalogueFilters filters =
      orvane::planning::EclipseCatalogueFilters{}.copyWith({.visibleHereOnly = true});
  std::size_t listed = 0;
  for (auto _ : state) {
    orvane::planning::EclipseRowSummaryCache summaries;
    const orvane::planning::EclipseMatchInputs inputs{
        .now = ZonedDateTime::utc(2026, 1, 1),
        .visibleHere = [&](const orvane::planning::EclipseEntry& entry) {
          return summaries.eclipseRowSummary(entry, paris).visibleHere;
        },
        .toDisplayZone = [](const orvane::base::DateTime& t) { return ZonedDateTime(t.toUtc()); },
    };
    listed = orvane::planning::filterEclipses(entries, filters, inputs).size();
    benchmark::DoNotOptimize(listed);
  }
  state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_VisibleHereFilterOfEveryEclipse)->Unit(benchmark::kMillisecond);

}  // namespace
