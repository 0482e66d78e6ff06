#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "planning/eclipse_planner/sequence/core/sequence_exposure_limits.h"

namespace {

using namespace orvane::planning;

// A body offering third stops: f/2.8–22, ISO 100–25600, 1/8000–30 s.
orvane::camera::CameraExposureChoices thirdStopBody() {
  orvane::camera::CameraExposureChoices choices;
  for (int j = 9; j <= 27; ++j) choices.apertureChoices.push_back(std::exp2(j / 6.0));
  for (int j = 0; j <= 24; ++j) choices.isoChoices.push_back(std::llround(100 * std::exp2(j / 3.0)));
  for (int j = -39; j <= 15; ++j) choices.shutterChoices.push_back(std::exp2(j / 3.0));
  choices.apertureWritable = choices.isoWritable = choices.shutterWritable = true;
  return choices;
}

// Plans the limits of a 5 s interval timelapse on that body, then solves and
// snaps every frame of a day-to-night ramp: EV100 14 in daylight falling
// smoothly to −6 under the stars.
void BM_PlanAndSolveTimelapseExposures(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  CameraExposureOffer offer;
  offer.choices = thirdStopBody();
  const ExposureSnap snap{[](const ExposureTriple& t) { return t; }, offer.choices};
  std::vector<double> ramp;
  for (int i = 0; i < frames; ++i) ramp.push_back(-6 + 20 / (1 + std::exp((i - frames / 2.0) / (frames / 11.0))));
  std::int64_t solved = 0;
  for (auto _ : state) {
    const std::optional<ExposureLimits> limits = narrowExposureLimits(ExposureLimitRequest{}, &offer);
    for (const double ev : ramp) {
      const std::optional<ExposureTriple> triple = solveSnappedExposure(limits, &snap, 100, 1, ev, 8);
      solved += triple.has_value();
      benchmark::DoNotOptimize(triple);
    }
  }
  state.counters["solved"] = static_cast<double>(solved) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlanAndSolveTimelapseExposures)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
