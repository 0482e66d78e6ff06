// A one-year seeker search for one place and composition, as the seeker's
// background computation runs it; the goal is under 2 s.
#include <benchmark/benchmark.h>

#include <string_view>

#include "base/zoned_date_time.h"
#include "planning/milky_way/core/milky_way_composition.h"
#include "planning/milky_way/core/milky_way_seeker_search.h"

namespace {

class FixedZone : public orvane::base::IanaZone {
 public:
  std::string_view name() const override { return "Bench/Fixed"; }
  std::int32_t offsetSecondsAt(std::int64_t) const override { return -7 * 3600; }
};

void BM_MilkyWaySeekerOneYear(benchmark::State& state) {
  const FixedZone zone;
  const nlohmann::json query = {
      {"lat", 32.0},
      {"lng", -111.0},
      {"ref", 0},
      {"start", orvane::base::ZonedDateTime::utc(2026, 1, 1, 7).millisecondsSinceEpoch()},
      {"end", orvane::base::ZonedDateTime::utc(2026, 12, 31, 7).millisecondsSinceEpoch()},
      {"lst", 18.0},
  };
  for (auto _ : state) benchmark::DoNotOptimize(orvane::planning::runMilkyWaySeekerSearch(query, zone));
}
BENCHMARK(BM_MilkyWaySeekerOneYear)->Unit(benchmark::kMillisecond);

// The composition catalogue of a new latitude, computed on the interface thread.
void BM_MilkyWayCompositionCatalogue(benchmark::State& state) {
  const std::int64_t epoch = orvane::base::ZonedDateTime::utc(2025, 3, 21).millisecondsSinceEpoch();
  double latitude = 30.0;
  for (auto _ : state) {
    latitude += 0.1;  // past the memo's 0.05 degrees
    benchmark::DoNotOptimize(orvane::planning::compositionCatalogue(epoch, latitude));
  }
}
BENCHMARK(BM_MilkyWayCompositionCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
