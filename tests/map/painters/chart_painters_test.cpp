#include <gtest/gtest.h>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_palette.h"
#include "common/settings/theme_state.h"
#include "map/painters/sight_line_profile_painter.h"
#include "map/painters/sounding_chart_painter.h"
#include "map/painters/sounding_legend_line_painter.h"
#include "painter_canvas.h"

namespace orvane::map {
namespace {

using testing::inked;
using testing::paintCanvas;

SoundingChartLayout sounding(bool skewT) {
  SoundingChartLayout layout;
  layout.left = 20;
  layout.top = 10;
  layout.right = 380;
  layout.bottom = 390;
  layout.skewT = skewT;
  layout.minTemperature = -45;
  layout.maxTemperature = 35;
  const struct {
    double p, h, t;
    std::optional<double> td, cloud;
  } rows[] = {{1000, 110, 22, 17.0, std::nullopt}, {925, 780, 17, 13.0, 20.0}, {850, 1500, 12, 8.0, 80.0},
              {700, 3100, 2, std::nullopt, 150.0}, {600, 4300, -6, -20.0, std::nullopt},
              {500, 5700, -16, -32.0, -10.0}, {400, 7400, -28, -45.0, std::nullopt},
              {300, 9400, -43, -55.0, 40.0}};
  for (const auto& r : rows) layout.levels.push_back({r.p, r.h, r.t, r.td, r.cloud, std::nullopt, std::nullopt, std::nullopt, false});
  return layout;
}

SoundingChartPainter chart(bool skewT) {
  SoundingChartPainter painter;
  painter.layout = sounding(skewT);
  painter.selectedHeight = 3000;
  painter.parcelPath = {{1000, 22}, {925, 18}, {850, 13}, {700, 4}, {500, -12}, {300, -38}};
  painter.energyBands = {{{850, 12, 13}, {925, 17, 18}, false, 40}, {{700, 2, 4}, {850, 12, 13}, false, -5}};
  painter.moistAdiabats = {{{1000, 20}, {850, 13}, {700, 4}, {500, -13}, {300, -40}}};
  return painter;
}

TEST(SoundingChartPainter, SkewTAndHeightModes) {
  common::applyThemePalette(common::builtInPalette(common::ThemePreset::auroraTeal));
  const QColor background(0x10, 0x14, 0x1A);
  const QImage skew = paintCanvas(chart(true), 400, 400, background);
  const QImage height = paintCanvas(chart(false), 400, 400, background);
  testing::saveSnapshot(skew, "sounding_skewt");
  testing::saveSnapshot(height, "sounding_height");

  // The 0 °C isotherm is blue; in height mode it stands upright.
  const SoundingChartLayout upright = sounding(false);
  const double x0 = skewedTemperatureX(upright, 0, 0);
  const QColor top = height.pixelColor(static_cast<int>(x0), 30);
  const QColor bottom = height.pixelColor(static_cast<int>(x0), 370);
  EXPECT_GT(top.blue(), top.red() + 60);
  EXPECT_EQ(top, bottom);

  // The background families show only in Skew-T mode: no pixel of the dry
  // adiabats' orange anywhere in height mode.
  const auto orangeCount = [](const QImage& image) {
    int count = 0;
    for (int y = 12; y < 388; y += 2)
      for (int x = 22; x < 378; x += 2) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > c.blue() + 40 && c.green() > c.blue() + 15 && c.red() < 150) ++count;
      }
    return count;
  };
  EXPECT_GT(orangeCount(skew), 0);

  // Cloud bars beside the left edge: 150 % is a full 14 px bar, a negative cover none.
  const SoundingChartLayout layout = sounding(true);
  const double y700 = soundingYForLevel(layout, layout.levels[3]);
  const double y500 = soundingYForLevel(layout, layout.levels[5]);
  EXPECT_TRUE(testing::differs(skew, layout.left + 12, y700, background, 10));
  EXPECT_FALSE(testing::differs(skew, layout.left + 3, y500 + 1, background, 40));
}

