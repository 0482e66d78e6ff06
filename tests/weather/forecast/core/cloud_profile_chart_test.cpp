#include "weather/forecast/core/cloud_profile_chart.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::weather {
namespace {

CloudProfileLayout frame(double minKm = -100, double maxKm = 300, bool runsLeft = false) {
  return CloudProfileLayout{.width = 800, .height = 500, .pad = 30, .bottomBand = 40,
                              .minDistanceKm = minKm, .maxDistanceKm = maxKm, .distanceRunsLeft = runsLeft};
}

CloudProfile uniform(double cover) { return CloudProfile{{0, 20000}, {cover, cover}}; }

std::string compass(double azimuth) {
  static const char* names[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  return names[static_cast<int>(std::floor((std::fmod(azimuth, 360.0) + 22.5) / 45)) % 8];
}

std::vector<std::string> labels(const std::vector<DistanceTick>& ticks) {
  std::vector<std::string> out;
  for (const auto& t : ticks) out.push_back(t.label);
  return out;
}

TEST(CloudProfileChartTest, NiceDistanceStepTable) {
  const std::pair<double, double> cases[] = {{0.7, 1},  {13, 20}, {21, 25},        {51, 100},       {20, 20},
                                             {110, 200}, {0, 0},  {-3, 0},         {INFINITY, 0},  {NAN, 0},
                                             {10, 10},  {10.5, 20}, {25, 25}, {25.5, 50}, {50, 50}, {50.5, 100}};
  for (const auto& [value, step] : cases) EXPECT_DOUBLE_EQ(niceStep(value), step) << value;
}

TEST(CloudProfileChartTest, DistanceTicksNameTheEndsAfterTheCompass) {
  EXPECT_EQ(labels(distanceTicks(compass, 270, 300, 0, false)),
            (std::vector<std::string>{"0 km", "100", "200", "300 W"}));
  // One fifth of 550 is 110: a step of 200 leaves no negative tick.
  const auto wide = distanceTicks(compass, 90, 450, -100, false);
  EXPECT_EQ(labels(wide), (std::vector<std::string>{"0 km", "200", "400 E"}));
  EXPECT_FALSE(wide.front().isNearEnd);
  // Behind the observer the near end names the opposite direction.
  const auto both = distanceTicks(compass, 90, 200, -50, false);
  EXPECT_EQ(labels(both), (std::vector<std::string>{"50 W", "0 km", "50", "100", "150", "200 E"}));
  EXPECT_TRUE(both.front().isNearEnd);
  EXPECT_TRUE(both.back().isFarEnd);
  EXPECT_DOUBLE_EQ(both.front().valueKm, -50);
  // US units: whole mile steps placed at their km positions.
  const auto miles = distanceTicks(compass, 90, 200, -50, true);
  EXPECT_EQ(labels(miles), (std::vector<std::string>{"0 mi", "50", "100 E"}));
  EXPECT_NEAR(miles[1].valueKm, 80.4672, 1e-3);
  EXPECT_TRUE(distanceTicks(compass, 90, 120, 120, false).empty());
  // Steps of 2.5 read with one decimal.
  EXPECT_EQ(labels(distanceTicks(compass, 0, 12, 0, false)),
            (std::vector<std::string>{"0 km", "2.5", "5", "7.5", "10 N"}));
}

TEST(CloudProfileChartTest, AltitudeTicksInMetresAndFeet) {
  const auto metric = altitudeTickValues(false);
  ASSERT_EQ(metric.size(), 10u);
  EXPECT_EQ(altitudeTickLabel(metric.front(), false), "2000 m");
  EXPECT_EQ(altitudeTickLabel(metric.back(), false), "20000 m");
  const auto us = altitudeTickValues(true);
  ASSERT_EQ(us.size(), 6u);
  EXPECT_DOUBLE_EQ(us.back(), 18288);
  EXPECT_EQ(altitudeTickLabel(us.front(), true), "10000 ft");
  EXPECT_EQ(altitudeTickLabel(us.back(), true), "60000 ft");
}

TEST(CloudProfileChartTest, MappingsRunBothWays) {
  const auto g = frame();
  EXPECT_DOUBLE_EQ(g.distanceToX(-100), 30);
  EXPECT_DOUBLE_EQ(g.distanceToX(300), 770);
  EXPECT_DOUBLE_EQ(g.xToDistance(g.distanceToX(123)), 123);
  const auto r = frame(-100, 300, true);
  EXPECT_DOUBLE_EQ(r.distanceToX(300), 30);
  EXPECT_NEAR(r.xToDistance(r.distanceToX(-42)), -42, 1e-9);
  EXPECT_DOUBLE_EQ(g.altitudeToY(0), 430);
  EXPECT_DOUBLE_EQ(g.altitudeToY(20000), 30);
  EXPECT_DOUBLE_EQ(g.altitudeAtY(230), 10000);
  const auto compact = cloudProfileLayout(300, 200, 9, true, 0, 100, 181);
  EXPECT_DOUBLE_EQ(compact.pad, 17.1);
  EXPECT_DOUBLE_EQ(compact.bottomBand, 29.7);
  EXPECT_TRUE(compact.distanceRunsLeft);
  EXPECT_FALSE(cloudProfileLayout(300, 200, 12, false, 0, 100, 180).distanceRunsLeft);
  EXPECT_DOUBLE_EQ(cloudProfileLayout(300, 200, 12, false, 0, 100, 180).pad, 28.8);
}

TEST(CloudProfileChartTest, HorizonDistanceOfAHeight) {
  EXPECT_DOUBLE_EQ(horizonDistance(0), 0);
  EXPECT_NEAR(horizonDistance(20000) / 1000, 504.6, 0.5);
  EXPECT_TRUE(std::isnan(horizonDistance(-1)));
  EXPECT_TRUE(std::isnan(horizonDistance(NAN)));
}

TEST(CloudProfileChartTest, CellsSpanMidpointsAndLevels) {
  CloudProfileChartData data;
  data.distancesKm = {0, 100, 200};
  data.columnProfiles = {CloudProfile{{1000, 3000, 6000}, {0, 25, 100}}, std::nullopt, CloudProfile{{2000}, {50}}};
  const auto g = frame(-100, 300);
  const auto cells = profileCloudCells(data, g, 0, std::nullopt);
  ASSERT_EQ(cells.size(), 3u);  // the 0 % level and the empty column draw nothing
  EXPECT_EQ(cells[0].alpha, 128);
  EXPECT_EQ(cells[1].alpha, 255);
  EXPECT_DOUBLE_EQ(cells[0].left, g.distanceToX(-100));
  EXPECT_DOUBLE_EQ(cells[0].right, g.distanceToX(50));
  EXPECT_DOUBLE_EQ(cells[0].bottom, g.altitudeToY(3000));
  EXPECT_DOUBLE_EQ(cells[0].top, g.altitudeToY(6000));
  // The top level is 400 m deep; the last column ends at the far end.
  EXPECT_DOUBLE_EQ(cells[1].top, g.altitudeToY(6400));
  EXPECT_DOUBLE_EQ(cells[2].left, g.distanceToX(150));
  EXPECT_DOUBLE_EQ(cells[2].right, g.distanceToX(300));
  for (const auto& c : cells) EXPECT_FALSE(c.lit);
  // Reversed, a cell still runs left to right.
  const auto flipped = profileCloudCells(data, frame(-100, 300, true), 0, std::nullopt);
  EXPECT_LT(flipped[0].left, flipped[0].right);
}

TEST(CloudProfileChartTest, SunlightReachesAlongTheGrazingRay) {
  // The Sun 2° below the horizon grazes the ground about 222 km out.
  CloudProfileChartData data;
  data.distancesKm = {0, 100, 150, 300};
  data.columnProfiles = {std::nullopt, std::nullopt, std::nullopt, uniform(90)};
  const double onRay = grazingRayHeight(100, -2);
  EXPECT_NEAR(onRay, 1175, 5);
  EXPECT_TRUE(isCellSunlit(data, -2, 100, onRay, 5000));
  EXPECT_FALSE(isCellSunlit(data, -2, 100, onRay - 1, 5000));      // in the Earth's shadow
  EXPECT_FALSE(isCellSunlit(data, -2, 100, onRay + 5001, 5000));   // above the band
  // A column between the cell and the grazing point blocks from 40 %;
  // the one beyond the grazing point never does.
  data.columnProfiles[2] = uniform(40);
  EXPECT_FALSE(isCellSunlit(data, -2, 100, onRay + 500, 5000));
  data.columnProfiles[2] = uniform(39.9);
  EXPECT_TRUE(isCellSunlit(data, -2, 100, onRay + 500, 5000));
}

TEST(CloudProfileChartTest, LitCellsBeyondTheHorizonAreHidden) {
  CloudProfileChartData data;
  data.distancesKm = {100, 200};
  const double near = grazingRayHeight(100, -2) + 10;
  const double far = grazingRayHeight(200, -2) + 10;
  // One column at a time, so that neither shades the other.
  data.columnProfiles = {CloudProfile{{near}, {80}}, std::nullopt};
  auto cells = profileCloudCells(data, frame(0, 300), -2, 5000);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_TRUE(cells[0].lit);
  EXPECT_FALSE(cells[0].hidden);  // 100 km is within the horizon of a cell ~1.2 km up
  data.columnProfiles = {std::nullopt, CloudProfile{{far}, {80}}};
  cells = profileCloudCells(data, frame(0, 300), -2, 5000);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_TRUE(cells[0].lit);
  EXPECT_TRUE(cells[0].hidden);  // 200 km is beyond the horizon of a cell ~50 m up
  // Without the sunlight analysis nothing is lit.
  EXPECT_FALSE(profileCloudCells(data, frame(0, 300), -2, std::nullopt)[0].lit);
}

TEST(CloudProfileChartTest, SunRaysNeedTwoPointsInRange) {
  EXPECT_EQ(sunRayLines(frame(0, 300), -2, 4000).size(), 11u);
  // A range of 3 km holds one 5-km point only.
  EXPECT_TRUE(sunRayLines(frame(0, 3), -2, 4000).empty());
}

TEST(CloudProfileChartTest, SightLineRisesWithTheCurvature) {
  const auto g = frame(0, 300);
  EXPECT_TRUE(sightLinePoints(g, -0.5, 100).empty());
  EXPECT_TRUE(sightLinePoints(g, NAN, 100).empty());
  const auto flat = sightLinePoints(g, 0, 100);
  ASSERT_EQ(flat.size(), 201u);
  EXPECT_DOUBLE_EQ(flat.front().second, g.altitudeToY(100));
  // At 300 km a level line stands about d²/2R = 7064 m over the ground.
  EXPECT_NEAR(g.altitudeAtY(flat.back().second), 100 + 300000.0 * 300000 / (2 * 6371000), 30);
  const auto steep = sightLinePoints(g, 60, 0);
  EXPECT_LT(steep.size(), 20u);
  EXPECT_GE(g.altitudeAtY(steep.back().second), 20000);
}

TEST(CloudProfileChartTest, TerrainIsReBasedOnTheObserver) {
  CloudProfileChartData data;
  data.distancesKm = {0, 50, 100};
  data.observerElevation = 400;
  data.terrainHeights = {std::nullopt, 1200, 900};
  const auto g = frame(0, 100);
  const auto points = terrainPoints(data, g);
  ASSERT_TRUE(points);
  EXPECT_DOUBLE_EQ((*points)[0].second, g.altitudeToY(400));   // absent: the reference height
  EXPECT_DOUBLE_EQ((*points)[2].second, g.altitudeToY(100));
  data.terrainHeights = {std::nullopt, 1200, std::nullopt};
  EXPECT_FALSE(terrainPoints(data, g));
  data.terrainHeights = {300, 1200};
  EXPECT_FALSE(terrainPoints(data, g));
}

}  // namespace
}  // namespace orvane::weather
