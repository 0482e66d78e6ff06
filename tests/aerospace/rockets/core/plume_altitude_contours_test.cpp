#include "aerospace/rockets/core/plume_altitude_contours.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::aerospace {
namespace {

using Points = std::vector<std::array<double, 2>>;

// A map whose cells sit on a grid of step 1 from (lat0, lng0); values[i][j]
// is the best elevation of the cell in row i (north) and column j (east).
RocketTransitMap gridMap(const std::vector<std::vector<double>>& values, double lat0 = 0, double lng0 = 10) {
  RocketTransitMap map;
  map.step = 1;
  for (std::size_t i = 0; i < values.size(); ++i) {
    for (std::size_t j = 0; j < values[i].size(); ++j) {
      const double lng = std::fmod(lng0 + double(j) + 540, 360) - 180;
      map.cells.push_back({lat0 + double(i), lng, 2, values[i][j]});
    }
  }
  return map;
}

void expectPoints(const Points& actual, const Points& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < actual.size(); ++k) {
    EXPECT_NEAR(actual[k][0], expected[k][0], 1e-9) << "point " << k;
    EXPECT_NEAR(actual[k][1], expected[k][1], 1e-9) << "point " << k;
  }
}

TEST(PlumeAltitudeContours, NeedsFourCellsAndAReachedLevel) {
  RocketTransitMap three = gridMap({{0, 50, 50}});
  EXPECT_TRUE(computePlumeAltitudeContours(three).empty());
  EXPECT_TRUE(computePlumeAltitudeContours(gridMap({{0, 4}, {0, 4}})).empty());
  EXPECT_TRUE(computePlumeAltitudeContours(gridMap({{70, 70}, {70, 70}})).empty());
}

TEST(PlumeAltitudeContours, ASingleSquareGivesOneTwoPointLinePerCrossedLevel) {
  // West column 0, east column 10: the 5 and 10 degree lines run north-south.
  const auto contours = computePlumeAltitudeContours(gridMap({{0, 10}, {0, 10}}));
  ASSERT_EQ(contours.size(), 2u);
  EXPECT_EQ(contours[0].level, 5);
  expectPoints(contours[0].points, {{0, 10.5}, {1, 10.5}});
  EXPECT_EQ(contours[1].level, 10);
  expectPoints(contours[1].points, {{0, 11}, {1, 11}});
}

