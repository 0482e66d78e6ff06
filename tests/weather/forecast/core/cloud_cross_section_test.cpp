/*
 * Checks the geometry and shading of a cloud cross section: values within a column, the mapping
 * from metres to pixels, cell opacity, the terrain line, the burn ray and the sight lines. A
 * section is built first, a CrossSectionScale is made from it, and the path functions then take
 * both. Heights passed to the scale are relative to the site and lowered by the earth's curvature,
 * so sea level at distance d is minus the site elevation minus curvatureDrop(d). Pixel y grows
 * downwards, so a smaller y is a higher point.
 */
#include "weather/forecast/core/cloud_cross_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::weather {
namespace {

// Keeps one column per distance; the columns stay empty because the geometry tests need only
// distances, mode and site elevation.
CloudCrossSection sectionOf(std::vector<double> distances, SectionMode mode = SectionMode::horizon,
                            double siteElevation = 0) {
  CloudCrossSection section;
  section.distances = std::move(distances);
  section.columns.resize(section.distances.size());
  section.mode = mode;
  section.siteElevation = siteElevation;
  return section;
}

TEST(CloudCrossSectionTest, ColumnValueInterpolatesBetweenLevelsAndHoldsTheEnds) {
  const CloudProfile column{{1000, 3000, 5000}, {20, 60, 0}};
  struct Case {
    double height;
    double expected;
  };
  // Between levels the value is linear: 4500 lies three quarters of the way from 3000 to 5000, so
  // 60 falls to 15. Below the first level and above the last, the end value holds.
  for (const Case& c : {Case{0, 20}, Case{1000, 20}, Case{2000, 40}, Case{3000, 60}, Case{4500, 15},
                        Case{5000, 0}, Case{9000, 0}}) {
    EXPECT_DOUBLE_EQ(columnValueAt(column, c.height), c.expected) << c.height;
  }
  EXPECT_EQ(columnValueAt(CloudProfile{}, 1000), 0);
}

TEST(CloudCrossSectionTest, ScaleSpansTheLastDistanceOrAHundredKilometres) {
  struct Case {
    std::vector<double> distances;
    double maxDistance;
  };
  // A last distance of 0 counts like an empty list, so the scale never spans zero width here.
  for (const Case& c : {Case{{}, 100000}, Case{{0}, 100000}, Case{{0, 20000, 55000}, 55000}}) {
    const CrossSectionScale scale(sectionOf(c.distances), 320, 200);
    EXPECT_EQ(scale.maxDistance, c.maxDistance) << c.distances.size();
  }
  const CrossSectionScale burn(sectionOf({0, 190000}, SectionMode::burn), 320, 200);
  EXPECT_EQ(burn.top, 12000);
  // The floor lies 300 m under the curvature drop at the far end: about 2833 + 300 = 3133 m below
  // the site, whose elevation is 0 here.
  EXPECT_DOUBLE_EQ(burn.bottom, -(190000.0 * 190000.0 / (2 * 6371000)) - 300);
  const CrossSectionScale horizon(sectionOf({0, 100000}), 320, 200);
  EXPECT_EQ(horizon.top, 4000);
  // Margins: 30 left, 12 right, 10 top, 20 bottom.
  EXPECT_DOUBLE_EQ(horizon.x(0), 30);
  // 320 pixels wide less the right margin of 12.
  EXPECT_DOUBLE_EQ(horizon.x(100000), 308);
  EXPECT_DOUBLE_EQ(horizon.y(4000), 10);
  EXPECT_DOUBLE_EQ(horizon.y(horizon.bottom), 180);
}

TEST(CloudCrossSectionTest, CellsNeedSixPercentAndStopAtSeventyPercentOpacity) {
  EXPECT_FALSE(cloudCellOpacity(5).has_value());
  EXPECT_FALSE(cloudCellOpacity(5.99).has_value());
  EXPECT_FALSE(cloudCellOpacity(std::numeric_limits<double>::quiet_NaN()).has_value());
  // Opacity is 0.7 times the cover fraction: 0.06 * 0.7 = 0.042. Cover above 100 counts as 100,
  // and a NaN gives no cell.
  EXPECT_NEAR(*cloudCellOpacity(6), 0.042, 1e-12);
  EXPECT_NEAR(*cloudCellOpacity(50), 0.35, 1e-12);
  EXPECT_NEAR(*cloudCellOpacity(100), 0.7, 1e-12);
  EXPECT_NEAR(*cloudCellOpacity(130), 0.7, 1e-12);
}

TEST(CloudCrossSectionTest, TerrainHeightsInterpolateAndStartAtTheSite) {
  CloudCrossSection section = sectionOf({0, 20000, 55000, 100000}, SectionMode::horizon, 300);
  // The first sample reads 250 m, so every height moves up by 50 m.
  section.terrain = std::vector<std::optional<double>>{250, 450, std::nullopt, 50};
  struct Case {
    double distance;
    double expected;
  };
  // At 10 km the mean of 250 and 450 is 350, plus 50 gives 400. Where one neighbour is absent the
  // other holds alone: 40 km takes 450 + 50 from the left, 80 km takes 50 + 50 from the right.
  for (const Case& c : {Case{-5, 300}, Case{0, 300}, Case{10000, 400}, Case{20000, 500}, Case{40000, 500},
                        Case{80000, 100}, Case{100000, 100}, Case{150000, 100}}) {
    EXPECT_DOUBLE_EQ(sampleTerrainHeight(section, c.distance), c.expected) << c.distance;
  }
  // No first height: the first present one stands in before the line.
  section.terrain = std::vector<std::optional<double>>{std::nullopt, 450, 200, std::nullopt};
  EXPECT_DOUBLE_EQ(sampleTerrainHeight(section, 0), 300);
  // With the last height absent too, a distance past the end also reads the site's 300 m.
  EXPECT_DOUBLE_EQ(sampleTerrainHeight(section, 150000), 300);
  // Both neighbours absent: 0, unshifted.
  section.terrain = std::vector<std::optional<double>>{std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  EXPECT_EQ(sampleTerrainHeight(section, 30000), 0);
}

TEST(CloudCrossSectionTest, TerrainPathFromHeightsSlopeOrNothing) {
  CloudCrossSection low = sectionOf({0, 20000, 55000, 100000}, SectionMode::horizon, 15);
  const CrossSectionScale lowScale(low, 320, 200);
  EXPECT_FALSE(buildTerrainPath(low, lowScale).has_value());
  // Heights for only one point do not make a terrain line.
  low.terrain = std::vector<std::optional<double>>{15, std::nullopt, std::nullopt, std::nullopt};
  EXPECT_FALSE(buildTerrainPath(low, lowScale).has_value());

  CloudCrossSection hill = sectionOf({0, 20000, 55000, 100000}, SectionMode::horizon, 800);
  // A single height is too few for a measured line, but at this 800 m site a modelled slope
  // replaces it, where the 15 m site above gets no path.
  hill.terrain = std::vector<std::optional<double>>{800, std::nullopt, std::nullopt, std::nullopt};
  const CrossSectionScale scale(hill, 320, 200);
  const auto slope = buildTerrainPath(hill, scale);
  ASSERT_TRUE(slope.has_value());
  ASSERT_EQ(slope->size(), 62u);  // the site, then 61 steps
  // The hill reaches sea level at 25 km (less than 35 % of 100 km) and
  // bulges above the straight fall halfway there.
  const auto seaAt = [&](double d) { return scale.y(-800 - curvatureDrop(d)); };
  for (std::size_t i = 1; i < slope->size(); ++i) {
    // Index 0 is the site itself and index 1 is step 0, so index i belongs to step i - 1 of 60.
    const double d = 100000.0 * static_cast<double>(i - 1) / 60;
    if (d >= 25000) {
      EXPECT_NEAR((*slope)[i].second, seaAt(d), 1e-9) << d;
    }
  }
  // At 13.3 km (n = 0.53 of the 25 km) the hill stands 0.15 sin(πn) of the
  // site height above the straight fall.
  const double d8 = 100000.0 * 8 / 60;
  const double n = d8 / 25000;
  // n is 0.533, so k is 0.467 + 0.149 = 0.616: the hill stands at about 493 m, where a straight
  // fall would give 373 m.
  const double k = (1 - n) + 0.15 * std::sin(M_PI * n);
  EXPECT_NEAR((*slope)[9].second, scale.y(k * 800 - 800 - curvatureDrop(d8)), 1e-9);
  EXPECT_LT((*slope)[9].second, scale.y((1 - n) * 800 - 800 - curvatureDrop(d8)));

  hill.distances = {0, 20000, 30000};
  hill.columns.resize(3);
  // The scale takes its span from the distances, so the changed section needs a new one; the old
  // one would still span 100 km.
  const CrossSectionScale shortScale(hill, 320, 200);
  hill.terrain = std::vector<std::optional<double>>{800, std::nullopt, std::nullopt};
  const auto shortSlope = buildTerrainPath(hill, shortScale);
  ASSERT_TRUE(shortSlope.has_value());
  // 35 % of 30 km is 10.5 km: sea level from there on.
  const double d = 30000.0 * 21 / 60;  // 10.5 km
  // Step 21 of 60 over 30 km is exactly 10.5 km, and the leading site point moves it to index 22.
  EXPECT_NEAR((*shortSlope)[22].second, shortScale.y(-800 - curvatureDrop(d)), 1e-9);

  CloudCrossSection measured = sectionOf({0, 50000, 100000}, SectionMode::horizon, 100);
  measured.terrain = std::vector<std::optional<double>>{100, 600, std::nullopt};
  const CrossSectionScale measuredScale(measured, 320, 200);
  const auto line = buildTerrainPath(measured, measuredScale);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->size(), 82u);  // the site, then 81 steps
  // Two known heights are enough for a measured line, drawn in 80 intervals. Index 41 is step 40,
  // at 50 km, where 600 m is 500 m above the site before the drop of about 196 m.
  EXPECT_NEAR((*line)[41].second, measuredScale.y(600 - 100 - curvatureDrop(50000)), 1e-9);
}

TEST(CloudCrossSectionTest, BurnRayFallsFromThePeakUntilBelowSeaLevel) {
  CloudCrossSection section = sectionOf({0, 60000, 120000, 190000}, SectionMode::burn, 200);
  const CrossSectionScale scale(section, 320, 200);
  EXPECT_TRUE(burnRayPoints(section, scale).empty());  // no peak height: no ray

  section.peakHeight = 6200;
  const auto ray = burnRayPoints(section, scale);
  ASSERT_GE(ray.size(), 2u);
  EXPECT_DOUBLE_EQ(ray.front().first, 30);
  EXPECT_DOUBLE_EQ(ray.front().second, scale.y(6000));
  // Only the last point lies below sea level.
  const double step = 190000.0 / 80;
  for (std::size_t i = 0; i < ray.size(); ++i) {
    const double d = step * static_cast<double>(i);
    const double r = 6000 - d * std::tan(3 * M_PI / 180) - curvatureDrop(d);
    EXPECT_NEAR(ray[i].second, scale.y(r), 1e-9);
    // The curvature drop stands on both sides and cancels out, so the ray meets sea level at 6200
    // / tan 3°, about 118.3 km. With steps of 2375 m, step 50 at 118.75 km is the first one below
    // and ends the ray.
    EXPECT_EQ(r < -200 - curvatureDrop(d), i + 1 == ray.size()) << i;
  }
}

TEST(CloudCrossSectionTest, SightLinesRiseToTheTopOrRunFlatToTheEdge) {
  const CrossSectionScale scale(sectionOf({0, 20000, 55000, 100000}), 320, 200);
  struct Case {
    double angle;
    double reach;
    double slope;
  };
  // A rising line ends at 3840 m, 0.96 of the 4000 m top, or at the far edge if that comes first.
  // At 1° it would need about 220 km, so 100 km holds; at 5° it ends near 43.9 km. Angles of zero
  // or less run flat.
  for (const Case& c : {Case{0, 100000, 0}, Case{-1.5, 100000, 0}, Case{1, 100000, std::tan(M_PI / 180)},
                        Case{5, 3840 / std::tan(5 * M_PI / 180), std::tan(5 * M_PI / 180)}}) {
    EXPECT_NEAR(sightLineReach(c.angle, scale), c.reach, 1e-6) << c.angle;
    EXPECT_NEAR(sightLineSlope(c.angle), c.slope, 1e-12) << c.angle;
  }
}

}  // namespace
}  // namespace orvane::weather
