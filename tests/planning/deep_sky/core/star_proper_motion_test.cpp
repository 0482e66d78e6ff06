/*
 * Checks shifting a star's position by its yearly motion over a number of years, with right
 * ascension in hours, declination in degrees and the rates in milliarcseconds a year.
 */
#include "planning/deep_sky/core/star_proper_motion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

TEST(StarProperMotion, WithoutMotionThePositionIsUnchanged) {
  const StarPosition sirius{6.7525, -16.7161};
  const StarPosition moved = applyProperMotion(sirius, 0, 0, 26.5);
  EXPECT_EQ(moved.rightAscensionHours, sirius.rightAscensionHours);
  EXPECT_EQ(moved.declinationDeg, sirius.declinationDeg);
}

TEST(StarProperMotion, MovesAlongTheLocalEastAndNorthAxes) {
  // Barnard's Star: μα cos δ = −798.58, μδ = 10328.12 mas/yr (Hipparcos).
  const StarPosition barnard{17.963472, 4.693391};
  const double years = 26.5;
  const StarPosition moved = applyProperMotion(barnard, -798.58, 10328.12, years);
  const double dDec = (moved.declinationDeg - barnard.declinationDeg) * 3600 * 1000;  // mas
  // Hours × 15 gives degrees; the cosine turns the coordinate difference into an angle on the sky,
  // because the rate passed in already includes cos δ.
  const double dRa = (moved.rightAscensionHours - barnard.rightAscensionHours) * 15 * 3600 * 1000 *
                     std::cos(barnard.declinationDeg * M_PI / 180);
  EXPECT_NEAR(dDec, 10328.12 * years, 200);  // 274 arcseconds north
  EXPECT_NEAR(dRa, -798.58 * years, 200);
  // Backwards in time the other way.
  const StarPosition earlier = applyProperMotion(barnard, -798.58, 10328.12, -years);
  EXPECT_NEAR((earlier.declinationDeg - barnard.declinationDeg) * 3600 * 1000, -10328.12 * years, 200);
}

TEST(StarProperMotion, RightAscensionStaysInTheDay) {
  const StarPosition nearZero{0.00001, 10};
  // 100 years at −1000 mas a year is 100″ west, about 0.0019 h at declination 10°, so 0.00001 h
  // falls below zero and has to wrap to about 23.998 h.
  const StarPosition moved = applyProperMotion(nearZero, -1000, 0, 100);
  EXPECT_GE(moved.rightAscensionHours, 0);
  EXPECT_LT(moved.rightAscensionHours, 24);
  EXPECT_GT(moved.rightAscensionHours, 23.99);
}

}  // namespace
}  // namespace orvane::planning