TEST(PlumeAltitudeContours, SaddleSquaresSplitByTheMeanOfTheCorners) {
  struct Case {
    const char* name;
    std::vector<std::vector<double>> values;  // {{a, b}, {e, c}}
    Points first, second;
  };
  const std::vector<Case> cases{
      // Case 5, mean 5 equal to the level: counts as above.
      {"a and c high, mean on the level", {{10, 0}, {0, 10}}, {{0, 10.5}, {0.5, 11}}, {{0.5, 10}, {1, 10.5}}},
      // Case 5, mean 4.75 below.
      {"a and c high, mean below", {{10, 0}, {0, 9}}, {{0.5, 10}, {0, 10.5}}, {{5.0 / 9, 11}, {1, 10 + 5.0 / 9}}},
      // Case 10, mean 5: the pairing of case 5 below its level.
      {"b and e high, mean on the level", {{0, 10}, {10, 0}}, {{0.5, 10}, {0, 10.5}}, {{0.5, 11}, {1, 10.5}}},
      // Case 10, mean 4.75.
      {"b and e high, mean below", {{0, 10}, {9, 0}}, {{0, 10.5}, {0.5, 11}}, {{5.0 / 9, 10}, {1, 10 + 4.0 / 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto contours = computePlumeAltitudeContours(gridMap(c.values));
    std::erase_if(contours, [](const PlumeContour& contour) { return contour.level != 5; });
    ASSERT_EQ(contours.size(), 2u);
    expectPoints(contours[0].points, c.first);
    expectPoints(contours[1].points, c.second);
  }
}

TEST(PlumeAltitudeContours, APeakIsRingedByAClosedSmoothedLoop) {
  const auto contours = computePlumeAltitudeContours(gridMap({{0, 0, 0}, {0, 10, 0}, {0, 0, 0}}));
  ASSERT_EQ(contours.size(), 2u);
  for (const PlumeContour& contour : contours) {
    // Four crossings, closed: 4 -> 8 -> 16 -> 32 corners, then the first again.
    ASSERT_EQ(contour.points.size(), 33u);
    EXPECT_EQ(contour.points.front(), contour.points.back());
    for (const auto& p : contour.points) {
      const double reach = contour.level == 5 ? 0.5 : 0.0;
      EXPECT_LE(std::abs(p[0] - 1) + std::abs(p[1] - 11), reach + 1e-9);
    }
  }
}

TEST(PlumeAltitudeContours, LitPointsReplaceTheCellValuesOnAFinerGrid) {
  // The cells' own values never reach 5 degrees; a lit point 100 km above
  // the grid's middle stands near the zenith there.
  RocketTransitMap map = gridMap({{0, 0}, {0, 0}});
  map.litPoints = {{0.5, 10.5, 100}};
  const auto contours = computePlumeAltitudeContours(map);
  ASSERT_FALSE(contours.empty());
  EXPECT_EQ(contours.back().level, 60);
  for (const auto& p : contours.front().points) {
    // Sub-points lie a third of a cell apart, from a third outside the cells.
    EXPECT_GE(p[0], -1.0 / 3 - 1e-9);
    EXPECT_LE(p[0], 4.0 / 3 + 1e-9);
  }

  // Beyond every sub-point's horizon: no values, so no lines at all.
  map.litPoints = {{40, 60, 100}};
  EXPECT_TRUE(computePlumeAltitudeContours(map).empty());
}

TEST(PlumeAltitudeContours, LitTrackGapsBelow300KmAreFilledIn) {
  // Two lit points 50 km up, either side of the grid. Filled in, the track
  // passes overhead (near 90 degrees); left open, the nearest point is some
  // 60 km from the nearest sub-point and stands below 40 degrees.
  const auto highestLevel = [](double halfGapDegrees) {
    RocketTransitMap map = gridMap({{0, 0}, {0, 0}}, -0.5, -0.5);
    map.litPoints = {{0, -halfGapDegrees, 50}, {0, halfGapDegrees, 50}};
    double highest = 0;
    for (const auto& contour : computePlumeAltitudeContours(map)) highest = std::max(highest, contour.level);
    return highest;
  };
  EXPECT_EQ(highestLevel(1.30), 60);  // about 289 km apart
  EXPECT_LE(highestLevel(1.36), 30);  // about 302 km apart
}

TEST(PlumeContourSmoothing, CutsCornersThreeTimesKeepingEndsAndClosure) {
  const Points two{{0, 0}, {1, 1}};
  EXPECT_EQ(smoothPlumeContour(two), two);

  const Points open = smoothPlumeContour({{0, 0}, {0, 4}, {4, 4}});
  ASSERT_EQ(open.size(), 24u);  // 3 -> 6 -> 12 -> 24
  EXPECT_EQ(open.front(), (std::array<double, 2>{0, 0}));
  EXPECT_EQ(open.back(), (std::array<double, 2>{4, 4}));
  // The first cut point drifts towards the second corner by a quarter per round.
  EXPECT_NEAR(open[1][1], 4.0 / 64, 1e-12);

  const Points closed = smoothPlumeContour({{0, 0}, {0, 4}, {4, 4}, {0, 0}});
  ASSERT_EQ(closed.size(), 25u);  // 3 corners -> 6 -> 12 -> 24, closed again
  EXPECT_EQ(closed.front(), closed.back());
}

TEST(PlumeContourSmoothing, WorksAcrossTheAntimeridian) {
  const Points line = smoothPlumeContour({{0, 179.5}, {0, -179.5}, {1, -179.5}});
  for (const auto& p : line) {
    EXPECT_GE(p[1], -180);
    EXPECT_LT(p[1], 180);
    // Unwrapped, every point stays between 179.5 and 180.5.
    const double unwrapped = p[1] < 0 ? p[1] + 360 : p[1];
    EXPECT_GE(unwrapped, 179.5 - 1e-9);
    EXPECT_LE(unwrapped, 180.5 + 1e-9);
  }
  EXPECT_NEAR(line[1][1], 179.5 + 1.0 / 64, 1e-9);
}

}  // namespace
}  // namespace orvane::aerospace
