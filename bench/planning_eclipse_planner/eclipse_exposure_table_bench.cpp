#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "planning/eclipse_planner/core/eclipse_exposure_rows.h"
#include "planning/eclipse_planner/core/lunar_brightness_model.h"

namespace {

using namespace orvane::planning;
using orvane::base::DateTime;

std::int64_t utcMs(int h, int mi) { return DateTime::utc(2025, 3, 14, h, mi).millisecondsSinceEpoch(); }

// The total lunar eclipse of 2025-03-14 as the schedule builder lays it out:
// the contacts from the brightness model and the progress marks between the
// umbral contacts, each ramping to the next.
EclipseExposureSchedule lunarSchedule() {
  EclipseExposureSchedule schedule;
  const auto contact = [&](int h, int mi, const char* label, std::optional<std::string> phase) {
    const std::int64_t t = utcMs(h, mi);
    const LunarEvRange range = lunarEvRange(t);
    schedule.keyframes.push_back({.label = label,
                                  .timeMs = t,
                                  .ev = lunarSceneEv(t),
                                  .brightEv = range.brightEv,
                                  .darkEv = range.darkEv,
                                  .interpolate = true,
                                  .phaseKey = std::move(phase),
                                  .contact = true});
  };
  const PartialProgressLabel label = [](const std::string& percent) { return percent + " partial eclipse"; };
  contact(3, 57, "Lunar penumbral starts", std::nullopt);
  contact(5, 9, "Lunar partial starts", "lunar_partial_ingress");
  for (int minute = 15; minute < 77; minute += 12)
    addPartialProgressKeyframe(schedule.keyframes, label, "lunar_partial_ingress", 0.3, {utcMs(5, minute), 40});
  contact(6, 26, "Lunar totality starts", "lunar_totality");
  contact(6, 58, "Lunar totality greatest", "lunar_totality");
  contact(7, 31, "Lunar totality ends", "lunar_partial_egress");
  for (int minute = 37; minute < 107; minute += 12)
    addPartialProgressKeyframe(schedule.keyframes, label, "lunar_partial_egress", 0.6, {utcMs(7, minute), 30});
  contact(8, 47, "Lunar partial ends", std::nullopt);
  contact(10, 0, "Lunar penumbral ends", std::nullopt);
  return schedule;
}

// One eclipse's exposure table with brackets, in both bracket modes.
void BM_EclipseExposureTableWithBrackets(benchmark::State& state) {
  const EclipseExposureSchedule schedule = lunarSchedule();
  const EclipseExposureRowSettings settings{.bracketsOn = true, .bracketMode = static_cast<int>(state.range(0)),
                                            .bracketShots = 7, .skyDimmingEv = 0.7};
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto table = buildExposureRows(schedule, settings);
    rows = table.size();
    benchmark::DoNotOptimize(table.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_EclipseExposureTableWithBrackets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
