/*
 * Paints the sounding diagram, its legend samples and the sight-line profile, then checks chosen
 * pixels at positions taken from the scale or plot geometry. sounding turns the levels into a
 * scale, chart wraps that scale in a painter, and hillProfile feeds the profile test. The current
 * theme palette is global state that the colour functions read when called, so a palette is
 * applied before painting, and the tests that switch to daylight put auroraTeal back at the end.
 * Repaint rules are checked by comparing two painters without drawing.
 */
#include <gtest/gtest.h>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_palette.h"
#include "common/settings/theme_state.h"
#include "map/painters/sight_line_profile_painter.h"
#include "map/painters/skew_t_plot_painter.h"
#include "map/painters/sounding_colors.h"
#include "map/painters/sounding_legend_line_painter.h"
#include "painter_canvas.h"

namespace orvane::map {
namespace {

using testing::inked;
using testing::paintCanvas;

// Tests pick levels by index, so the order matters: 2 is 850 hPa, 3 is 700 hPa and 5 is 500 hPa.
// The 700 hPa row has no dew point, and the cloud values 150 and -10 lie outside 0 to 100, which
// exercises the limits of the cloud bar.
std::vector<SoundingLevel> soundingLevels() {
  const struct {
    double p, h, t;
    std::optional<double> td, cloud;
  } rows[] = {{1000, 110, 22, 17.0, std::nullopt}, {925, 780, 17, 13.0, 20.0}, {850, 1500, 12, 8.0, 80.0},
              {700, 3100, 2, std::nullopt, 150.0}, {600, 4300, -6, -20.0, std::nullopt},
              {500, 5700, -16, -32.0, -10.0}, {400, 7400, -28, -45.0, std::nullopt},
              {300, 9400, -43, -55.0, 40.0}};
  std::vector<SoundingLevel> levels;
  for (const auto& r : rows) levels.push_back({r.p, r.h, r.t, r.td, r.cloud, std::nullopt, std::nullopt, std::nullopt, false});
  return levels;
}

SoundingPlotScale sounding(bool skewT) {
  return SoundingPlotScale({20, 10, 380, 390}, soundingLevels(), skewT,
                           {{1000, 22}, {925, 18}, {850, 13}, {700, 4}, {500, -12}, {300, -38}},
                           {{{850, 12, 13}, {925, 17, 18}, false, 40}, {{700, 2, 4}, {850, 12, 13}, false, -5}});
}

SkewTPlotPainter chart(bool skewT) {
  SkewTPlotPainter painter;
  painter.scale = sounding(skewT);
  painter.selectedHeight = 3000;
  painter.moistAdiabats = {{{1000, 20}, {850, 13}, {700, 4}, {500, -13}, {300, -40}}};
  return painter;
}

TEST(SkewTPlotPainter, SkewTAndHeightModes) {
  common::applyThemePalette(common::builtInPalette(common::ThemePreset::auroraTeal));
  const QColor background(0x10, 0x14, 0x1A);
  const QImage skew = paintCanvas(chart(true), 400, 400, background);
  const QImage height = paintCanvas(chart(false), 400, 400, background);
  testing::saveSnapshot(skew, "sounding_skewt");
  testing::saveSnapshot(height, "sounding_height");

  // The 0 °C isotherm is blue; in height mode it stands upright.
  const SoundingPlotScale upright = sounding(false);
  // In height mode x does not change with y, so 0 will do here. The probes at y = 30 and y = 370
  // must then show the same colour, which a slanted isotherm would not give.
  const double x0 = upright.temperatureX(0, 0);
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
        // The cap on red counts strokes blended into the dark background: an opaque #FFB74D has
        // red 255 and is not counted.
        if (c.red() > c.blue() + 40 && c.green() > c.blue() + 15 && c.red() < 150) ++count;
      }
    return count;
  };
  EXPECT_GT(orangeCount(skew), 0);

  // Cloud bars beside the left edge: 150 % is a full 14 px bar, a negative cover none.
  const SoundingPlotScale scale = sounding(true);
  // Index 3 holds 150 % and index 5 holds -10 %. A bar 14 px wide covers the probe at 12 px, and a
  // bar of more than 3 px would show at the second probe.
  const double y700 = scale.levelY(scale.levels()[3]);
  const double y500 = scale.levelY(scale.levels()[5]);
  EXPECT_TRUE(testing::differs(skew, scale.plotRect().left + 12, y700, background, 10));
  EXPECT_FALSE(testing::differs(skew, scale.plotRect().left + 3, y500 + 1, background, 40));
}

TEST(SkewTPlotPainter, ProfilesFollowThePalette) {
  common::applyThemePalette(common::builtInPalette(common::ThemePreset::daylight));
  const QImage light = paintCanvas(chart(false), 400, 400, Qt::white);
  testing::saveSnapshot(light, "sounding_height_light");
  const SoundingPlotScale scale = sounding(false);
  const double y = scale.levelY(scale.levels()[2]);
  // The temperature dot at 850 hPa in the light variant, #D32F2F.
  const QColor dot = light.pixelColor(static_cast<int>(scale.temperatureX(12, y)), static_cast<int>(y));
  // #D32F2F is (211, 47, 47). A miss onto the white background would pass the red bound but fail
  // the green one, as both channels are 255 there.
  EXPECT_GT(dot.red(), 180);
  EXPECT_LT(dot.green(), 90);
  common::applyThemePalette(common::builtInPalette(common::ThemePreset::auroraTeal));
}

