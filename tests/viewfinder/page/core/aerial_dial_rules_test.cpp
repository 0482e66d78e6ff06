/*
 * Checks the arithmetic that turns pointer positions into a height, an angle or a heading for the
 * aerial view's dials, without a widget. Heights lie on a logarithmic scale with stops that
 * attract nearby values, while angles lie on linear scales with limits. A missing result means
 * that the pointer asks for no change.
 */
#include "viewfinder/page/core/aerial_dial_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::viewfinder {
namespace {

TEST(AerialAltitudeDialTest, DraggingUpMultipliesTheHeightByEEvery86Pixels) {
  EXPECT_NEAR(altitudeForDrag(120, -86), 120 * std::exp(1.0), 1e-9);  // about 326 m
  // Half of 86 pixels multiplies by the square root of e: 120 × 1.6487 = 197.85. Screen y grows
  // downwards, so a negative drag raises the height.
  EXPECT_NEAR(altitudeForDrag(120, -43), 197.85, 0.01);
  EXPECT_NEAR(altitudeForDrag(120, 86), 120 / std::exp(1.0), 1e-9);
  EXPECT_EQ(altitudeForDrag(11000, -86), 12000);
  EXPECT_EQ(altitudeForDrag(2, 200), 1);
  EXPECT_EQ(altitudeForDrag(20000, 0), 12000);  // the start is clamped first
}

TEST(AerialAltitudeDialTest, AStopCatchesWithinSixPixelsOnTheScale) {
  EXPECT_EQ(snapAltitude(295, false), 300);                             // 1.4 px
  EXPECT_NEAR(snapAltitude(120 * std::exp(1.0), false), 326.19, 0.01);  // 7.3 px from 300: free
  // Just inside and just outside the 6 px of the 120 m stop.
  EXPECT_EQ(snapAltitude(120 * std::exp(5.9 / 86), false), 120);
  EXPECT_NEAR(snapAltitude(120 * std::exp(6.1 / 86), false), 120 * std::exp(6.1 / 86), 1e-9);
  EXPECT_EQ(snapAltitude(120 * std::exp(-5.9 / 86), false), 120);
  const std::array<double, 8> us = altitudeDetentsM(true);
  const std::array<double, 8> usMetres{30.48, 60.96, 121.92, 304.8, 609.6, 1524, 3048, 6096};
  for (std::size_t i = 0; i < us.size(); ++i) EXPECT_NEAR(us[i], usMetres[i], 1e-9);
  // On the scale, 125 m lies 86 × ln(125 / 121.92) = 2.1 pixels from the 400 ft stop.
  EXPECT_NEAR(snapAltitude(125, true), 121.92, 1e-9);
  EXPECT_EQ(snapAltitude(125, false), 120);
}

TEST(AerialAngleSliderTest, TapsStepTowardsTheTapAndDragsMoveTheScaleWithTheFinger) {
  // The fields are minimum, maximum and pixels per degree. A tap adds its offset, 40 + 50 / 5 =
  // 50, but is ignored under 36 pixels; a drag subtracts, 40 − 25 / 5 = 35.
  const AngleScale pitch{0, 90, 5};
  EXPECT_EQ(angleForTap(40, 50, pitch), 50);
  EXPECT_EQ(angleForTap(40, 30, pitch), std::nullopt);
  EXPECT_EQ(angleForTap(40, -35.9, pitch), std::nullopt);
  EXPECT_NEAR(*angleForTap(40, -36, pitch), 32.8, 1e-12);
  EXPECT_EQ(angleForTap(40, 35, pitch), std::nullopt);
  EXPECT_NEAR(*angleForTap(40, 36, pitch), 47.2, 1e-12);
  EXPECT_EQ(angleForTap(40, 300, pitch), 90);
  EXPECT_EQ(angleForDrag(40, 25, pitch), 35);
  EXPECT_EQ(angleForDrag(40, -500, pitch), 90);
  EXPECT_EQ(angleForDrag(40, 500, pitch), 0);
  const AngleScale roll{-40, 400, 3};
  EXPECT_EQ(angleForDrag(0, 60, roll), -20);
}

TEST(AerialAngleSliderTest, TheValueReadsRoundedHalfAwayFromZero) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{44.5, "45\u00B0"}, {44.4, "44\u00B0"}, {-44.5, "-45\u00B0"}, {0, "0\u00B0"}, {90, "90\u00B0"}};
  for (const Case& c : cases) EXPECT_EQ(angleTapeValueText(c.value), c.text) << c.value;
}

TEST(AerialHeadingDialTest, TheHeadingPointsFromTheCentreToThePointer) {
  struct Case {
    double dx;
    double dy;
    double heading;
  };
  for (const Case& c : {Case{0, -10, 0}, Case{10, 0, 90}, Case{0, 10, 180}, Case{-10, 0, 270}, Case{10, -10, 45},
                        Case{-10, -10, 315}}) {
    EXPECT_NEAR(*headingAtOffset(c.dx, c.dy), c.heading, 1e-9) << c.dx << "," << c.dy;
  }
  // The centre itself has no direction, so no heading is given.
  EXPECT_EQ(headingAtOffset(0, 0), std::nullopt);
}

}  // namespace
}  // namespace orvane::viewfinder
