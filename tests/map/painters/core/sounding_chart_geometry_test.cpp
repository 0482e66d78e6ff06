#include "map/painters/core/sounding_chart_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::map {
namespace {

SoundingChartLayout standardLayout(bool skewT) {
  SoundingChartLayout layout;
  layout.left = 0;
  layout.top = 0;
  layout.right = 400;
  layout.bottom = 400;
  layout.skewT = skewT;
  layout.minTemperature = -40;
  layout.maxTemperature = 40;
  layout.levels = {
      {1000, 100, 20, 15.0, 20.0, std::nullopt, std::nullopt, std::nullopt, false},
      {850, 1500, 10, 5.0, 150.0, std::nullopt, std::nullopt, std::nullopt, false},
      {700, 3000, 0, std::nullopt, -10.0, std::nullopt, std::nullopt, std::nullopt, false},
      {500, 5600, -20, -30.0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
  };
  return layout;
}

TEST(SoundingChartGeometry, SkewAndAxes) {
  const auto skew = standardLayout(true);
  const auto height = standardLayout(false);
  // 0 °C at the bottom sits in the middle; 40 °C of lean at the top.
  EXPECT_DOUBLE_EQ(skewedTemperatureX(skew, 0, 400), 200);
  EXPECT_DOUBLE_EQ(skewedTemperatureX(skew, -40, 0), 200);
  EXPECT_DOUBLE_EQ(skewedTemperatureX(height, 0, 0), 200);  // upright isotherms
  EXPECT_DOUBLE_EQ(soundingYForLevel(skew, skew.levels.front()), 400);
  EXPECT_DOUBLE_EQ(soundingYForLevel(skew, skew.levels.back()), 0);
  EXPECT_NEAR(soundingYForLevel(skew, skew.levels[1]), 400 - std::log(1000.0 / 850) / std::log(2.0) * 400, 1e-9);
  EXPECT_NEAR(soundingYForLevel(height, height.levels[1]), 400 - 1400.0 / 5500 * 400, 1e-9);
}

TEST(SoundingChartGeometry, LevelLookups) {
  const auto layout = standardLayout(true);
  EXPECT_FALSE(soundingLevelAtPressure(layout.levels, 0));
  EXPECT_FALSE(soundingLevelAtPressure(layout.levels, 1010));
  EXPECT_FALSE(soundingLevelAtPressure(layout.levels, 400));
  EXPECT_DOUBLE_EQ(soundingLevelAtPressure(layout.levels, 850)->height, 1500);
  const auto mid = soundingLevelAtPressure(layout.levels, std::sqrt(1000.0 * 850));
  ASSERT_TRUE(mid);
  EXPECT_NEAR(mid->height, 800, 1e-6);
  EXPECT_NEAR(mid->temperature, 15, 1e-6);
  EXPECT_TRUE(mid->interpolated);
  // Between a level with and one without a dew point there is none.
  const auto upper = soundingLevelAtHeight(layout.levels, 2000);
  ASSERT_TRUE(upper);
  EXPECT_TRUE(upper->cloudCover.has_value());
  EXPECT_FALSE(upper->dewPoint.has_value());
  EXPECT_FALSE(soundingLevelAtHeight(layout.levels, 99));
  EXPECT_FALSE(soundingLevelAtHeight({}, 100));
}

TEST(SoundingChartGeometry, BackgroundFamilies) {
  const auto layout = standardLayout(true);
  const auto steps = soundingPressureSteps(layout);
  EXPECT_EQ(steps.front(), 1000);
  EXPECT_EQ(steps.back(), 500);
  EXPECT_EQ(steps.size(), 101u);
  const auto dry = dryAdiabatCurves(layout);
  ASSERT_EQ(dry.size(), 11u);
  EXPECT_DOUBLE_EQ(dry[0].front().temperature, -30);  // θ itself at 1000 hPa
  EXPECT_NEAR(dry[2].back().temperature, 283.15 * std::pow(0.5, 2.0 / 7) - 273.15, 1e-9);
  const auto mixing = mixingRatioCurves(layout);
  ASSERT_EQ(mixing.size(), 8u);
  // 8 g/kg at 1000 hPa: vapour pressure 12.70 hPa, dew point 10.51 °C by the Magnus form.
  EXPECT_NEAR(mixing[2].front().temperature, 10.51, 0.01);
  // A curve breaks where a pressure has no level.
  const auto pieces = soundingCurvePieces(layout, {{1000, 0}, {1100, 0}, {900, 0}, {800, NAN}, {600, 0}});
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].size(), 1u);
  EXPECT_EQ(pieces[1].size(), 1u);
}

