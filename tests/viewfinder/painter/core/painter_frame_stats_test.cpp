/*
 * Checks how one paint's measurements are folded into the running frame record. Paint time and
 * timestamps go in as microseconds, the record holds milliseconds and frames per second, and the
 * previous record supplies both the smoothed values and the time from which the rate is derived.
 */
#include "viewfinder/painter/core/painter_frame_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::viewfinder {
namespace {

// Sets just the fields that the next record is smoothed from; the rest keep their defaults.
PainterFrameStats record(double smoothedMs, double fps, std::int64_t timestamp) {
  PainterFrameStats s;
  s.smoothedPaintMs = smoothedMs;
  s.smoothedFps = fps;
  s.timestamp = timestamp;
  return s;
}

TEST(PainterFrameStats, FirstPaintHasNoRateAndItsOwnTime) {
  const PainterFrameStats s = nextPainterFrameStats(std::nullopt, 12500, 1'000'000, {3, 2, 400, 7});
  EXPECT_DOUBLE_EQ(s.lastPaintMs, 12.5);
  EXPECT_DOUBLE_EQ(s.smoothedPaintMs, 12.5);
  EXPECT_DOUBLE_EQ(s.smoothedFps, 0);
  EXPECT_EQ(s.modelCount, 3);
  EXPECT_EQ(s.modelsDrawn, 2);
  EXPECT_EQ(s.trianglesProcessed, 400);
  EXPECT_EQ(s.clippedTriangles, 7);
  EXPECT_EQ(s.timestamp, 1'000'000);
}

TEST(PainterFrameStats, LaterPaintsSmoothTimeAndRate) {
  struct Case {
    const char* name;
    PainterFrameStats previous;
    std::int64_t now;
    double fps;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Smoothing keeps 0.82 of the old value and adds 0.18 of the new, so 60 and 50 fps give 58.2.
  // One microsecond between paints would be 1,000,000 fps, hence the cap.
  const Case cases[] = {
      // 20 ms since the last record: 50 fps raw, taken as it is while no rate exists yet.
      {"first rate", record(10, 0, 1'000'000), 1'020'000, 50},
      {"smoothed rate", record(10, 60, 1'000'000), 1'020'000, 0.82 * 60 + 0.18 * 50},
      {"same microsecond keeps the rate", record(10, 60, 1'000'000), 1'000'000, 60},
      {"clock going back keeps the rate", record(10, 60, 1'000'000), 999'000, 60},
      {"held to 240", record(10, 0, 1'000'000), 1'000'001, 240},
      {"unknown rate is smoothed", record(10, nan, 1'000'000), 1'020'000, nan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PainterFrameStats s = nextPainterFrameStats(c.previous, 20000, c.now, {});
    // Paint time is smoothed to 11.8 ms in each case, even when the clock stands still and the
    // rate can't be updated.
    EXPECT_DOUBLE_EQ(s.smoothedPaintMs, 0.82 * 10 + 0.18 * 20);
    // NaN compares unequal to everything, so EXPECT_NEAR would fail here even on the expected
    // result.
    if (std::isnan(c.fps)) {
      EXPECT_TRUE(std::isnan(s.smoothedFps));
    } else {
      EXPECT_NEAR(s.smoothedFps, c.fps, 1e-9);
    }
  }
}

}  // namespace
}  // namespace orvane::viewfinder