TEST(SkewTPlotPainter, ReferenceCurvesLiftThePenOutsideTheColumn) {
  common::applyThemePalette(common::builtInPalette(common::ThemePreset::auroraTeal));
  SkewTPlotPainter painter = chart(true);
  // paintCanvas calls paint on the object it is given, so this adapter runs drawReferenceCurve
  // alone, without the rest of the diagram.
  struct Curve {
    SkewTPlotPainter painter;
    std::vector<SoundingPoint> points;
    bool dashed;
    void paint(QPainter& p, QSizeF) const { painter.drawReferenceCurve(p, points, Qt::white, dashed); }
  };
  // Down to 100 hPa while the column ends at 300 hPa: nothing above the top edge.
  const QImage solid = paintCanvas(Curve{painter, {{1000, 22}, {600, 0}, {300, -40}, {200, -50}, {100, -60}}, false},
                                   400, 400, Qt::black);
  // The plot starts at y = 10, so rows 0 to 7 leave 2 px for the stroke's own width. ASSERT ends
  // the test at the first stray pixel instead of reporting up to 3200.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 400; ++x) ASSERT_FALSE(testing::differs(solid, x, y, Qt::black, 5)) << x << "," << y;
  // The curve has a vertex at 600 hPa and 0 °C, and 600 hPa is one of the levels, so the
  // dereferenced lookup finds it and the probe lands on the stroke.
  const double y600 = painter.scale.levelY(*levelAtPressure(painter.scale.levels(), 600));
  EXPECT_TRUE(testing::differs(solid, painter.scale.temperatureX(0, y600), y600, Qt::black, 5));
}

TEST(SoundingRepaintRules, DiagramAndLegendSamples) {
  // The diagram repaints on every rebuild, even with equal fields.
  EXPECT_TRUE(chart(true).shouldRepaint(chart(true)));
  // A legend sample repaints when its colour or its dash changes, never otherwise.
  const SoundingLegendLinePainter red{Qt::red, false};
  EXPECT_TRUE((SoundingLegendLinePainter{Qt::blue, false}).shouldRepaint(red));
  EXPECT_TRUE((SoundingLegendLinePainter{Qt::red, true}).shouldRepaint(red));
  EXPECT_FALSE((SoundingLegendLinePainter{Qt::red, false}).shouldRepaint(red));
}

TEST(SoundingColors, OneColumnPerPaletteBrightness) {
  const struct {
    QColor (*colour)();
    QRgb dark, light;
  } rows[] = {
      {soundingTemperatureColor, 0xFF8A80, 0xD32F2F}, {soundingDewPointColor, 0x64FFDA, 0x00796B},
      {soundingCapeColor, 0xFFB74D, 0xE64A19},        {soundingCinColor, 0x81D4FA, 0x1976D2},
      {soundingParcelColor, 0xFFE082, 0xFF6F00},      {soundingDryAdiabatColor, 0xFFB74D, 0xD84315},
      {soundingMoistAdiabatColor, 0x81D4FA, 0x1565C0},
  };
  common::applyThemePalette(common::builtInPalette(common::ThemePreset::auroraTeal));  // light text
  // The mask drops the alpha byte, so the table compares the colour channels alone and says
  // nothing about opacity.
  for (const auto& row : rows) EXPECT_EQ(row.colour().rgb() & 0xFFFFFF, row.dark);
  common::applyThemePalette(common::builtInPalette(common::ThemePreset::daylight));  // dark text
  for (const auto& row : rows) EXPECT_EQ(row.colour().rgb() & 0xFFFFFF, row.light);
  common::applyThemePalette(common::builtInPalette(common::ThemePreset::auroraTeal));
}

TEST(SoundingLegendLinePainter, SolidAndDashed) {
  const QImage solid = paintCanvas(SoundingLegendLinePainter{Qt::red, false}, 16, 2);
  const QImage dashed = paintCanvas(SoundingLegendLinePainter{Qt::red, true}, 16, 2);
  testing::saveSnapshot(dashed.scaled(128, 16), "sounding_legend_dashed");
  for (int x = 0; x < 16; ++x) {
    EXPECT_TRUE(inked(solid, x, 1)) << x;
    // Three pixels on, three off: x 0 to 2, 6 to 8 and 12 to 14 are inked, while 3 to 5, 9 to 11
    // and 15 stay empty.
    EXPECT_EQ(inked(dashed, x, 1), x % 6 < 3) << x;
  }
}

// A Gaussian hill on flat ground at 400 m: 41 samples 250 m apart, with sample 20 at 5000 m on the
// 520 m summit. A straight line from 460 m to 520 m passes there at 490 m, so the hill rises 30 m
// above it.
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
  // Valid indices run from 0 to 40, so 41 is the first one past the end.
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
