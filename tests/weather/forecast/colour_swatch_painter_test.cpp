#include "weather/forecast/ui/colour_swatch_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace orvane::weather {
namespace {

const QColor kLight(0xF4, 0xF6, 0xFA);
const QColor kDark(0xB8, 0xC0, 0xCE);

QImage paintSwatch(const QColor& colour, int width, int height) {
  QImage image(width + 6, height + 6, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  ColourSwatchPainter{colour}.paint(painter, QSizeF(width, height));
  return image;
}

TEST(ColourSwatchPainterTest, OpaqueColoursCoverAndTransparentOnesShowTheBoard) {
  const QImage opaque = paintSwatch(QColor(10, 20, 30), 14, 14);
  EXPECT_EQ(opaque.pixelColor(0, 0), QColor(10, 20, 30));
  EXPECT_EQ(opaque.pixelColor(16, 16).alpha(), 0) << "no checkerboard beyond the swatch";

  // A fully transparent colour shows the bare checkerboard: 3 × 3 whole cells,
  // the last ones reaching to 18 px; the top-left cell is the darker one.
  const QImage clear = paintSwatch(QColor(0, 0, 0, 0), 14, 14);
  EXPECT_EQ(clear.pixelColor(0, 0), kDark);
  EXPECT_EQ(clear.pixelColor(7, 0), kLight);
  EXPECT_EQ(clear.pixelColor(0, 7), kLight);
  EXPECT_EQ(clear.pixelColor(7, 7), kDark);
  EXPECT_EQ(clear.pixelColor(17, 17), kDark);
  EXPECT_EQ(clear.pixelColor(17, 19).alpha(), 0);

  // A translucent colour is blended over the board.
  const QImage half = paintSwatch(QColor(255, 0, 0, 128), 14, 14);
  EXPECT_NE(half.pixelColor(0, 0), half.pixelColor(7, 0));
  EXPECT_GT(half.pixelColor(0, 0).red(), kDark.red());
}

}  // namespace
}  // namespace orvane::weather
