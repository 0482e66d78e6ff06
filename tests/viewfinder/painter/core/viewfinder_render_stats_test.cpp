/*
 * Checks the record kept after each paint: its own duration and counts, plus a paint time and
 * frame rate smoothed against the previous record. Each new record is computed from the one
 * before, so the tests feed in hand-made predecessors.
 */
#include "viewfinder/painter/core/viewfinder_render_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::viewfinder {
namespace {

// Builds a predecessor with just the three fields that smoothing reads; the others keep their
// defaults.
ViewfinderRenderStats record(double smoothedMs, double fps, std::int64_t timestampMicros) {
  ViewfinderRenderStats s;
  s.smoothedPaintMs = smoothedMs;
  s.smoothedFps = fps;
  s.timestampMicros = timestampMicros;
  return s;
}

TEST(ViewfinderRenderStats, FirstPaintHasNoRateAndItsOwnTime) {
  // The duration comes in microseconds, so 12500 is 12.5 ms. With no earlier record there is no
  // interval to take a rate from, hence 0.
  const ViewfinderRenderStats s = nextViewfinderRenderStats(std::nullopt, 12500, 1'000'000, {3, 2, 400, 7});
  EXPECT_DOUBLE_EQ(s.paintMs, 12.5);
  EXPECT_DOUBLE_EQ(s.smoothedPaintMs, 12.5);
  EXPECT_DOUBLE_EQ(s.smoothedFps, 0);
  EXPECT_EQ(s.buildingCount, 3);
  EXPECT_EQ(s.modelsVisited, 2);
  EXPECT_EQ(s.modelTriangles, 400);
  EXPECT_EQ(s.clippedTriangles, 7);
  EXPECT_EQ(s.timestampMicros, 1'000'000);
}

TEST(ViewfinderRenderStats, LaterPaintsSmoothTimeAndRate) {
  struct Case {
    const char* name;
    ViewfinderRenderStats previous;
    std::int64_t now;
    double fps;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      // 50 ms after a record without a rate: 20, taken as it is.
      {"first rate", record(10, 0, 1'000'000), 1'050'000, 20},
      {"smoothed rate", record(10, 60, 1'000'000), 1'020'000, 0.82 * 60 + 0.18 * 50},
      {"same microsecond keeps the rate", record(10, 60, 1'000'000), 1'000'000, 60},
      {"clock going back keeps the rate", record(10, 60, 1'000'000), 999'000, 60},
      // 2 ms apart: 500 held to 240, on both sides of the smoothing branch.
      {"held to 240", record(10, 0, 1'000'000), 1'002'000, 240},
      {"held to 240, smoothed", record(10, 100, 1'000'000), 1'002'000, 0.82 * 100 + 0.18 * 240},
      {"unknown rate is replaced", record(10, nan, 1'000'000), 1'020'000, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ViewfinderRenderStats s = nextViewfinderRenderStats(c.previous, 20000, c.now, {});
    EXPECT_DOUBLE_EQ(s.paintMs, 20);
    // The old value weighs 0.82 and the new one 0.18, here 11.8 ms. The rate uses the same
    // weights: 20 ms between paints is 50 per second, and 60 before it gives 58.2.
    EXPECT_DOUBLE_EQ(s.smoothedPaintMs, 0.82 * 10 + 0.18 * 20);
    EXPECT_NEAR(s.smoothedFps, c.fps, 1e-9);
    EXPECT_EQ(s.timestampMicros, c.now);
  }
}

}  // namespace
}  // namespace orvane::viewfinder
