/*
 * Checks how a constellation's lines become segments in a unit square: lines are picked by
 * constellation, drawn with east to the left and north up, scaled by the larger extent and
 * centred. Star positions are in hours and degrees, and a line names its stars by index.
 */
#include "planning/deep_sky/core/constellation_figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orvane::planning {
namespace {

constexpr double kTolerance = 1e-9;

TEST(ConstellationFigure, MidpointTakesTheShortWayRoundTheSeam) {
  const double seam = figureMidpointRa(23.9, 0.1);
  // The right answer is 0 h, which may come out as just under 24, so the distance to the nearer
  // end counts; a plain average would give 12.
  EXPECT_LT(std::min(seam, 24 - seam), kTolerance) << seam;
  EXPECT_NEAR(figureMidpointRa(0.1, 23.9), 0, kTolerance);
  EXPECT_NEAR(figureMidpointRa(5, 7), 6, kTolerance);
  EXPECT_NEAR(figureMidpointRa(11, 13.5), 12.25, kTolerance);
}

TEST(ConstellationFigure, OneLineSpansTheSquareThroughItsCentreEastToTheLeft) {
  // Two stars of Orion on the celestial equator, 0.2 h apart.
  const std::vector<FigureStar> stars{{5.5, 0}, {5.7, 0}};
  const std::vector<FigureLine> lines{{0, 1}};
  const std::vector<FigureSegment> figure = computeConstellationFigure(stars, lines, "Ori");
  ASSERT_EQ(figure.size(), 1u);
  EXPECT_NEAR(figure[0].a.x, 1, kTolerance);
  EXPECT_NEAR(figure[0].b.x, 0, kTolerance) << "the eastern (larger right ascension) star lies to the left";
  EXPECT_NEAR(figure[0].a.y, 0.5, kTolerance);
  EXPECT_NEAR(figure[0].b.y, 0.5, kTolerance);
}

TEST(ConstellationFigure, KeepsOnlyTheConstellationsLinesAndFitsTheUnitSquare) {
  const std::vector<FigureStar> stars{
      {5.919, 7.407},    // Betelgeuse (Ori)
      {5.419, 6.350},    // Bellatrix (Ori)
      {5.242, -8.202},   // Rigel (Ori)
      {6.752, -16.716},  // Sirius (CMa)
      {6.378, -17.956},  // Mirzam (CMa)
  };
  // Index 9 lies past the five stars, so that line must be skipped, not read.
  const std::vector<FigureLine> lines{{0, 1}, {1, 2}, {3, 4}, {0, 9}};
  const std::vector<FigureSegment> orion = computeConstellationFigure(stars, lines, "Ori");
  ASSERT_EQ(orion.size(), 2u) << "the Canis Major line and the line to a missing star are left out";
  double minX = 1, maxX = 0, minY = 1, maxY = 0;
  for (const FigureSegment& s : orion) {
    for (const FigurePoint& p : {s.a, s.b}) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  // The larger extent fills the square exactly; the smaller one is centred in it, so both
  // midpoints are 0.5.
  EXPECT_NEAR(std::max(maxX - minX, maxY - minY), 1, kTolerance);
  EXPECT_NEAR((minX + maxX) / 2, 0.5, kTolerance);
  EXPECT_NEAR((minY + maxY) / 2, 0.5, kTolerance);
  EXPECT_LT(orion[0].a.y, orion[1].b.y) << "Betelgeuse in the north lies above Rigel";

  EXPECT_TRUE(computeConstellationFigure(stars, lines, "Cyg").empty());
  EXPECT_TRUE(computeConstellationFigure({}, {}, "Ori").empty());
}

TEST(ConstellationFigure, AFigureWithoutExtentSitsAtTheCentre) {
  const std::vector<FigureStar> stars{{5.6, -1}};
  // A line from a star to itself has width and height 0, which leaves no extent to scale by; the
  // result must still be the exact centre.
  const std::vector<FigureLine> lines{{0, 0}};
  const std::vector<FigureSegment> figure = computeConstellationFigure(stars, lines, "Ori");
  ASSERT_EQ(figure.size(), 1u);
  EXPECT_EQ(figure[0], (FigureSegment{{0.5, 0.5}, {0.5, 0.5}}));
}

}  // namespace
}  // namespace orvane::planning
