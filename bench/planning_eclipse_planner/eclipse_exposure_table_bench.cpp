/*
 * Times the exposure table of an eclipse in three parts: rows from a ready schedule, rows plus the
 * timed shots made from them, and the schedule itself. The lunar schedule is put together here
 * keyframe by keyframe, while the solar one comes from the schedule builder, fed with fixed
 * contact times for Dallas. The first two benchmarks build their schedule before the loop, so its
 * cost shows only in the last. Their argument, 0 or 1, is passed on as the bracket mode.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "planning/eclipse_planner/core/eclipse_exposure_rows.h"
#include "planning/eclipse_planner/core/eclipse_exposure_schedule.h"
#include "planning/eclipse_planner/core/eclipse_shot_timeline.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "planning/eclipse_planner/core/lunar_brightness_model.h"

namespace {

using namespace orvane::planning;
using orvane::base::DateTime;

// Minutes may run past 59: the progress loops below pass values such as 75 with hour 5, meant as
// 06:15, so the date type has to carry them into the next hour.
std::int64_t utcMs(int h, int mi) { return DateTime::utc(2025, 3, 14, h, mi).millisecondsSinceEpoch(); }

// The total lunar eclipse of 2025-03-14 as the schedule builder lays it out:
// the contacts from the brightness model and the progress marks between the
// umbral contacts, each ramping to the next.
EclipseExposureSchedule lunarSchedule() {
  EclipseExposureSchedule schedule;
  // Reads the range and the scene value at the same instant, so the three brightness figures of a
  // keyframe belong together. The phase is the one that begins at the contact, which is why the
  // end of totality carries the egress key and the last two contacts carry none.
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
  // Six marks, at minutes 15, 27, 39, 51, 63 and 75, that is 05:15 to 06:15. They fall between the
  // contacts at 05:09 and 06:26, which keeps the calls in time order.
  for (int minute = 15; minute < 77; minute += 12)
    addPartialProgressKeyframe(schedule.keyframes, label, "lunar_partial_ingress", 0.3, {utcMs(5, minute), 40});
  contact(6, 26, "Lunar totality starts", "lunar_totality");
  contact(6, 58, "Lunar totality greatest", "lunar_totality");
  contact(7, 31, "Lunar totality ends", "lunar_partial_egress");
  // Again six marks, from 07:37 to 08:37 (minute 97), between the contacts at 07:31 and 08:47.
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

// The 2024-04-08 total solar eclipse from Dallas: the contacts as the
// catalogue gives them for the place.
constexpr double kDallasLatitude = 32.78;
constexpr double kDallasLongitude = -96.80;
SolarScheduleContacts dallasContacts() {
  const auto at = [](int h, int mi, int s) { return DateTime::utc(2024, 4, 8, h, mi, s).millisecondsSinceEpoch(); };
  // The times are given by position and must rise: first contact, second, greatest eclipse, third,
  // fourth. Here totality lasts from 18:40:44 to 18:44:35 UTC, 3 min 51 s.
  return {orvane::astro::EclipseKind::Total, at(17, 23, 20), at(18, 40, 44), at(18, 42, 38), at(18, 44, 35),
          at(20, 2, 48)};
}

// What the table state does when a setting changes: the rows with their
// brackets and the timed shots from them, for a total solar eclipse with
// 7-frame brackets in each mode.
void BM_EclipseExposureTableRowsAndShots(benchmark::State& state) {
  const auto contacts = dallasContacts();
  // Answers every key with the key itself, so no locale has to be loaded.
  const orvane::base::MessageLookup messages = [](std::string_view key) { return std::string(key); };
  const EclipseExposureSchedule schedule =
      buildEclipseExposureSchedule(messages, std::nullopt, contacts, kDallasLatitude, kDallasLongitude, 12.6);
  const EclipseExposureRowSettings settings{.bracketsOn = true, .bracketMode = static_cast<int>(state.range(0)),
                                            .bracketShots = 7};
  std::size_t shots = 0;
  for (auto _ : state) {
    ShotTimelineInputs in;
    in.startMs = contacts.firstMs;
    in.endMs = contacts.fourthMs;
    in.secondContactMs = contacts.secondMs;
    in.thirdContactMs = contacts.thirdMs;
    in.rows = buildExposureRows(schedule, settings);
    // Must match the settings the rows were built with, as the timeline gets the bracket count and
    // switch separately.
    in.bracketShots = 7;
    in.bracketsOn = true;
    in.belowHorizon = [](std::int64_t t) {
      // Written as "not above zero", so an altitude of exactly 0 counts as below the horizon, and
      // so would a NaN.
      return !(orvane::astro::sunAltitudeAt(t, kDallasLatitude, kDallasLongitude) > 0);
    };
    const auto timeline = generateShotTimeline(in);
    shots = timeline.size();
    benchmark::DoNotOptimize(timeline.data());
  }
  state.counters["shots"] = static_cast<double>(shots);
}
BENCHMARK(BM_EclipseExposureTableRowsAndShots)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The schedule the table builds once when it opens.
void BM_EclipseExposureSchedule(benchmark::State& state) {
  const auto contacts = dallasContacts();
  const orvane::base::MessageLookup messages = [](std::string_view key) { return std::string(key); };
  for (auto _ : state) {
    const auto schedule =
        buildEclipseExposureSchedule(messages, std::nullopt, contacts, kDallasLatitude, kDallasLongitude, 12.6);
    benchmark::DoNotOptimize(schedule.keyframes.data());
  }
}
BENCHMARK(BM_EclipseExposureSchedule)->Unit(benchmark::kMillisecond);

}  // namespace
