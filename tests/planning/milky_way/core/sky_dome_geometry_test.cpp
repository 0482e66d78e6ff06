// The sky dome's projection and its drawing rules: where a sky direction
// lands, the skyglow level, the glow discs, the terrain test, the star discs
// and the readout and label placement inside the box.
#include "planning/milky_way/core/sky_dome_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

constexpr double kEps = 1e-9;

TEST(SkyDomeChart, TheRadiusLeavesFourteenPixelsInsideTheSmallerSide) {
  EXPECT_DOUBLE_EQ(skyDomeChartRadius(400, 400), 186);
  // A box wider than high: the height sets the dome.
  EXPECT_DOUBLE_EQ(skyDomeChartRadius(600, 300), 136);
  EXPECT_DOUBLE_EQ(skyDomeChartRadius(300, 600), 136);
}

TEST(SkyDomeChart, ZenithInTheCentreNorthUpEastRightAndTheHorizonOnTheRim) {
  const common::PlanePoint c{200, 200};
  const struct {
    double altitude, azimuth, x, y;
  } cases[] = {
      {90, 0, 200, 200},  {90, 123, 200, 200}, {0, 0, 200, 100},  {0, 90, 300, 200},
      {0, 180, 200, 300}, {0, 270, 100, 200},  {45, 90, 250, 200}, {60, 0, 200, 200 - 100.0 / 3},
  };
  for (const auto& t : cases) {
    const auto p = domePoint(c, 100, t.altitude, t.azimuth);
    ASSERT_TRUE(p) << t.altitude << " " << t.azimuth;
    EXPECT_NEAR(p->x, t.x, kEps) << t.altitude << " " << t.azimuth;
    EXPECT_NEAR(p->y, t.y, kEps) << t.altitude << " " << t.azimuth;
  }
  // The horizon itself is on the rim; anything below has no point.
  EXPECT_TRUE(domePoint(c, 100, 0, 33));
  EXPECT_FALSE(domePoint(c, 100, -0.001, 33));
  EXPECT_FALSE(domePoint(c, 100, std::nan(""), 33));
}

TEST(SkyglowLevelTest, UnknownDarkBrightAndTheLogarithmBetween) {
  EXPECT_DOUBLE_EQ(skyglowLevel(std::nullopt), 0.12);
  EXPECT_DOUBLE_EQ(skyglowLevel(-1), 0.12);  // a lookup running or failed
  EXPECT_DOUBLE_EQ(skyglowLevel(0), 0);
  EXPECT_DOUBLE_EQ(skyglowLevel(0.00174), 0);
  EXPECT_DOUBLE_EQ(skyglowLevel(7.13), 1);
  EXPECT_DOUBLE_EQ(skyglowLevel(50), 1);
  const double ln = std::log(4097.701149425287);
  EXPECT_NEAR(skyglowLevel(0.00174 * 64), std::log(64.0) / ln, 1e-12);
  EXPECT_NEAR(skyglowLevel(0.1), std::log(0.1 / 0.00174) / ln, 1e-12);
  EXPECT_LT(skyglowLevel(0.01), skyglowLevel(0.1));
  EXPECT_LT(skyglowLevel(0.1), skyglowLevel(1.0));
  EXPECT_GT(skyglowLevel(0.00175), 0);
  EXPECT_LT(skyglowLevel(7.12), 1);
}

SkyglowDome domeWith(int j, int k, double value) {
  SkyglowDome dome;
  dome.glowGrid[j][k] = value;
  return dome;
}

TEST(SkyglowGlowDiscs, ACellShowsOnlyAboveTheThresholdOfItsWeightedValue) {
  // v = value × level: at 0.07 nothing, just above a faint disc.
  EXPECT_TRUE(skyglowGlowDiscs(domeWith(3, 4, 0.7), 0.1, 100).empty());
  EXPECT_TRUE(skyglowGlowDiscs(domeWith(3, 4, 0.07), 1, 100).empty());
  const auto faint = skyglowGlowDiscs(domeWith(3, 4, 0.08), 1, 100);
  ASSERT_EQ(faint.size(), 1u);
  EXPECT_DOUBLE_EQ(faint[0].azimuth, 12);
  EXPECT_DOUBLE_EQ(faint[0].altitude, 45.0 * 4 / 29);
  const double f = std::pow(0.01 / 0.93, 2.2);
  EXPECT_NEAR(faint[0].radius, (0.9 + 0.5 * f) * 9, 1e-9);
  EXPECT_EQ(faint[0].colour >> 24, 0u);  // alpha round(f × 0.24 × 255) = 0 so faint
}

