// One night's ranking over the whole packaged catalogue, as the night page's
// worker runs it: Paris, a winter night with the Moon up part of the time,
// the default faintest magnitude and the faintest one offered.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/civil_calendar.h"
#include "base/date_time.h"
#include "planning/deep_sky/core/deep_sky_catalogue_reader.h"
#include "planning/deep_sky/core/deep_sky_night_window.h"
#include "planning/deep_sky/core/night_target_ranking.h"

namespace {

using namespace orvane::planning;

const DeepSkyCatalogue& catalogue() {
  static const DeepSkyCatalogue loaded = [] {
    std::ifstream file(ORVANE_DEEP_SKY_ASSET, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return parseDeepSkyCatalogue(content.str(), "bench");
  }();
  return loaded;
}

const orvane::astro::sky::LocalClock kUtcClock{
    [](std::int64_t ms) {
      return orvane::base::WallClock::of(orvane::base::DateTime::fromMillisecondsSinceEpoch(ms, true));
    },
    [](const orvane::base::WallClock& reading) {
      return orvane::base::floorDivide<std::int64_t>(reading.asUtcMicroseconds(), 1000);
    }};

void BM_RankOneNight(benchmark::State& state) {
  constexpr std::int64_t kJanuary20Noon = 1768910400000;  // 2026-01-20T12:00Z, Moon a waxing crescent
  const double latitude = 48.85;
  const double longitude = 2.35;
  const auto window = computeDeepSkyNightWindow(kJanuary20Noon, kJanuary20Noon + 86400000, latitude, longitude, -18);
  if (!window) {
    state.SkipWithError("no night window");
    return;
  }
  const NightTargetJob job = buildNightTargetJob(catalogue().objects, static_cast<double>(state.range(0)), *window,
                                                 latitude, longitude, 20, true, {}, -18, {}, kUtcClock);
  for (auto _ : state) {
    NightTargetJobResult result = runNightTargetJob(job);
    benchmark::DoNotOptimize(result.targets.data());
  }
  state.counters["candidates"] = static_cast<double>(job.candidates.size());
}
BENCHMARK(BM_RankOneNight)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace
