/*
 * Checks the vertical column markers of a night chart by painting them on a transparent image and
 * reading pixels at the column centres. The painter takes its columns from a layout of left edge,
 * right edge and night count. One painter is changed step by step, so each part of the test builds
 * on the marks left by the part before.
 */
#include "planning/deep_sky/ui/night_column_markers_painter.h"

#include <gtest/gtest.h>

#include <QImage>

namespace orvane::planning {
namespace {

const QColor kText(250, 250, 250);
const QColor kDim(120, 130, 150);
const QColor kToday(255, 80, 80);

QImage canvas(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  // Clears the uninitialised pixels, which makes alpha zero mean "not painted" in lit().
  image.fill(Qt::transparent);
  return image;
}

template <typename Painter>
QImage painted(const Painter& painter, int width, int height) {
  QImage image = canvas(width, height);
  QPainter p(&image);
  painter.paint(p, QSizeF(width, height));
  return image;
}

bool lit(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) > 0; }

// The columns with any lit pixel on row y.
std::vector<int> litColumns(const QImage& image, int y) {
  std::vector<int> columns;
  for (int x = 0; x < image.width(); ++x) {
    if (lit(image, x, y)) columns.push_back(x);
  }
  return columns;
}

TEST(NightColumnMarkersPainter, MarksTheColumnsAndLeavesTheSecondOutWhenItIsToday) {
  NightColumnMarkersPainter markers{.layout = {.left = 0, .right = 100, .nightCount = 10}, .chartHeight = 40,
                                    .firstMarked = 2, .secondMarked = 5, .today = 7, .text = kText, .dimText = kDim,
                                    .dateToday = kToday};

  // Ten nights over 100 px are 10 px each, so columns 2, 5 and 7 have their centres at x = 25, 55
  // and 75.
  QImage image = painted(markers, 100, 40);
  EXPECT_EQ(QColor(image.pixel(25, 20)).red(), kText.red());
  EXPECT_EQ(QColor(image.pixel(55, 20)), kDim);
  EXPECT_EQ(QColor(image.pixel(75, 20)).green(), kToday.green());
  // This is the centre of column 4, between two marked columns.
  EXPECT_FALSE(lit(image, 45, 20));

  // The second mark now shares column 7 with today, and only today's colour may appear there.
  markers.secondMarked = 7;
  image = painted(markers, 100, 40);
  EXPECT_FALSE(lit(image, 55, 20));
  EXPECT_TRUE(lit(image, 75, 20));
  EXPECT_EQ(QColor(image.pixel(75, 20)).green(), kToday.green()) << "today's line, not the dim one";

  markers.firstMarked.reset();
  markers.today.reset();
  markers.secondMarked.reset();
  // With all three marks empty nothing may be drawn on the row, not even a default column 0.
  EXPECT_TRUE(litColumns(painted(markers, 100, 40), 20).empty());

  // The copy starts equal, so the repaint answer changes through the new today column alone.
  NightColumnMarkersPainter moved = markers;
  EXPECT_FALSE(moved.shouldRepaint(markers));
  moved.today = 1;
  EXPECT_TRUE(moved.shouldRepaint(markers));
}

}  // namespace
}  // namespace orvane::planning
