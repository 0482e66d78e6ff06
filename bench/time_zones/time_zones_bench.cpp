// Costs of the offline time-zone lookup and of the display-zone conversions
// that planning code runs per shown time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <numbers>
#include <vector>

#include "astronomy/time_zones/services/place_time_zones.h"
#include "astronomy/time_zones/time_zone_name_lookup.h"
#include "astronomy/time_zones/zone_border_check.h"
#include "astronomy/time_zones/zone_boundary_ring.h"
#include "base/date_time.h"
#include "platform/core/qt_zone_rules.h"
#include "astronomy/time_zones/services/selected_time_zone.h"

namespace orvane::astro {
namespace {

using base::DateTime;
using base::Duration;

// Places spread over the globe, so that every call sees another point.
std::vector<std::pair<double, double>> places() {
  std::vector<std::pair<double, double>> list;
  for (int i = 0; i < 1024; ++i) list.emplace_back(-60.0 + (i * 37 % 140), -180.0 + (i * 97 % 360) + 0.25);
  return list;
}

void BM_TimeZoneNameAt(benchmark::State& state) {
  const auto points = places();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [lat, lng] = points[i++ % points.size()];
    benchmark::DoNotOptimize(timeZoneNameAt(lat, lng));
  }
}
BENCHMARK(BM_TimeZoneNameAt);

// A leaf tests at most eight rings of at most 49 vertices; the generated rings
// average 43 vertices.
void BM_RingContainsPoint(benchmark::State& state) {
  const auto vertices = static_cast<int>(state.range(0));
  std::vector<double> values;
  for (int k = 0; k < vertices; ++k) {
    const double angle = -2.0 * std::numbers::pi * k / vertices;  // clockwise
    values.push_back(std::sin(angle));
    values.push_back(std::cos(angle));
  }
  const ZoneBoundaryRing ring{values};
  const auto points = places();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [lat, lng] = points[i++ % points.size()];
    benchmark::DoNotOptimize(ringContainsPoint(ring, lat / 60.0, lng / 180.0));
  }
}
BENCHMARK(BM_RingContainsPoint)->Arg(43)->Arg(49);

void BM_IsNearZoneBorder(benchmark::State& state) {
  const auto points = places();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [lat, lng] = points[i++ % points.size()];
    benchmark::DoNotOptimize(isNearZoneBorder(etcGmtZoneForLongitude(lng), lat, lng));
  }
}
BENCHMARK(BM_IsNearZoneBorder);

void BM_LookupTimeZoneIdCached(benchmark::State& state) {
  PlaceZoneLookup lookup(platform::systemZoneRules());
  lookup.lookupTimeZoneId(52.52, 13.405);
  for (auto _ : state) benchmark::DoNotOptimize(lookup.lookupTimeZoneId(52.52, 13.405));
}
BENCHMARK(BM_LookupTimeZoneIdCached);

// Hours through one year from the given one.
std::int64_t yearStart(std::int64_t year) { return DateTime::utc(year).microsecondsSinceEpoch(); }

// Selected zone: 0 the device's (Europe/Berlin), 1 a fixed offset, 2 the
// zone Europe/Berlin.
void select(platform::SelectedTimeZone& selection, std::int64_t mode) {
  ::setenv("TZ", "Europe/Berlin", 1);
  ::tzset();
  if (mode == 1) selection.applyFixedOffsetZone(Duration::hours(2));
  if (mode == 2) selection.applyDisplayZone("Europe/Berlin", platform::EphemerisTimezoneStatus::mapperConfirmed);
}

// Arguments: the selected zone as in select(), then the year; the zone data
// lists transitions up to 2037 and computes later ones from its rule.
void BM_ToSelectedTimeZone(benchmark::State& state) {
  platform::SelectedTimeZone selection(platform::systemZoneRules());
  select(selection, state.range(0));
  const std::int64_t start = yearStart(state.range(1));
  std::int64_t hour = 0;
  for (auto _ : state) {
    const DateTime t = DateTime::fromMicrosecondsSinceEpoch(start + hour * Duration::kMicrosecondsPerHour + 1, true);
    benchmark::DoNotOptimize(selection.toSelectedTimeZone(t));
    hour = (hour + 1) % (365 * 24);
  }
}
BENCHMARK(BM_ToSelectedTimeZone)->Args({0, 2024})->Args({1, 2024})->Args({2, 2024})->Args({2, 2100});

void BM_ToSelectedTimeZoneWallClock(benchmark::State& state) {
  platform::SelectedTimeZone selection(platform::systemZoneRules());
  select(selection, state.range(0));
  const auto year = state.range(1);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        selection.toSelectedTimeZoneWallClock(base::WallClock{year, 1 + i % 12, 1 + i % 28, i % 24, 30}));
    ++i;
  }
}
BENCHMARK(BM_ToSelectedTimeZoneWallClock)->Args({0, 2024})->Args({1, 2024})->Args({2, 2024})->Args({2, 2100});

}  // namespace
}  // namespace orvane::astro
