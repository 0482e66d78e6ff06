#include "planning/photo_calculators/polar/core/polar_clock_hand.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(PolarClockHand, MirrorAndRotation) {
  struct Case {
    bool mirrored;
    int rotation;
    double position;
    double hand;
  };
  const Case cases[] = {
      {false, 0, 0, 0},       {true, 0, 0, 0},        // 12 stays up, mirrored or not
      {false, 0, 3, 3},       {true, 0, 3, 9},        // 3 o'clock, reflected to 9
      {false, 0, 11.5, 11.5}, {true, 0, 11.5, 0.5},   //
      {false, 90, 1, 4},      {false, -30, 1, 0},     // a quarter turn is 3 hours; −30 one back
      {false, -30, 0.5, 11.5}, {false, 270, 10, 7},   // wraps below 0 and past 12
      {true, 90, 3, 0},       {false, 360, 2.25, 2.25}, {false, 0, 12, 0},
      {false, 270, 6, 3},     {true, 90, 2, 1},       // 12 − 2 = 10, then 10 + 3 wraps to 1
      {false, 180, 1.5, 7.5},                         // the page's default rotation
  };
  for (const Case& c : cases) {
    const double hand = polarClockHandHours(c.mirrored, c.rotation, c.position);
    EXPECT_NEAR(hand, c.hand, 1e-12) << c.mirrored << " " << c.rotation << " " << c.position;
    EXPECT_GE(hand, 0);
    EXPECT_LT(hand, 12);
  }
}

}  // namespace
}  // namespace orvane::planning
