#include "planning/deep_sky/ui/constellation_figure_painter.h"

#include <gtest/gtest.h>

#include <QImage>

namespace orvane::planning {
namespace {

// Paints on a transparent w × h image.
QImage painted(const std::vector<FigureSegment>& segments, QSize size, QColor line = QColor(255, 0, 0),
               QColor star = QColor(0, 0, 255)) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  ConstellationFigurePainter(segments, line, star).paint(painter, QSizeF(size));
  return image;
}

TEST(ConstellationFigurePainter, LinesInsideAFiveUnitMarginAndStarDotsAtTheEnds) {
  // One horizontal line across the middle of a 60 × 48 canvas: s = 48 − 10,
  // so it runs from (5, 24) to (43, 24).
  const QImage image = painted({{{0, 0.5}, {1, 0.5}}}, {60, 48});
  const QColor middle = image.pixelColor(24, 24);
  EXPECT_GT(middle.red(), 100) << "the line in the line colour";
  EXPECT_LT(middle.alpha(), 255) << "at 75 % opacity";
  EXPECT_GT(image.pixelColor(5, 24).blue(), 100) << "a star dot at the start";
  EXPECT_GT(image.pixelColor(43, 24).blue(), 100) << "a star dot at the end";
  EXPECT_EQ(image.pixelColor(50, 24).alpha(), 0) << "nothing beyond the square's width";
  EXPECT_EQ(image.pixelColor(24, 10).alpha(), 0);
}

TEST(ConstellationFigurePainter, NoSegmentsDrawNothingAndASharedStarIsDrawnOnce) {
  const QImage empty = painted({}, {48, 48});
  for (int y = 0; y < 48; y += 6) {
    for (int x = 0; x < 48; x += 6) EXPECT_EQ(empty.pixelColor(x, y).alpha(), 0);
  }
  // Three lines meet at the centre: a half-transparent star drawn there once
  // leaves half of the red lines showing through; drawn three times it would
  // cover them nearly whole.
  const FigurePoint centre{0.5, 0.5};
  const QImage shared = painted({{centre, {0, 0}}, {centre, {1, 0}}, {centre, {0.5, 1}}}, {48, 48},
                                QColor(255, 0, 0), QColor(0, 0, 255, 128));
  const QColor middle = shared.pixelColor(24, 24);
  EXPECT_LT(middle.blue(), 180) << "three draws would reach about 224";
  EXPECT_GT(middle.red(), 90);
}

}  // namespace
}  // namespace orvane::planning
