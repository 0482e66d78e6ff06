#include "viewfinder/painter/distance_dial_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "common/settings/display_settings.h"
#include "common/widgets/view_test_support.h"

namespace orvane::viewfinder {
namespace {

constexpr int kWidth = 56;
constexpr int kHeight = 260;
const QColor kBackground(10, 14, 28);

QImage paintDial(const DistanceDialPainter& dial, int height = kHeight) {
  QImage image(kWidth, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(kBackground);
  QPainter painter(&image);
  dial.paint(painter, QSizeF(kWidth, height), platform::ui::ThemeColors{});
  painter.end();
  return image;
}

// Whether anything is drawn in the rows [top, bottom).
bool rowsDrawn(const QImage& image, int top, int bottom) {
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) != kBackground) return true;
    }
  }
  return false;
}

TEST(DistanceDialPainter, TheUnitFollowsTheDisplaySettings) {
  common::DisplaySettings& settings = common::DisplaySettings::instance();
  settings.resetForTesting();
  settings.setUnitSystem(common::UnitSystem::us);
  EXPECT_TRUE(DistanceDialPainter::inDisplayUnits(300).usUnits());
  settings.setUnitSystem(common::UnitSystem::metric);
  const DistanceDialPainter metric = DistanceDialPainter::inDisplayUnits(300);
  EXPECT_FALSE(metric.usUnits());
  EXPECT_EQ(metric.pixelsPerLogUnit(), 86);
  settings.resetForTesting();
  // The unit and the value differ between the two systems.
  EXPECT_NE(paintDial(DistanceDialPainter(300, false)), paintDial(DistanceDialPainter(300, true)));
}

TEST(DistanceDialPainter, ALowDialDrawsOnlyTheUnitAndTheValue) {
  // 96 px tall, 56 wide: exactly 40 px taller, so no ladder; the ticks would
  // lie 20 px or more from the centre, the value's glyphs within 8 px.
  const QImage image = paintDial(DistanceDialPainter(std::exp(8.0 / 43 * 20.5), false), 96);
  EXPECT_FALSE(rowsDrawn(image, 0, 17));
  EXPECT_FALSE(rowsDrawn(image, 30, 38));  // between the unit (top 17.9) and the value
  EXPECT_TRUE(rowsDrawn(image, 40, 56));
  EXPECT_FALSE(rowsDrawn(image, 60, 96));
  // A taller dial shows its ladder far from the centre.
  const QImage tall = paintDial(DistanceDialPainter(std::exp(8.0 / 43 * 20.5), false));
  EXPECT_TRUE(rowsDrawn(tall, 160, 240));
}

TEST(DistanceDialPainter, Snapshot) {
  const QString dir = common::testing::snapshotDir();
  EXPECT_TRUE(paintDial(DistanceDialPainter(1850, false)).save(dir + "/viewfinder_distance_dial_m.png"));
  EXPECT_TRUE(paintDial(DistanceDialPainter(1850, true)).save(dir + "/viewfinder_distance_dial_ft.png"));
}

}  // namespace
}  // namespace orvane::viewfinder
