/*
 * Paints a trail of direction points into an image in memory and checks it through single pixels
 * and through the painter's own positionOf, which maps a point to the canvas. painterOf derives
 * the cursor and the value range from a list of points, trail supplies a straight line of them,
 * and render draws the result and saves an enlarged picture. The remaining checks cover a plot
 * without points or width, and the rule that decides on a repaint.
 */
#include "weather/space_weather/ui/mag_direction_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "common/widgets/view_test_support.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

constexpr QRgb kBackground = 0xFF101010u;
// A canvas 246 x 226: the plot from (34, 10), 200 x 200.
constexpr int kWidth = 246;
// The plot's margins are 34 px left, 12 right, 10 above and 16 below, which leaves 200 x 200.
constexpr int kHeight = 226;
const DateTime kT0 = DateTime::utc(2026, 3, 10, 12);

MagDirectionPainter painterOf(std::vector<DirectionPoint> points, std::size_t cursorIndex) {
  MagDirectionPainter painter;
  // `at` throws for an index out of range, so an empty list stops here before front() is reached.
  painter.cursor = std::make_shared<const DirectionPoint>(points.at(cursorIndex));
  // The range is the exact span of the points; the painter adds its own padding when it places
  // them.
  painter.minLon = painter.maxLon = points.front().lon;
  painter.minLat = painter.maxLat = points.front().lat;
  for (const DirectionPoint& p : points) {
    painter.minLon = std::min(painter.minLon, p.lon);
    painter.maxLon = std::max(painter.maxLon, p.lon);
    painter.minLat = std::min(painter.minLat, p.lat);
    painter.maxLat = std::max(painter.maxLat, p.lat);
  }
  // Moved only now, because the cursor and the range above are read from the list.
  painter.points = std::make_shared<const std::vector<DirectionPoint>>(std::move(points));
  painter.borderColour = QColor::fromRgba(0xFF808080u);
  painter.dimTextColour = QColor::fromRgba(0xFF00FF00u);
  painter.textColour = QColor::fromRgba(0xFFFFFFFFu);
  return painter;
}

// Points are one minute apart and rise evenly from (-60, -30) to (60, 30). `n` has to be at least
// 2, as the step divides by n - 1.
std::vector<DirectionPoint> trail(int n) {
  std::vector<DirectionPoint> points;
  for (int j = 0; j < n; ++j) {
    points.push_back({(kT0 + Duration::minutes(j)).toUtc(), -60.0 + 120.0 * j / (n - 1), -30.0 + 60.0 * j / (n - 1)});
  }
  return points;
}

QImage render(const MagDirectionPainter& painter, const char* name, QSize size = QSize(kWidth, kHeight)) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(kBackground);
  QWidget context;
  {
    // The inner block ends the painter before the image is saved and returned.
    QPainter canvas(&image);
    painter.paint(canvas, QSizeF(size), &context);
  }
  const QString path = common::testing::snapshotDir() + "/mag_direction_plot_" + name + ".png";
  EXPECT_TRUE(image.scaled(image.size() * 3).save(path)) << path.toStdString();
  return image;
}

// Rounds to the nearest pixel and forces the alpha bits on, so the result compares with the opaque
// background.
QRgb at(const QImage& image, QPointF p) { return image.pixel(p.toPoint()) | 0xFF000000u; }

