// Per-minute Sun and Moon transit windows of 500 corridors around one
// observer for one day (goal: under 200 ms).
#include <benchmark/benchmark.h>

#include <numbers>
#include <random>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/core/corridor_transit_windows.h"

namespace orvane::aerospace {
namespace {

constexpr double kObserverLatitude = 47.37;
constexpr double kObserverLongitude = 8.54;

// 500 corridors of 10 sections 4 km apart, 5 to 150 km from the observer in
// every direction and at every altitude, each with 60 passes over the week.
TransitWindowRequest fiveHundredCorridors() {
  // The seed is fixed, and all values come from this one sequence: an added or moved draw changes
  // every corridor after it.
  std::mt19937 random(56);
  std::uniform_real_distribution<double> unit(0, 1);
  TransitWindowRequest request;
  request.periodStart = base::DateTime::utc(2026, 6, 1);
  request.periodEnd = base::DateTime::utc(2026, 6, 8);
  request.observerLatitude = kObserverLatitude;
  request.observerLongitude = kObserverLongitude;
  request.groundElevationM = 420;
  // The day searched begins two days after the observed week ends, so the passes are a past
  // pattern applied to a later day.
  request.windowStart = base::ZonedDateTime(base::DateTime::utc(2026, 6, 10));
  request.windowEnd = base::ZonedDateTime(base::DateTime::utc(2026, 6, 11));
  // Passes are kept in seconds, hence the division of the microseconds.
  const double weekStart = static_cast<double>(request.periodStart.microsecondsSinceEpoch()) / 1e6;
  for (int i = 0; i < 500; ++i) {
    const common::GeoPoint start = corridorDestinationPoint(5 + 145 * unit(random), kObserverLatitude,
                                                            kObserverLongitude, 2 * std::numbers::pi * unit(random));
    const double heading = 2 * std::numbers::pi * unit(random);
    const double median = 3000 + 37000 * unit(random);
    CorridorResult corridor;
    for (int s = 0; s < 10; ++s) {
      // Each centre is reckoned from the start point, not from the one before, so rounding does
      // not add up. The last lies 36 km along, which can put it up to 186 km from the observer.
      const common::GeoPoint centre = corridorDestinationPoint(4.0 * s, start.latitude, start.longitude, heading);
      CorridorSection section;
      section.latitude = centre.latitude;
      section.longitude = centre.longitude;
      section.bearing = heading;
      // The edges lie 1 to 3 either side of the centre line, left negative and right positive,
      // drawn anew for each section.
      section.left = -1 - 2 * unit(random);
      section.right = 1 + 2 * unit(random);
      // The median is at least 3000, so the lower bound never falls below 1500.
      section.low = median - 1500;
      section.median = median;
      section.high = median + 1500;
      section.samples = 60;
      corridor.sections.push_back(section);
    }
    // The count matches the 60 samples of each section, and the 7 days match the period above;
    // change them together. The times are drawn at random and left unsorted.
    for (int p = 0; p < 60; ++p) corridor.passes.push_back(weekStart + 7 * 86400 * unit(random));
    request.corridors.push_back(std::move(corridor));
  }
  return request;
}

void BM_TransitWindowsOf500CorridorsForOneDay(benchmark::State& state) {
  const TransitWindowRequest request = fiveHundredCorridors();
  std::size_t windows = 0;
  for (auto _ : state) {
    const auto found = computeTransitWindows(request);
    windows = found.size();
    benchmark::DoNotOptimize(found);
  }
  // Shows that the search had something to find: a fast time with zero windows would say little.
  state.counters["windows"] = static_cast<double>(windows);
}
BENCHMARK(BM_TransitWindowsOf500CorridorsForOneDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::aerospace
