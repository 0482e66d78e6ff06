/*
 * Pins the geometry and shading of the flat glow strip. Azimuth 0 to 360 runs across the width and
 * altitude 0 to 45 runs up the height, so y shrinks as altitude grows. The other tests fix the
 * limits below which the horizon line, the glow band and single cells are left out.
 */
#include "planning/skyglow/core/skyglow_strip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

TEST(SkyglowStrip, AzimuthRunsAcrossAndAltitudeUpFromTheBottomEdge) {
  struct Case {
    double altitude, azimuth;
    std::optional<StripPoint> point;  // on a 360 x 150 strip
  };
  // y is 150 * (1 - altitude / 45), so 15 degrees gives 100. Altitudes up to and including 55
  // still get a point, with a negative y; beyond that, below 0 or for NaN there is none.
  const Case cases[] = {
      {0, 0, StripPoint{0, 150}},        {45, 90, StripPoint{90, 0}},   {15, 180, StripPoint{180, 100}},
      {50, 270, StripPoint{270, -150.0 / 9}},  // above the top edge, still drawn
      {55, 0, StripPoint{0, -150.0 * 10 / 45}}, {55.01, 0, std::nullopt}, {56, 0, std::nullopt},
      {-0.01, 0, std::nullopt},          {std::numeric_limits<double>::quiet_NaN(), 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<StripPoint> point = skyglowStripPoint(c.altitude, c.azimuth, 360, 150);
    ASSERT_EQ(point.has_value(), c.point.has_value()) << c.altitude;
    if (!point) continue;
    EXPECT_NEAR(point->x, c.point->x, 1e-9) << c.altitude;
    EXPECT_NEAR(point->y, c.point->y, 1e-9) << c.altitude;
  }
}

TEST(SkyglowStrip, TheHorizonIsDrawnOnlyWhereItRisesAboveAThirdOfADegree) {
  EXPECT_FALSE(stripShowsHorizon({}));
  EXPECT_FALSE(stripShowsHorizon({0, 0.3, 0.1}));
  EXPECT_TRUE(stripShowsHorizon({0, 0.31, 0.1}));
}

TEST(SkyglowStrip, TheHorizonBandShowsAboveAFourHundredthOfGlow) {
  EXPECT_FALSE(skyglowBandAlpha(0, 1));
  EXPECT_FALSE(skyglowBandAlpha(1, 0));
  EXPECT_FALSE(skyglowBandAlpha(0.5, 0.08));  // exactly 0.04
  ASSERT_TRUE(skyglowBandAlpha(0.5, 0.0802));
  // The alpha is half the product of the two arguments: 0.5 * 0.0802 = 0.0401, halved to 0.02005.
  EXPECT_NEAR(*skyglowBandAlpha(0.5, 0.0802), 0.02005, 1e-12);
  EXPECT_DOUBLE_EQ(*skyglowBandAlpha(1, 0.6), 0.3);
  EXPECT_DOUBLE_EQ(*skyglowBandAlpha(1, 2), 0.5);  // clamped
}

TEST(SkyglowStrip, CellStrengthStartsAboveSevenHundredths) {
  EXPECT_EQ(skyglowCellStrength(0.07, 1), 0);     // exactly 0.07: no cell
  EXPECT_EQ(skyglowCellStrength(0.14, 0.5), 0);   // the product counts
  EXPECT_GT(skyglowCellStrength(0.0701, 1), 0);
  EXPECT_DOUBLE_EQ(skyglowCellStrength(1, 1), 1);
  // The range from 0.07 to 1 is stretched to 0 to 1 before the power: (0.535 - 0.07) / 0.93 = 0.5.
  EXPECT_NEAR(skyglowCellStrength(0.535, 1), std::pow(0.5, 2.2), 1e-12);
  EXPECT_EQ(skyglowCellStrength(1, 0), 0);
}

TEST(SkyglowStrip, CellBoxesOverlapTheirRightAndLowerNeighbours) {
  // 900 x 150: each cell 10 px wide and 5 px high.
  EXPECT_EQ(skyglowCellBox(0, 0, 900, 150), (StripBox{0, 145, 10.5, 150.5}));
  // The four numbers are left, top, right and bottom edges. Altitude bin 29 is the top row, and
  // the half pixel of overlap runs past the strip's right edge in the last column.
  EXPECT_EQ(skyglowCellBox(89, 29, 900, 150), (StripBox{890, 0, 900.5, 5.5}));
  EXPECT_EQ(skyglowCellBox(45, 10, 900, 150), (StripBox{450, 95, 460.5, 100.5}));
}

}  // namespace
}  // namespace orvane::planning
