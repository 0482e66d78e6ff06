#include "map/painters/core/sounding_chart_geometry.h"
#include "map/painters/core/line_dashes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::map {
namespace {

std::vector<SoundingLevel> standardLevels() {
  return {
      {1000, 100, 20, 15.0, 20.0, std::nullopt, std::nullopt, std::nullopt, false},
      {850, 1500, 10, 5.0, 150.0, std::nullopt, std::nullopt, std::nullopt, false},
      {700, 3000, 0, std::nullopt, -10.0, std::nullopt, std::nullopt, std::nullopt, false},
      {500, 5600, -20, -30.0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
  };
}

SoundingPlotScale standardLayout(bool skewT) { return SoundingPlotScale({0, 0, 400, 400}, standardLevels(), skewT); }

SoundingLevel windLevel(double pressure, double height, std::optional<double> speed, std::optional<double> direction) {
  SoundingLevel level{pressure, height, 0};
  level.windSpeed = speed;
  level.windDirection = direction;
  return level;
}

TEST(SoundingPlotScale, AxesAndSkew) {
  const auto skew = standardLayout(true);
  const auto height = standardLayout(false);
  // The lowest level on the bottom edge, the top level on the top edge.
  EXPECT_DOUBLE_EQ(skew.levelY(skew.levels().front()), 400);
  EXPECT_DOUBLE_EQ(skew.levelY(skew.levels().back()), 0);
  EXPECT_NEAR(skew.levelY(skew.levels()[1]), 400 - std::log(1000.0 / 850) / std::log(2.0) * 400, 1e-9);
  EXPECT_NEAR(height.levelY(height.levels()[1]), 400 - 1400.0 / 5500 * 400, 1e-9);
  // 0 °C of lean at the bottom, 40 °C at the top; none in height mode.
  EXPECT_DOUBLE_EQ(skew.skewOffset(400), 0);
  EXPECT_DOUBLE_EQ(skew.skewOffset(0), 40);
  EXPECT_DOUBLE_EQ(skew.skewOffset(200), 20);
  for (const double y : {0.0, 123.0, 400.0}) EXPECT_DOUBLE_EQ(height.skewOffset(y), 0);
  // The same temperature sits 40 °C further right at the top in Skew-T mode.
  const double perDegree = 400 / (skew.temperatureMax() - skew.temperatureMin());
  EXPECT_NEAR(skew.temperatureX(0, 0) - skew.temperatureX(0, 400), 40 * perDegree, 1e-9);
  EXPECT_DOUBLE_EQ(skew.temperatureX(skew.temperatureMin(), 400), 0);
  EXPECT_DOUBLE_EQ(height.temperatureX(height.temperatureMax(), 17), 400);
}

TEST(SoundingPlotScale, TemperatureRangeLiesFiveBeyondTheTens) {
  // Height mode: only the values count. −23.4 gives −35 and 31 gives 45.
  const std::vector<SoundingLevel> levels{{1000, 0, 31, -23.4}, {500, 5500, -10, -20.0}};
  const SoundingPlotScale upright({0, 0, 100, 100}, levels, false);
  EXPECT_DOUBLE_EQ(upright.temperatureMin(), -35);
  EXPECT_DOUBLE_EQ(upright.temperatureMax(), 45);
  // Skew-T mode: the lean is added at each level's height (−10 + 40 at the top).
  const SoundingPlotScale skew({0, 0, 100, 100}, levels, true);
  EXPECT_DOUBLE_EQ(skew.temperatureMin(), -35);
  EXPECT_DOUBLE_EQ(skew.temperatureMax(), 45);
  // The parcel path and the energy nodes widen the range; points outside the
  // column and temperatures that are not finite do not.
  const SoundingPlotScale wide({0, 0, 100, 100}, levels, false,
                               {{1000, 52}, {1200, 90}, {700, NAN}, {600, INFINITY}},
                               {{{600, -60, -41}, {1100, 99, 99}, false, 0}});
  EXPECT_DOUBLE_EQ(wide.temperatureMax(), 65);
  EXPECT_DOUBLE_EQ(wide.temperatureMin(), -65);
}

TEST(SoundingPlotScale, LevelAtY) {
  for (const bool skewT : {true, false}) {
    const auto scale = standardLayout(skewT);
    EXPECT_DOUBLE_EQ(scale.levelAtY(-50)->height, 5600) << skewT;  // above the top edge
    EXPECT_DOUBLE_EQ(scale.levelAtY(450)->height, 100) << skewT;   // below the bottom edge
    const auto level = scale.levelAtY(scale.levelY(scale.levels()[2]));
    ASSERT_TRUE(level);
    EXPECT_NEAR(level->pressure, 700, 1e-6) << skewT;
  }
  EXPECT_NEAR(standardLayout(true).levelAtY(200)->pressure, std::sqrt(1000.0 * 500), 1e-6);
  EXPECT_NEAR(standardLayout(false).levelAtY(200)->height, 2850, 1e-6);
}

TEST(SoundingLevelLookups, SuppliedLevelsAndLimits) {
  const auto levels = standardLevels();
  // On a supplied level (within 1e-6) the level as it stands, not interpolated.
  const auto onLevel = levelAtHeight(levels, 1500 + 5e-7);
  ASSERT_TRUE(onLevel);
  EXPECT_FALSE(onLevel->interpolated);
  EXPECT_EQ(onLevel->height, 1500);
  EXPECT_FALSE(levelAtPressure(levels, 850 - 5e-7)->interpolated);
  EXPECT_EQ(*levelAtPressure(levels, 850 - 5e-7)->cloudCover, 150);
  // Outside the column, at or below 0 hPa: nothing.
  for (const double h : {99.0, 5600.1, std::nan("")}) EXPECT_FALSE(levelAtHeight(levels, h)) << h;
  for (const double p : {0.0, -5.0, 1010.0, 400.0}) EXPECT_FALSE(levelAtPressure(levels, p)) << p;
  EXPECT_FALSE(levelAtHeight({}, 100));
  // Between a level with and one without a dew point there is none; cloud is interpolated.
  const auto upper = levelAtHeight(levels, 2000);
  ASSERT_TRUE(upper);
  EXPECT_TRUE(upper->interpolated);
  EXPECT_TRUE(upper->cloudCover.has_value());
  EXPECT_FALSE(upper->dewPoint.has_value());
  // Log-linear pressure: 1000 hPa at 100 m, 900 hPa at 1000 m, at 550 m √(1000·900) ≈ 948.7 hPa.
  const std::vector<SoundingLevel> pair{{1000, 100, 10}, {900, 1000, 4}};
  EXPECT_NEAR(levelAtHeight(pair, 550)->pressure, std::sqrt(1000.0 * 900), 1e-9);
  EXPECT_NEAR(levelAtHeight(pair, 550)->temperature, 7, 1e-12);
  const auto mid = levelAtPressure(pair, std::sqrt(1000.0 * 900));
  ASSERT_TRUE(mid);
  EXPECT_NEAR(mid->height, 550, 1e-6);
  EXPECT_NEAR(mid->pressure, std::sqrt(1000.0 * 900), 1e-9);
}

TEST(SoundingLevelLookups, WindByItsComponents) {
  const struct {
    const char* name;
    SoundingLevel lower, upper;
    std::optional<double> speed, direction;
  } cases[] = {
      {"same wind", windLevel(1000, 0, 20.0, 90.0), windLevel(900, 1000, 20.0, 90.0), 20.0, 90.0},
      {"either side of north", windLevel(1000, 0, 10.0, 350.0), windLevel(900, 1000, 10.0, 10.0),
       10 * std::cos(10 * 3.14159265358979323846 / 180), 0.0},
      {"opposite winds", windLevel(1000, 0, 10.0, 90.0), windLevel(900, 1000, 10.0, 270.0), 0.0, std::nullopt},
      {"speed at one level only", windLevel(1000, 0, 10.0, 90.0), windLevel(900, 1000, std::nullopt, 90.0),
       std::nullopt, std::nullopt},
      {"direction at one level only", windLevel(1000, 0, 10.0, std::nullopt), windLevel(900, 1000, 10.0, 90.0),
       std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto level = levelAtHeight({c.lower, c.upper}, 500);
    ASSERT_TRUE(level) << c.name;
    EXPECT_EQ(level->windSpeed.has_value(), c.speed.has_value()) << c.name;
    if (c.speed && level->windSpeed) EXPECT_NEAR(*level->windSpeed, *c.speed, 1e-9) << c.name;
    EXPECT_EQ(level->windDirection.has_value(), c.direction.has_value()) << c.name;
    if (c.direction && level->windDirection) {
      // 0 and 360 name the same direction.
      EXPECT_NEAR(std::fmod(*level->windDirection + 180, 360) - 180, *c.direction, 1e-9) << c.name;
    }
  }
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
  // A curve breaks where a pressure has no level: the pen lifts above the
  // column and the curve resumes with a move when it comes back.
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
  EXPECT_EQ(soundingParcelPoints(SoundingPlotScale({0, 0, 400, 400}, standardLevels(), true, {{1000, 20}, {1200, 5}, {700, -5}})).size(), 2u);
}

TEST(SoundingChartGeometry, CloudBars) {
  const auto layout = standardLayout(true);
  const auto bars = soundingCloudBars(layout);
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_DOUBLE_EQ(bars[0].right, 14 * 0.2);
  EXPECT_DOUBLE_EQ(bars[0].bottom, 400);  // the first level reaches the plot bottom
  EXPECT_DOUBLE_EQ(bars[1].right, 14);    // 150 % draws as 100 %
  EXPECT_DOUBLE_EQ(bars[2].right, 0);     // a negative cover has no width
  const double y1 = layout.levelY(layout.levels()[1]);
  const double y2 = layout.levelY(layout.levels()[2]);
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
    EnergySegment band{{850, 10, 12}, {1000, 20, 21}, c.inhibition, c.energy};
    EXPECT_EQ(energySegmentHatched(band), c.hatched) << c.inhibition << " " << c.energy;
  }
  const EnergySegment band{{850, 10, 12}, {1000, 20, 21}, false, 12};
  const auto quad = energySegmentQuad(layout, band);
  ASSERT_TRUE(quad);
  EXPECT_DOUBLE_EQ((*quad)[1].y, 400);
  EXPECT_DOUBLE_EQ((*quad)[2].x, layout.temperatureX(21, 400));
  EXPECT_FALSE(energySegmentQuad(layout, {{300, 0, 0}, {1000, 0, 0}, false, 1}));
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
  } cases[] = {{99999, 0, true}, {-50, 400, true}, {100, 400, true}, {3000, layout.levelY(layout.levels()[2]), false}};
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

namespace orvane::map {
namespace {

TEST(SoundingChartGeometry, ParcelDashesEndOnEveryPath) {
  // A parcel path whose dashes once stopped advancing on a rounding step
  // and grew without end.
  const struct {
    double p, h, t;
    std::optional<double> td, cloud;
  } rows[] = {{1000, 110, 22, 17.0, std::nullopt}, {925, 780, 17, 13.0, 20.0}, {850, 1500, 12, 8.0, 80.0},
              {700, 3100, 2, std::nullopt, 150.0}, {600, 4300, -6, -20.0, std::nullopt},
              {500, 5700, -16, -32.0, -10.0}, {400, 7400, -28, -45.0, std::nullopt},
              {300, 9400, -43, -55.0, 40.0}};
  std::vector<SoundingLevel> levels;
  for (const auto& r : rows) levels.push_back({r.p, r.h, r.t, r.td, r.cloud});
  const SoundingPlotScale scale({20, 10, 380, 390}, levels, true,
                                {{1000, 22}, {925, 18}, {850, 13}, {700, 4}, {500, -12}, {300, -38}},
                                {{{850, 12, 13}, {925, 17, 18}, false, 40}, {{700, 2, 4}, {850, 12, 13}, false, -5}});
  const auto points = soundingParcelPoints(scale);
  double length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
  }
  const auto dashes = polylineDashes(points, 7, 4);
  // One dash per 11 px of path, plus one cut at each vertex at most.
  EXPECT_LE(dashes.size(), static_cast<std::size_t>(length / 11) + points.size() + 1);
  EXPECT_GE(dashes.size(), static_cast<std::size_t>(length / 11));
}

}  // namespace
}  // namespace orvane::map