TEST(MagDirectionPainter, TrailFadesToTheNewestAndTheCursorSitsOnItsPoint) {
  const MagDirectionPainter painter = painterOf(trail(40), 10);
  const QImage image = render(painter, "trail");
  const auto& points = *painter.points;
  const QPointF oldest = *painter.positionOf(points[1], QSizeF(kWidth, kHeight));
  const QPointF newest = *painter.positionOf(points[38], QSizeF(kWidth, kHeight));
  EXPECT_LT(qBlue(at(image, oldest)), qBlue(at(image, newest))) << "the old end is fainter";
  // Padded range -66 to 66 across: -60 lies 6/132 of 200 from the left.
  EXPECT_NEAR(painter.positionOf(points.front(), QSizeF(kWidth, kHeight))->x(), 34 + 200 * 6 / 132.0, 1e-9);
  // Latitude grows upwards: padded by 3 on each side the range is -33 to 33, so -30 lies 63 of 66
  // below the top, at about y 200.9.
  EXPECT_NEAR(painter.positionOf(points.front(), QSizeF(kWidth, kHeight))->y(), 10 + 200 * 63 / 66.0, 1e-9);
  const QPointF cursor = *painter.positionOf(points[10], QSizeF(kWidth, kHeight));
  // Only the blue channel is compared; the disc's 0xF5 is far from the background's 0x10.
  EXPECT_EQ(qBlue(at(image, cursor)), qBlue(QColor::fromRgba(0xFF42A5F5u).rgb())) << "the inner disc in the colour";
  // Rounding can put the ring 2 or 3 px from the centre, so the brighter of the two pixels counts.
  EXPECT_GT(std::max(qRed(at(image, cursor + QPointF(2, 0))), qRed(at(image, cursor + QPointF(3, 0)))), 0xC0)
      << "the white ring";
  // The cross-hair runs over the whole plot.
  EXPECT_NE(at(image, QPointF(cursor.x(), 12)), kBackground);
  // x 232 is just inside the right edge at 234, far from the cursor itself, so only the cross-hair
  // can colour it.
  EXPECT_NE(at(image, QPointF(232, cursor.y())), kBackground);
}

TEST(MagDirectionPainter, CursorLabelStaysInsideThePlot) {
  // Cursor at the top-right corner: the box is pushed left and down into the plot.
  const MagDirectionPainter painter = painterOf(trail(10), 9);
  const QImage image = render(painter, "label_corner");
  bool labelInside = false;
  for (int x = 34; x < 234; ++x) labelInside |= qRed(at(image, QPointF(x, 14))) > 0xC0;
  EXPECT_TRUE(labelInside);
  // Checks the margin right of the plot's edge at 234 for the bright label colour.
  for (int x = 235; x < kWidth; ++x) EXPECT_LT(qRed(at(image, QPointF(x, 14))), 0x40) << x;
}

TEST(MagDirectionPainter, NothingWithoutPointsOrArea) {
  MagDirectionPainter empty = painterOf(trail(4), 0);
  // The cursor and the range stay set, so it is the empty list alone that keeps the canvas blank.
  empty.points = std::make_shared<const std::vector<DirectionPoint>>();
  const QImage none = render(empty, "empty");
  for (int y = 0; y < kHeight; y += 3) {
    for (int x = 0; x < kWidth; x += 3) ASSERT_EQ(at(none, QPointF(x, y)), kBackground);
  }
  const MagDirectionPainter tiny = painterOf(trail(4), 0);
  // Width 46 is used up by the side margins, 34 + 12, so the plot has no width and there is no
  // position, although the height would be enough.
  EXPECT_FALSE(tiny.positionOf(tiny.points->front(), QSizeF(46, 100)));
  const QImage narrow = render(tiny, "no_area", QSize(46, 60));
  for (int x = 0; x < 46; ++x) EXPECT_EQ(at(narrow, QPointF(x, 30)), kBackground);
}

TEST(MagDirectionPainter, RepaintRule) {
  const MagDirectionPainter base = painterOf(trail(5), 0);
  EXPECT_FALSE(base.needsRepaint(base));
  // The points and the cursor are swapped for equal copies behind new pointers, and that must
  // count as a change: the rule compares which object is held, not its contents. New data
  // therefore has to come in a new object.
  std::vector<std::function<void(MagDirectionPainter&)>> changes = {
      [](auto& p) { p.fontSize = 12; },
      [](auto& p) { p.points = std::make_shared<const std::vector<DirectionPoint>>(*p.points); },
      [](auto& p) { p.cursor = std::make_shared<const DirectionPoint>(*p.cursor); },
      [](auto& p) { p.minLon -= 1; },
      [](auto& p) { p.maxLon += 1; },
      [](auto& p) { p.minLat -= 1; },
      [](auto& p) { p.maxLat += 1; },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // Each change is applied to a fresh copy, so it has to trigger the repaint on its own.
    MagDirectionPainter changed = base;
    changes[i](changed);
    EXPECT_TRUE(changed.needsRepaint(base)) << i;
  }
}

}  // namespace
}  // namespace orvane::weather