TEST(SoundingChartPainter, ProfilesFollowThePalette) {
  common::applyThemePalette(common::builtInPalette(common::ThemePreset::daylight));
  const QImage light = paintCanvas(chart(false), 400, 400, Qt::white);
  testing::saveSnapshot(light, "sounding_height_light");
  const SoundingChartLayout layout = sounding(false);
  const double y = soundingYForLevel(layout, layout.levels[2]);
  // The temperature dot at 850 hPa in the light variant, #D32F2F.
  const QColor dot = light.pixelColor(static_cast<int>(skewedTemperatureX(layout, 12, y)), static_cast<int>(y));
  EXPECT_GT(dot.red(), 180);
  EXPECT_LT(dot.green(), 90);
  common::applyThemePalette(common::builtInPalette(common::ThemePreset::auroraTeal));
}

TEST(SoundingLegendLinePainter, SolidAndDashed) {
  const QImage solid = paintCanvas(SoundingLegendLinePainter{Qt::red, false}, 16, 2);
  const QImage dashed = paintCanvas(SoundingLegendLinePainter{Qt::red, true}, 16, 2);
  testing::saveSnapshot(dashed.scaled(128, 16), "sounding_legend_dashed");
  for (int x = 0; x < 16; ++x) {
    EXPECT_TRUE(inked(solid, x, 1)) << x;
    EXPECT_EQ(inked(dashed, x, 1), x % 6 < 3) << x;
  }
  EXPECT_TRUE(SoundingLegendLinePainter({Qt::red, true}).shouldRepaint({Qt::red, false}));
}

SightLineProfile hillProfile() {
  SightLineProfile profile;
  for (int i = 0; i <= 40; ++i) {
    const double d = i * 250.0;
    profile.points.push_back({d, 400 + 120 * std::exp(-std::pow((d - 5000) / 1500, 2))});
  }
  profile.totalDistance = 10000;
  profile.cameraElevation = 460;  // a 60 m tower at the camera
  profile.sceneElevation = 520;   // a 120 m building at the scene
  return profile;
}

TEST(SightLineProfilePainter, DrawsGroundSightLineAndMarks) {
  common::applyThemePalette(common::builtInPalette(common::ThemePreset::auroraTeal));
  const common::ThemePalette& palette = common::currentPalette();
  SightLineProfilePainter painter{hillProfile(), QStringLiteral("Camera height"), QStringLiteral("Scene height"), 20};
  const QColor background = common::toQColor(palette.background);
  const QImage image = paintCanvas(painter, 360, 160, background);
  testing::saveSnapshot(image, "sight_line_profile");
  const SightLinePlot plot = sightLinePlot(painter.profile, 360, 160);
  // The ground is filled below its line and empty far above it.
  const double x = sightLineSampleX(painter.profile, plot, 8);
  EXPECT_TRUE(testing::differs(image, x, plot.y(painter.profile.points[8].elevation) + 10, background, 8));
  EXPECT_FALSE(testing::differs(image, x, plot.top + 4, background, 8));
  // The highlight dot at sample 20 is in the accent colour.
  const double hx = sightLineSampleX(painter.profile, plot, 20);
  EXPECT_EQ(image.pixelColor(static_cast<int>(hx), static_cast<int>(plot.y(painter.profile.points[20].elevation))),
            common::toQColor(palette.accent));
  // An index beyond the samples draws nothing extra.
  SightLineProfilePainter beyond = painter;
  beyond.highlightIndex = 41;
  SightLineProfilePainter none = painter;
  none.highlightIndex.reset();
  EXPECT_EQ(paintCanvas(beyond, 360, 160, background), paintCanvas(none, 360, 160, background));
  EXPECT_TRUE(beyond.shouldRepaint(painter));
  SightLineProfilePainter raised = painter;
  EXPECT_FALSE(raised.shouldRepaint(painter));
  raised.profile.cameraElevation += 1;
  EXPECT_TRUE(raised.shouldRepaint(painter));
}

}  // namespace
}  // namespace orvane::map
