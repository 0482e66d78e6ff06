/*
 * Checks the exposure value against its formula and the pick of the nearest ISO rung, which yields
 * a rung even for NaN and values past the ladder's end.
 */
#include "planning/exposure/core/exposure_value.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

TEST(ExposureValue, Ev100AndTheNearestLadderIso) {
  EXPECT_NEAR(exposureEv100(8, 1.0 / 125, 100), std::log2(64 * 125.0), 1e-12);
  EXPECT_NEAR(exposureEv100(8, 1.0 / 125, 100), 12.97, 0.005);
  // Doubling the ISO takes exactly one stop off.
  EXPECT_NEAR(exposureEv100(8, 1.0 / 125, 200), std::log2(64 * 125.0) - 1, 1e-12);
  EXPECT_EQ(nearestLadderIso(112.5), 100);
  EXPECT_EQ(nearestLadderIso(90), 80);
  EXPECT_EQ(nearestLadderIso(7000), 6400);
  EXPECT_EQ(nearestLadderIso(std::nan("")), 50);
  EXPECT_EQ(nearestLadderIso(1e9), 102400);
}

}  // namespace
}  // namespace orvane::planning
