#include "aerospace/station_transits/core/pass_exposure_guide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace orvane::aerospace {
namespace {

TEST(PassExposureGuide, TheSkyEvFollowsItsTableAndHoldsAtTheEnds) {
  struct Case {
    double sunAlt, pollution, ev;
  };
  for (const Case& c : {Case{30, 0, 14}, Case{10, 0, 14}, Case{5, 0, 13.5}, Case{0, 0, 13}, Case{-2, 0, 12},
                        Case{-4, 0, 11}, Case{-6, 0, 9}, Case{-7, 0, 7}, Case{-8, 0, 5}, Case{-12, 0, -1},
                        Case{-15, 0, -3.5}, Case{-18, 0, -6}, Case{-40, 0, -6}, Case{-18, 0.5, -4.5},
                        Case{-18, 2, -3}, Case{-18, -1, -6}}) {
    EXPECT_NEAR(skyExposureValue(c.sunAlt, c.pollution), c.ev, 1e-12) << c.sunAlt << " " << c.pollution;
  }
}

TEST(PassExposureGuide, TheSafeShutterFallsBackToThirtySeconds) {
  // Deep night at ISO 100, f/2: 4 / 2^-6 = 256 s.
  EXPECT_NEAR(passSafeShutterSeconds(100, 2, -30, 0), 256, 1e-9);
  // ISO 1600 is four stops more: 16 s.
  EXPECT_NEAR(passSafeShutterSeconds(1600, 2, -30, 0), 16, 1e-9);
  // Twilight at ISO 800, f/2.8: 7.84 / 2^12 ≈ 0.0019 s, not a useful trail: 30 s.
  EXPECT_EQ(passSafeShutterSeconds(800, 2.8, -4, 0), 30);
  EXPECT_EQ(passSafeShutterSeconds(100, 1, 0, 0), 30);  // 1 / 8192 s
  EXPECT_EQ(passSafeShutterSeconds(100, 2, std::numeric_limits<double>::quiet_NaN(), 0), 256);
  EXPECT_EQ(passSafeShutterSeconds(0, 2, -30, 0), 30);  // no ISO: infinite time
}

TEST(PassExposureGuide, TheFrameLengthIsTheSafeShutterRoundedIntoOneToThirty) {
  for (const auto& [safe, frame] : std::vector<std::pair<double, int>>{{45, 30}, {30, 30}, {12.4, 12}, {12.5, 13},
                                                                      {0.6, 1}, {0.3, 1}}) {
    EXPECT_EQ(clampedPassExposureSeconds(safe), frame) << safe;
  }
}

TEST(PassExposureGuide, TheFocalLengthFitsTheWholeTrail) {
  const std::vector<double> ladder{8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 35, 50};
  // 100 degrees of sky: v = 125, f = 43.27 / (2 tan 62.5) = 11.3 mm.
  EXPECT_NEAR(skyAngleBetween({0, 0}, {0, 100}), 100, 1e-9);
  EXPECT_EQ(recommendedFocalForPass({0, 0}, {40, 50}, {0, 100}, 36, 24, ladder), 11);
  // Overhead from horizon to horizon is 180 degrees: none; so is no span.
  EXPECT_EQ(recommendedFocalForPass({0, 0}, {90, 0}, {0, 180}, 36, 24, ladder), std::nullopt);
  EXPECT_EQ(recommendedFocalForPass({20, 10}, {20, 10}, {20, 10}, 36, 24, ladder), std::nullopt);
  // Just under 170: v capped at 170, f = 43.27 / (2 tan 85) = 1.9 mm: the shortest, 8 mm.
  EXPECT_EQ(recommendedFocalForPass({0, 0}, {0, 84}, {0, 169}, 36, 24, ladder), 8);
  // A short trail of 10 degrees on a small sensor: v = 12.5, f = 21.6 / (2 tan 6.25) = 98.4 mm: 50 mm.
  EXPECT_EQ(recommendedFocalForPass({30, 0}, {35, 5}, {40, 0}, 17.3, 13, ladder), 50);
}

}  // namespace
}  // namespace orvane::aerospace
