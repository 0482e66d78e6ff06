#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <numbers>
#include <vector>

#include "base/local_vector.h"
#include "planning/meteors/core/active_meteor_showers.h"
#include "planning/meteors/core/meteor_animator.h"
#include "planning/meteors/core/meteor_frame_driver.h"
#include "viewfinder/sky/core/view_projection.h"
#include "viewfinder/sky/meteor_streak_layer.h"

namespace {

using namespace orvane::planning;
using orvane::base::DateTime;

const MeteorShowerRecord& geminids() { return meteorShowerTable()[9]; }

// One live viewfinder frame with the list at capacity: the radiant and rate
// (cached within 2 s), the tick at a rate that keeps the list full, and the
// paths the renderer draws for every streak.
void BM_MeteorLiveFrame(benchmark::State& state) {
  const DateTime t = DateTime::utc(2026, 12, 14, 0);
  const ViewCone cone{55, 100, 40};
  resetMeteorSimulationState();
  MeteorAnimator& animator = meteorAnimator();
  resetAnimator(animator);
  animator.capacity = MeteorAnimator::kLiveCapacity;
  std::int64_t wallMs = 0;
  for (int i = 0; i < 200; ++i) {
    updateRadiantAndRate(geminids(), t, 47.4, 8.5, std::nullopt, wallMs);
    tickLive(animator, cone, meteorSimulationState().radiant, geminids(), 1.0 / 60, 200000);
  }
  std::size_t points = 0;
  for (auto _ : state) {
    wallMs += 16;
    updateRadiantAndRate(geminids(), t, 47.4, 8.5, std::nullopt, wallMs);
    const auto& radiant = meteorSimulationState().radiant;
    tickLive(animator, cone, radiant, geminids(), 1.0 / 60, 200000);
    for (const MeteorStreak& streak : animator.streaks) {
      const std::vector<orvane::base::LocalVector> path = streakPath(*radiant, streak);
      points += path.size();
    }
    benchmark::DoNotOptimize(points);
  }
  state.counters["streaks"] = static_cast<double>(animator.streaks.size());
}
BENCHMARK(BM_MeteorLiveFrame)->Unit(benchmark::kMicrosecond);

// The viewfinder's picture of the cone {55, 100, 40}: looking at azimuth
// 100°, 55° up, 80° high.
orvane::viewfinder::ViewProjection viewOfTheCone(QSize size) {
  orvane::viewfinder::ViewCameraPose pose;
  pose.heading = 100 * std::numbers::pi / 180;
  pose.pitch = 55 * std::numbers::pi / 180;
  pose.fieldOfView = 80 * std::numbers::pi / 180;
  return orvane::viewfinder::buildViewProjection(pose, {double(size.width()), double(size.height())});
}

// The streaks of the animator as the viewfinder's meteor port hands them to
// the sky painter.
std::vector<orvane::viewfinder::DrawnMeteorStreak> drawnStreaks() {
  const MeteorAnimator& animator = meteorAnimator();
  std::vector<orvane::viewfinder::DrawnMeteorStreak> streaks;
  if (!animator.radiant) return streaks;
  streaks.reserve(animator.streaks.size());
  for (const MeteorStreak& streak : animator.streaks) {
    streaks.push_back({.path = streakPath(*animator.radiant, streak),
                       .magnitude = streak.magnitude,
                       .age = streak.age,
                       .duration = streak.duration,
                       .lifetime = streakLifetime(streak)});
  }
  return streaks;
}

constexpr QRgb kNightSky = 0xFF0B1026;

// One frame drawn: the sky cleared and the streaks painted over it.
void drawFrame(QImage& picture, const orvane::viewfinder::ViewProjection& view) {
  picture.fill(kNightSky);
  QPainter painter(&picture);
  orvane::viewfinder::paintMeteorStreaks(painter, view, drawnStreaks());
}

std::size_t pixelsOffTheSky(const QImage& picture) {
  std::size_t count = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    count += static_cast<std::size_t>(std::count_if(line, line + picture.width(), [](QRgb p) { return p != kNightSky; }));
  }
  return count;
}

// The same through the frame driver, accelerated, its resets, rate choice
// and repaint decision included, and the streaks drawn into a 1280 × 800
// picture of the cone as the viewfinder's sky paints them. Accelerated, the
// driver shows some 600 meteors an hour, so most frames have none: the
// simulation runs until a frame holds streaks, and each timed frame is the
// next one from there.
void BM_MeteorDriverFrame(benchmark::State& state) {
  resetMeteorSimulationState();
  resetAnimator(meteorAnimator());
  MeteorFrameInputs frame{.playback = MeteorPlayback::accelerated,
                          .shower = &geminids(),
                          .planningTime = DateTime::utc(2026, 12, 14, 0),
                          .latitude = 47.4,
                          .longitude = 8.5,
                          .cone = {55, 100, 40},
                          .openSky = 0.7,
                          .elapsedSeconds = 1.0 / 60};
  for (int i = 0; i < 600 || (meteorAnimator().streaks.size() < 2 && i < 600'000); ++i) {
    frame.wallClockMs += 16;
    meteorFrameDriver(frame);
  }
  const MeteorAnimator animatorAtStart = meteorAnimator();
  const MeteorSimulationState simulationAtStart = meteorSimulationState();
  frame.wallClockMs += 16;
  QImage picture(1280, 800, QImage::Format_ARGB32_Premultiplied);
  const orvane::viewfinder::ViewProjection view = viewOfTheCone(picture.size());
  meteorFrameDriver(frame);
  drawFrame(picture, view);
  const std::size_t streaks = meteorAnimator().streaks.size();
  const std::size_t painted = pixelsOffTheSky(picture);
  if (painted == 0) {
    state.SkipWithError("the frame drew no streaks");
    return;
  }
  for (auto _ : state) {
    meteorAnimator() = animatorAtStart;
    meteorSimulationState() = simulationAtStart;
    benchmark::DoNotOptimize(meteorFrameDriver(frame));
    drawFrame(picture, view);
    benchmark::DoNotOptimize(picture.constBits());
  }
  state.counters["streaks"] = static_cast<double>(streaks);
  state.counters["paintedPixels"] = static_cast<double>(painted);
}
BENCHMARK(BM_MeteorDriverFrame)->Unit(benchmark::kMicrosecond);

// The worst accumulation frame: a new 5-minute step re-draws the trails, the
// expected count over two hours and up to 300 finished streaks seeded.
void BM_MeteorAccumulationRedraw(benchmark::State& state) {
  const ViewCone cone{55, 100, 60};
  const MeteorCountPlace place{.latitude = 47.4, .longitude = 8.5, .accumulationHours = 2.0};
  resetMeteorSimulationState();
  std::int64_t step = 0;
  for (auto _ : state) {
    const DateTime t = DateTime::utc(2026, 12, 14, 0).add(orvane::base::Duration::minutes(5 * (step++ % 12)));
    const HorizonDirection radiant = computeRadiantPosition(geminids(), t, 47.4, 8.5);
    accumulateForView(geminids(), radiant, cone, t, place, 0.8);
    benchmark::DoNotOptimize(meteorAnimator().streaks.size());
  }
  state.counters["streaks"] = static_cast<double>(meteorAnimator().streaks.size());
}
BENCHMARK(BM_MeteorAccumulationRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