TEST(SoundingChartGeometry, ProfilesBreakAtMissingDewPoints) {
  const auto layout = standardLayout(true);
  EXPECT_EQ(soundingProfilePieces(layout, false).size(), 1u);
  const auto dew = soundingProfilePieces(layout, true);
  ASSERT_EQ(dew.size(), 2u);
  EXPECT_EQ(dew[0].size(), 2u);
  EXPECT_EQ(dew[1].size(), 1u);
  // The parcel skips points without a level and keeps one path.
  EXPECT_EQ(soundingParcelPoints(layout, {{1000, 20}, {1200, 5}, {700, -5}}).size(), 2u);
}

TEST(SoundingChartGeometry, CloudBars) {
  const auto layout = standardLayout(true);
  const auto bars = soundingCloudBars(layout);
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_DOUBLE_EQ(bars[0].right, 14 * 0.2);
  EXPECT_DOUBLE_EQ(bars[0].bottom, 400);  // the first level reaches the plot bottom
  EXPECT_DOUBLE_EQ(bars[1].right, 14);    // 150 % draws as 100 %
  EXPECT_DOUBLE_EQ(bars[2].right, 0);     // a negative cover has no width
  const double y1 = soundingYForLevel(layout, layout.levels[1]);
  const double y2 = soundingYForLevel(layout, layout.levels[2]);
  EXPECT_DOUBLE_EQ(bars[1].top, (y1 + y2) / 2);
  EXPECT_DOUBLE_EQ(bars[0].top, (400 + y1) / 2);
}

TEST(SoundingChartGeometry, EnergyBands) {
  const auto layout = standardLayout(true);
  const struct {
    bool inhibition;
    double energy;
    bool hatched;
  } cases[] = {{false, 12, false}, {false, -3, true}, {true, -20, false}, {true, 4, true}};
  for (const auto& c : cases) {
    SoundingEnergyBand band{{850, 10, 12}, {1000, 20, 21}, c.inhibition, c.energy};
    EXPECT_EQ(energyBandHatched(band), c.hatched) << c.inhibition << " " << c.energy;
  }
  const SoundingEnergyBand band{{850, 10, 12}, {1000, 20, 21}, false, 12};
  const auto quad = energyBandQuad(layout, band);
  ASSERT_TRUE(quad);
  EXPECT_DOUBLE_EQ((*quad)[1].y, 400);
  EXPECT_DOUBLE_EQ((*quad)[2].x, skewedTemperatureX(layout, 21, 400));
  EXPECT_FALSE(energyBandQuad(layout, {{300, 0, 0}, {1000, 0, 0}, false, 1}));
  const auto hatch = hatchLines(10, 0, 30, 10);
  ASSERT_EQ(hatch.size(), 5u);  // x = 0, 7, 14, 21, 28
  EXPECT_EQ(hatch[0].first, (common::PlanePoint{0, 10}));
  EXPECT_EQ(hatch[0].second, (common::PlanePoint{10, 0}));
}

TEST(SoundingChartGeometry, SelectedHeightIsClampedToTheLevels) {
  const auto layout = standardLayout(true);
  const struct {
    double height, y;
    bool dew;
  } cases[] = {{99999, 0, true}, {-50, 400, true}, {100, 400, true}, {3000, soundingYForLevel(layout, layout.levels[2]), false}};
  for (const auto& c : cases) {
    const auto selection = soundingSelection(layout, c.height);
    ASSERT_TRUE(selection) << c.height;
    EXPECT_NEAR(selection->y, c.y, 1e-9) << c.height;
    EXPECT_EQ(selection->dewPointX.has_value(), c.dew) << c.height;
  }
}

TEST(SoundingChartGeometry, LegendDashes) {
  const auto dashes = soundingLegendDashes(16);
  ASSERT_EQ(dashes.size(), 3u);
  EXPECT_EQ(dashes[2], (std::pair<double, double>{12, 15}));
  EXPECT_EQ(soundingLegendDashes(14).back(), (std::pair<double, double>{12, 14}));
}

}  // namespace
}  // namespace orvane::map
