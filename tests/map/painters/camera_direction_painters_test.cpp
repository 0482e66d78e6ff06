/*
 * Renders two camera painters onto small images and probes single pixels, whose positions follow
 * from the painter's fields. paintCanvas supplies the QPainter and the size, the lambda builds the
 * painter and paints it, and the tests read alpha to tell painted from empty. fanFields is the
 * common starting point, which tests copy and change in one field. The last test paints nothing
 * and calls shouldRepaint on the new painter with the old one as its argument.
 */
#include <gtest/gtest.h>

#include "map/painters/camera_direction_arrow_painter.h"
#include "map/painters/camera_field_of_view_painter.h"
#include "map/painters/painter_canvas.h"

namespace orvane::map {
namespace {

using testing::blank;
using testing::paintCanvas;

// The apex is at (150, 200) and heading 0 points up, so the fan reaches y = 80. Angles are in
// radians: 30° each side gives the 60° opening.
CameraFieldOfViewPainter::Fields fanFields() {
  return {.centre = {150, 200}, .heading = 0, .halfAngle = 30 * M_PI / 180, .length = 120,
          .fillColour = QColor(0x4F, 0xC3, 0xF7)};
}

TEST(CameraFieldOfViewPainter, OpensTheFanAlongTheHeading) {
  const QImage image = paintCanvas({300, 300}, [](QPainter& p, QSizeF size) {
    CameraFieldOfViewPainter(fanFields()).paint(p, size);
  });
  testing::saveSnapshot(image, "camera_field_of_view");
  EXPECT_NE(qAlpha(image.pixel(150, 150)), 0);  // ahead of the pin, inside the fan
  EXPECT_EQ(qAlpha(image.pixel(150, 240)), 0);  // behind it
  // This point is 70 px left and 70 px up, 45° off the heading but 99 px away, so the angle
  // excludes it and not the length.
  EXPECT_EQ(qAlpha(image.pixel(80, 130)), 0);   // outside the 60° opening
  // The right edge line, green near the pin.
  const QPointF onEdge(150 + 20 * std::sin(M_PI / 6), 200 - 20 * std::cos(M_PI / 6));
  const QColor edge = image.pixelColor(onEdge.toPoint());
  EXPECT_GT(edge.green(), edge.red());
}

TEST(CameraFieldOfViewPainter, AnOutlineReplacesTheFan) {
  auto fields = fanFields();
  fields.outline = std::vector<QPointF>{{10, 10}, {100, 10}, {100, 100}};
  EXPECT_TRUE(blank(paintCanvas({300, 300}, [&](QPainter& p, QSizeF size) {
    CameraFieldOfViewPainter(fields).paint(p, size);
  })));
  // Three points draw nothing, and the fan does not come back in their place; the fourth makes the
  // outline drawable.
  fields.outline->push_back({10, 100});
  const QImage outlined = paintCanvas({300, 300}, [&](QPainter& p, QSizeF size) {
    CameraFieldOfViewPainter(fields).paint(p, size);
  });
  EXPECT_NE(qAlpha(outlined.pixel(55, 10)), 0);
  EXPECT_EQ(qAlpha(outlined.pixel(150, 150)), 0);  // no fan
  EXPECT_EQ(qAlpha(outlined.pixel(10, 55)), 0);    // an open polyline: not closed back
}

TEST(CameraFieldOfViewPainter, AClosedFanDrawsOnlyItsEdge) {
  auto fields = fanFields();
  fields.halfAngle = 0;
  const QImage image = paintCanvas({300, 300}, [&](QPainter& p, QSizeF size) {
    CameraFieldOfViewPainter(fields).paint(p, size);
  });
  EXPECT_NE(qAlpha(image.pixel(150, 190)), 0);
  // 10 px aside at 50 px ahead is 11° off the heading, which the 30° half angle would have
  // covered.
  EXPECT_EQ(qAlpha(image.pixel(160, 150)), 0);
}

TEST(CameraDirectionArrowPainter, PointsTheWedgeInTheCameraDirection) {
  const auto paint = [](QPointF direction) {
    return paintCanvas({100, 100}, [&](QPainter& p, QSizeF size) {
      CameraDirectionArrowPainter({50, 50}, direction).paint(p, size);
    });
  };
  const QImage right = paint({1, 0});
  testing::saveSnapshot(right, "camera_direction_arrow");
  EXPECT_GT(qAlpha(right.pixel(58, 50)), 0);
  EXPECT_GT(right.pixelColor(58, 50).green(), right.pixelColor(58, 50).red());
  EXPECT_EQ(qAlpha(right.pixel(42, 50)), 0);
  EXPECT_EQ(qAlpha(right.pixel(50, 40)), 0);
  const QImage up = paint({0, -1});
  EXPECT_GT(qAlpha(up.pixel(50, 42)), 0);
  EXPECT_EQ(qAlpha(up.pixel(58, 50)), 0);
  // A zero direction points right, like (1, 0).
  EXPECT_EQ(paint({0, 0}), right);
}

TEST(CameraDirectionPainters, RepaintOnlyForNewFields) {
  const CameraDirectionArrowPainter arrow({1, 2}, {0, 1});
  EXPECT_FALSE(CameraDirectionArrowPainter({1, 2}, {0, 1}).shouldRepaint(arrow));
  EXPECT_TRUE(CameraDirectionArrowPainter({1, 3}, {0, 1}).shouldRepaint(arrow));
  const CameraFieldOfViewPainter fan(fanFields());
  EXPECT_FALSE(CameraFieldOfViewPainter(fanFields()).shouldRepaint(fan));
  auto wider = fanFields();
  wider.halfAngle += 0.01;
  EXPECT_TRUE(CameraFieldOfViewPainter(wider).shouldRepaint(fan));
}

}  // namespace
}  // namespace orvane::map
