#include "viewfinder/page/ui/rise_set_arc_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>

namespace orvane::viewfinder {
namespace {

using Arcs = std::vector<RiseSetArc>;

std::shared_ptr<const Arcs> horizontalArc() {
  return std::make_shared<const Arcs>(
      Arcs{{.kind = SweepArcKind::moonset, .colour = 0xFF0071FC, .polylines = {{{10, 50.5}, {190, 50.5}}}}});
}

TEST(RiseSetArcPainterTest, RepaintsForAnotherListOrTextDirectionOnly) {
  const std::shared_ptr<const Arcs> arcs = horizontalArc();
  const RiseSetArcPainter previous(arcs, Qt::LeftToRight);
  EXPECT_FALSE(RiseSetArcPainter(arcs, Qt::LeftToRight).horizonArcsChanged(previous));
  // The same arcs in a new list still repaint: the list object counts.
  EXPECT_TRUE(RiseSetArcPainter(horizontalArc(), Qt::LeftToRight).horizonArcsChanged(previous));
  EXPECT_TRUE(RiseSetArcPainter(arcs, Qt::RightToLeft).horizonArcsChanged(previous));
  EXPECT_TRUE(RiseSetArcPainter().arcs().empty());
}

TEST(RiseSetArcPainterTest, ADarkCasingUnderTheArcsColour) {
  QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    RiseSetArcPainter(horizontalArc(), Qt::LeftToRight).paint(painter);
  }
  // The line runs through the middle of row 50. On it: the colour at 95 % over the casing (black at 45 % on white).
  const QColor centre = image.pixelColor(100, 50);
  const double casing = 255 * 0.55;
  EXPECT_NEAR(centre.red(), 0.95 * 0x00 + 0.05 * casing, 3);
  EXPECT_NEAR(centre.green(), 0.95 * 0x71 + 0.05 * casing, 3);
  EXPECT_NEAR(centre.blue(), 0.95 * 0xFC + 0.05 * casing, 3);
  // 2 px off the line only the 5 px casing lies: grey, no blue.
  const QColor edge = image.pixelColor(100, 52);
  EXPECT_NEAR(edge.red(), casing, 4);
  EXPECT_NEAR(edge.blue(), edge.red(), 2);
  // Far from the arc the picture is untouched.
  EXPECT_EQ(image.pixelColor(100, 10), QColor(Qt::white));
}

}  // namespace
}  // namespace orvane::viewfinder
