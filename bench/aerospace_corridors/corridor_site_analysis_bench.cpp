// The site analysis and merge of 500 corridors for one observer (goal: under
// 50 ms): a busy site of 300 km radius whose corridors run in every
// direction, a third of them reported twice as overlapping pieces of the same
// stream, each with a week of flights seen at its sections.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/core/corridor_site_analysis.h"

namespace {

using namespace orvane::aerospace;

constexpr double kLatitude = 47, kLongitude = 8;

// Moves offsetKm sideways from the site, at a right angle to the heading (in radians), then lays a
// section every 6 km along it. Both ends are included: -120 to 120 km gives 41 sections.
CorridorResult lineCorridor(std::mt19937& random, int index, double fromKm, double toKm, double offsetKm,
                            double heading, double median, int flights) {
  std::normal_distribution<double> spread(0, 1);
  const orvane::common::GeoPoint middle =
      corridorDestinationPoint(offsetKm, kLatitude, kLongitude, heading + std::numbers::pi / 2);
  CorridorResult corridor;
  for (double km = fromKm; km <= toKm; km += 6) {
    const orvane::common::GeoPoint p = corridorDestinationPoint(km, middle.latitude, middle.longitude, heading);
    CorridorSection s{p.latitude, p.longitude, heading, -2, 2, median - 1500, median, median + 1500, flights, {}};
    for (int f = 0; f < flights; ++f) {
      // A flight needs 4 s per kilometre, so flight 2 passes km 60 at 40,000 + 240 s after the
      // base time. The id holds only index and flight, so it is the same at each section.
      s.observations.push_back({"s" + std::to_string(index) + "-" + std::to_string(f), spread(random),
                                median + 500 * spread(random), 1'736'000'000.0 + f * 20'000 + km * 4, {}, {}});
    }
    corridor.sections.push_back(std::move(s));
  }
  for (int f = 0; f < flights; ++f) corridor.passes.push_back(1'736'000'000.0 + f * 20'000);
  return corridor;
}

CorridorMergeRequest busySite() {
  // The fixed seed gives the same site on each run, so timings can be compared.
  std::mt19937 random(43);
  std::uniform_real_distribution<double> unit(0, 1);
  CorridorMergeRequest request;
  request.site.latitude = kLatitude;
  request.site.longitude = kLongitude;
  request.site.radius = 300;
  request.observer = {kLatitude, kLongitude, 500};
  // Three rounds add four corridors, so 375 streams fill the list to exactly 500, and 125 of them
  // have a second piece.
  for (int i = 0; static_cast<int>(request.site.corridors.size()) < 500; ++i) {
    const double heading = unit(random) * 2 * std::numbers::pi;
    const double offset = (unit(random) - 0.5) * 400;
    const double median = 3000 + unit(random) * 37000;
    // Gives 5 to 24 flights; the last starts at most 460,000 s after the first, within a week.
    const int flights = 5 + static_cast<int>(unit(random) * 20);
    request.site.corridors.push_back(lineCorridor(random, i, -120, 120, offset, heading, median, flights));
    // The second piece shares the index, and so the flight ids, with the first. They overlap from
    // 0 to 120 km, and this one runs 60 km further.
    if (i % 3 == 0) request.site.corridors.push_back(lineCorridor(random, i, 0, 180, offset, heading, median, flights));
  }
  return request;
}

void BM_MergeSiteCorridors(benchmark::State& state) {
  // Built once outside the timed loop and const, so each round merges the same input.
  const CorridorMergeRequest request = busySite();
  std::size_t merged = 0;
  for (auto _ : state) {
    const std::vector<CorridorResult> corridors = mergeSiteCorridors(request);
    merged = corridors.size();
    benchmark::DoNotOptimize(merged);
  }
  state.counters["corridors_out"] = static_cast<double>(merged);
}
BENCHMARK(BM_MergeSiteCorridors)->Unit(benchmark::kMillisecond);

}  // namespace
