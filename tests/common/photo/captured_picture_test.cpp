#include "common/photo/captured_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace orvane::common {
namespace {

// A 4 × 2 picture, white but for its red top-left pixel, drawn into a box of
// its turned size: each quarter turn carries the red pixel one corner on,
// counter-clockwise, and the painter's state comes back as it was.
TEST(DrawImageQuarterTurned, TurnsCounterClockwiseAboutTheBoxCentre) {
  QImage picture(4, 2, QImage::Format_RGB32);
  picture.fill(Qt::white);
  picture.setPixelColor(0, 0, Qt::red);
  struct Case {
    int turns;
    QSize box;
    QPoint red;
  };
  const Case cases[] = {
      {0, {4, 2}, {0, 0}},
      {1, {2, 4}, {0, 3}},
      {2, {4, 2}, {3, 1}},
      {3, {2, 4}, {1, 0}},
      {4, {4, 2}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turns);
    QImage box(c.box, QImage::Format_RGB32);
    box.fill(Qt::black);
    QPainter painter(&box);
    const QTransform before = painter.transform();
    drawImageQuarterTurned(painter, picture, c.turns, c.box.width(), c.box.height());
    EXPECT_EQ(painter.transform(), before);
    painter.end();
    for (int y = 0; y < c.box.height(); ++y) {
      for (int x = 0; x < c.box.width(); ++x) {
        const QColor expected = QPoint(x, y) == c.red ? QColor(Qt::red) : QColor(Qt::white);
        EXPECT_EQ(box.pixelColor(x, y), expected) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace orvane::common
