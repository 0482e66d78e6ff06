// The scale strip of adjustable controls: its geometry and its pixels.

#include "common/widgets/painters/scale_strip_painter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace orvane::common {
namespace {

// The accent and the white border differ in colour, so a pixel's exact colour tells the marker
// from a tick.
const QColor kAccent(0x3F, 0xE3, 0xB4);
const QColor kBorder(Qt::white);

QImage draw(const ScaleStripPainter& painter, int width, int height) {
  // Starting fully transparent makes any alpha above zero ink from the painter, which the alpha
  // checks below rely on.
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter canvas(&image);
  painter.paint(canvas, QSizeF(width, height));
  canvas.end();
  return image;
}

int alphaAt(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }

TEST(ScaleStripPainter, ThirteenTicksWithFullHeightOnesEveryThird) {
  const auto ticks = ScaleStripPainter::ticks(QSizeF(120, 20));
  for (int j = 0; j <= 12; ++j) {
    // Every third tick starts at the top; the others start at 0.45 of the height, which is 9 for a
    // height of 20.
    const double top = j % 3 == 0 ? 0 : 9;
    EXPECT_EQ(ticks[static_cast<std::size_t>(j)], QLineF(10.0 * j, top, 10.0 * j, 20)) << "tick " << j;
  }
}

TEST(ScaleStripPainter, MarkerIsCentredOnItsFractionAndOverhangsTheEnds) {
  EXPECT_FALSE(ScaleStripPainter::marker(QSizeF(120, 20), std::nullopt));
  const struct {
    double fraction, left;
  } cases[] = {{0, -1.5}, {0.5, 58.5}, {1, 118.5}};
  // The marker is 3 wide and centred, so left is fraction × 120 − 1.5: 0.5 gives 60 − 1.5 = 58.5.
  // At 0 and 1 half of it lies outside the strip.
  for (const auto& c : cases) {
    const auto marker = ScaleStripPainter::marker(QSizeF(120, 20), c.fraction);
    ASSERT_TRUE(marker) << c.fraction;
    EXPECT_DOUBLE_EQ(marker->left(), c.left) << c.fraction;
    EXPECT_DOUBLE_EQ(marker->width(), 3) << c.fraction;
    EXPECT_DOUBLE_EQ(marker->top(), -1) << c.fraction;
    EXPECT_DOUBLE_EQ(marker->bottom(), 21) << c.fraction;
  }
}

TEST(ScaleStripPainter, TicksAndMarker) {
  const ScaleStripPainter painter{0.5, kBorder, kAccent};
  const QImage image = draw(painter, 120, 20);
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/painter_snapshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(image.scaled(image.size() * 3).save(dir + "/scale_strip.png"));
  EXPECT_GT(alphaAt(image, 30, 2), 60) << "j = 3 runs the full height";
  EXPECT_EQ(alphaAt(image, 10, 2), 0) << "j = 1 starts at 0.45 h";
  EXPECT_GT(alphaAt(image, 10, 15), 60);
  EXPECT_EQ(image.pixelColor(60, 10), kAccent) << "marker at the middle";

  const ScaleStripPainter hidden{std::nullopt, kBorder, kAccent};
  const QImage bare = draw(hidden, 120, 20);
  // The tick j = 6 still stands at x = 60, so this pixel is compared with the accent instead of
  // being expected empty. x = 55 lies between two ticks and must be blank.
  EXPECT_NE(bare.pixelColor(60, 10), kAccent);
  EXPECT_EQ(alphaAt(bare, 55, 10), 0);
  const ScaleStripPainter atStart{0.0, kBorder, kAccent};
  // The marker spans −1.5 to 1.5 here, so the canvas cuts off its left half but pixel 0 is still
  // fully covered.
  EXPECT_EQ(draw(atStart, 120, 20).pixelColor(0, 10), kAccent) << "fraction 0 centres on the first tick";

  EXPECT_TRUE(hidden.shouldRepaint(painter));
  EXPECT_FALSE(ScaleStripPainter(painter).shouldRepaint(painter));
  ScaleStripPainter dimmed = painter;
  dimmed.markerColor.setAlphaF(0.6f);
  EXPECT_TRUE(dimmed.shouldRepaint(painter)) << "colours do count here";
}

}  // namespace
}  // namespace orvane::common
