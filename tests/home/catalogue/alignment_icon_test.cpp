#include "home/catalogue/alignment_icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace orvane::home {
namespace {

TEST(AlignmentIcon, DrawsTheCelestialDiscOutlineAtTheTopNearTheRightEdgeInsideTheSquare) {
  QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.translate(10, 10);
    paintAlignmentIcon(painter, QColor(255, 0, 0), 100);
  }
  image.save("alignment_icon.png");
  // The disc: 28 across at x 54..82 (its right side 18 from the right edge),
  // y 0..28 of the square, stroke 7.5.
  EXPECT_GT(qAlpha(image.pixel(10 + 68, 10 + 3)), 200) << "top of the ring";
  EXPECT_GT(qAlpha(image.pixel(10 + 79, 10 + 14)), 200) << "right of the ring";
  EXPECT_EQ(qAlpha(image.pixel(10 + 68, 10 + 14)), 0) << "inside the disc";
  EXPECT_EQ(qRed(image.pixel(10 + 68, 10 + 3)), qAlpha(image.pixel(10 + 68, 10 + 3))) << "tinted";
  // Nothing outside the square.
  for (int i = 0; i < 120; ++i) {
    EXPECT_EQ(qAlpha(image.pixel(i, 5)), 0);
    EXPECT_EQ(qAlpha(image.pixel(5, i)), 0);
    EXPECT_EQ(qAlpha(image.pixel(115, i)), 0);
  }
}

}  // namespace
}  // namespace orvane::home