TEST(SkyglowGlowDiscs, AFullCellIsTheBrightColourAtItsLargestDisc) {
  const auto full = skyglowGlowDiscs(domeWith(89, 29, 1.0), 1, 200);
  ASSERT_EQ(full.size(), 1u);
  EXPECT_DOUBLE_EQ(full[0].azimuth, 356);
  EXPECT_DOUBLE_EQ(full[0].altitude, 45);
  EXPECT_NEAR(full[0].radius, 1.4 * 0.09 * 200, 1e-9);
  EXPECT_EQ(full[0].colour, (61u << 24) | 0xFFBF68u);  // round(0.24 × 255) = 61
  EXPECT_DOUBLE_EQ(skyglowGlowBlurSigma(200), 0.7 * 0.09 * 200);
  // Halfway: the colour half between #D36D1E and #FFBF68 by f.
  const double v = 0.07 + 0.93 * std::pow(0.5, 1 / 2.2);
  const auto half = skyglowGlowDiscs(domeWith(0, 0, v), 1, 100);
  ASSERT_EQ(half.size(), 1u);
  EXPECT_EQ(half[0].colour & 0x00FFFFFFu, 0xE99643u);
  EXPECT_EQ(half[0].colour >> 24, 31u);  // round(0.5 × 0.24 × 255)
}

TEST(SkyglowGlowDiscs, EveryCellOfABrightDomeIsOneDisc) {
  SkyglowDome dome;
  for (auto& row : dome.glowGrid) row.fill(0.9);
  EXPECT_EQ(skyglowGlowDiscs(dome, 1, 100).size(), 2700u);
  EXPECT_TRUE(skyglowGlowDiscs(dome, 0, 100).empty());
}

TEST(TerrainHorizon, DrawnOnlyWhereSomeAngleExceedsThreeTenthsOfADegree) {
  EXPECT_FALSE(terrainRisesAboveHorizon({}));
  EXPECT_FALSE(terrainRisesAboveHorizon(std::vector<double>(360, 0.3)));
  std::vector<double> hill(360, 0.0);
  hill[200] = 0.31;
  EXPECT_TRUE(terrainRisesAboveHorizon(hill));
}

TEST(DomeStars, TheDiscGrowsWithBrightnessBetweenItsBounds) {
  EXPECT_DOUBLE_EQ(domeStarRadius(-1.46), 2.6);
  EXPECT_DOUBLE_EQ(domeStarRadius(5), 0.7);
  EXPECT_DOUBLE_EQ(domeStarRadius(1), 1.98);
  EXPECT_DOUBLE_EQ(domeStarRadius(-0.5), 2.6);
}

TEST(DomePlacement, TheCoreReadoutStaysFourPixelsInsideTheCanvas) {
  // Text 80 × 16 on a 400 × 300 canvas.
  const struct {
    double px, py, x, y;
  } cases[] = {
      {100, 100, 108, 92},  // beside the marker
      {390, 150, 316, 142},  // near the right edge: x at most w − tw − 4
      {0, 0, 8, 4},          // near the top: y at least 4
      {10, 299, 18, 280},    // near the bottom: y at most h − th − 4
      {-20, 150, 4, 142},    // left of the canvas: x at least 4
  };
  for (const auto& t : cases) {
    const common::PlanePoint p = mwcReadoutOrigin({t.px, t.py}, 80, 16, 400, 300);
    EXPECT_DOUBLE_EQ(p.x, t.x) << t.px << "," << t.py;
    EXPECT_DOUBLE_EQ(p.y, t.y) << t.px << "," << t.py;
  }
}

TEST(DomePlacement, TheMoonLabelStaysInsideTheBox) {
  const struct {
    double px, py, x, y;
  } cases[] = {
      {100, 100, 112.5, 90},
      {395, 200, 328, 190},  // near the right: x at most w − 72
      {200, 398, 212.5, 376},  // near the bottom: y at most h − 24
      {-5, 2, 7.5, 4},       // top-left: at least 4 from the edges
      {-30, 200, 4, 190},
  };
  for (const auto& t : cases) {
    const common::PlanePoint p = moonLabelOrigin({t.px, t.py}, 400, 400);
    EXPECT_DOUBLE_EQ(p.x, t.x) << t.px << "," << t.py;
    EXPECT_DOUBLE_EQ(p.y, t.y) << t.px << "," << t.py;
  }
}

}  // namespace
}  // namespace orvane::planning
