/*
 * Checks how the device's pitch and roll become a quarter turn and how that turn makes a portrait
 * page count as rotated. isLandscapeOrRotated updates the turn passed by reference, so the calls
 * in the second test depend on their order.
 */
#include "viewfinder/page/core/screen_rotation.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

TEST(ScreenRotationTest, QuarterTurnLimitsOnBothSides) {
  // The limits depend on the previous turn: from 0 a turn starts at a roll of 50 to 130 inclusive,
  // but an existing one holds strictly between 35 and 145. A roll of 40 therefore keeps a turn
  // without starting one.
  const struct {
    int previous;
    double pitch, roll;
    int turn;
  } cases[] = {
      {0, 86, 90, 0},     // lying flat keeps the previous value
      {1, -86, 0, 1},
      {0, 85, 90, 1},     // 85 is not flat
      {0, 0, 50, 1},      {0, 0, 49.9, 0}, {0, 0, 130, 1}, {0, 0, 130.1, 0},
      {0, 0, -90, -1},
      {1, 0, 35, 0},      {1, 0, 35.1, 1}, {1, 0, 145, 0}, {-1, 0, 144.9, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quarterTurnFromAttitude(c.previous, c.pitch, c.roll), c.turn)
        << c.previous << " " << c.pitch << " " << c.roll;
  }
}

TEST(ScreenRotationTest, LandscapeAlwaysPortraitOnlyWhenAutoRotatedAndTurned) {
  int turn = 0;
  EXPECT_TRUE(isLandscapeOrRotated({.width = 800, .height = 600, .autoRotate = false, .pitch = 0, .roll = 0}, turn));
  EXPECT_TRUE(isLandscapeOrRotated({.width = 800, .height = 600, .autoRotate = true, .pitch = 90, .roll = 170}, turn));
  EXPECT_FALSE(isLandscapeOrRotated({.width = 600, .height = 800, .autoRotate = false, .pitch = 0, .roll = 90}, turn));
  EXPECT_TRUE(isLandscapeOrRotated({.width = 600, .height = 800, .autoRotate = true, .pitch = 0, .roll = 90}, turn));
  EXPECT_EQ(turn, 1);
  // Between the limits the turn holds.
  EXPECT_TRUE(isLandscapeOrRotated({.width = 600, .height = 800, .autoRotate = true, .pitch = 0, .roll = 40}, turn));
  EXPECT_FALSE(isLandscapeOrRotated({.width = 600, .height = 800, .autoRotate = true, .pitch = 0, .roll = 10}, turn));
  EXPECT_EQ(turn, 0);
}

}  // namespace
}  // namespace orvane::viewfinder
