// The framing simulation scene drawn into images of a fixed size.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include "planning/exposure/painters/framing_simulation_painter.h"

namespace orvane::planning {
namespace {

constexpr int kW = 240, kH = 200;

// Unlike the overlay tests, the result of saving the snapshot is not checked, so a failed write
// does not fail a test; the checks use the image in memory.
QImage drawScene(const FramingSimulationPainter& scene, const QString& name) {
  QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  scene.paint(painter, QSizeF(kW, kH));
  painter.end();
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/framing_painter_snapshots");
  QDir().mkpath(dir);
  image.scaled(kW * 2, kH * 2).save(dir + "/scene_" + name + ".png");
  return image;
}

FramingSimulationPainter scene(double end, LightCondition light, CameraMove move = CameraMove::position) {
  // Aggregate initialisation depends on the order of the painter's fields. `end` fills both the
  // second and the third, so one argument moves them together.
  return {14, end, end, move, light, 0.5, QColor(Qt::white), QColor(0x90, 0x98, 0xB5)};
}

// A plain channel sum from 0 to 765, not a perceived lightness; the limits 80 and 300 below are on
// this scale.
int brightness(const QColor& c) { return c.red() + c.green() + c.blue(); }

// Allows 3 steps per channel and ignores alpha.
bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
}

TEST(FramingSimulationPainter, SkyGroundGlowAndMarks) {
  const QImage golden = drawScene(scene(90, LightCondition::goldenHour), "golden_side");
  const QImage night = drawScene(scene(90, LightCondition::night), "night_side");
  EXPECT_TRUE(near(golden.pixelColor(kW / 2, 0), QColor(0x2A, 0x1A, 0x0A))) << "sky top";
  EXPECT_TRUE(near(night.pixelColor(kW / 2, 0), QColor(0x0A, 0x0F, 0x1E)));
  EXPECT_LT(brightness(golden.pixelColor(30, kH - 4)), 80) << "dark ground";
  // Side light at 90° sits at 0.85 W; at 270° at 0.15 W.
  const QImage left = drawScene(scene(270, LightCondition::goldenHour), "golden_other_side");
  // These come to columns 216 and 24 and row 120, close to where the side light sits: 0.85 × 240 =
  // 204 and 0.15 × 240 = 36.
  const int rightX = static_cast<int>(0.9 * kW), leftX = static_cast<int>(0.1 * kW), y = static_cast<int>(0.6 * kH);
  // The two scenes differ only in the angle, so comparing the same pixel in both isolates the
  // light from the rest of the background.
  EXPECT_GT(brightness(golden.pixelColor(rightX, y)), brightness(left.pixelColor(rightX, y)));
  EXPECT_GT(brightness(left.pixelColor(leftX, y)), brightness(golden.pixelColor(leftX, y)));
  // The + 1 turns the strict comparison into "not brighter", so equal sums pass.
  EXPECT_LT(brightness(night.pixelColor(rightX, 40)), brightness(golden.pixelColor(rightX, 40)) + 1);
  // The viewfinder corner arms and the caption corner.
  EXPECT_GT(brightness(golden.pixelColor(14, 6)), 300) << "top-left arm";
  EXPECT_GT(brightness(golden.pixelColor(kW - 6, kH - 14)), 300) << "bottom-right arm";
}

TEST(FramingSimulationPainter, MotionLinesOnlyWhenFollowing) {
  const QImage follow = drawScene(scene(0, LightCondition::midSun, CameraMove::follow), "follow");
  const QImage still = drawScene(scene(0, LightCondition::midSun, CameraMove::position), "position");
  const int y = static_cast<int>(0.2 * kH);
  // The scenes differ only in the camera move, so a different pixel here must come from what
  // follow adds.
  EXPECT_NE(follow.pixelColor(10, y), still.pixelColor(10, y)) << "a motion line at the left";
  EXPECT_NE(follow.pixelColor(kW - 10, y), still.pixelColor(kW - 10, y)) << "and at the right";
  // Orbit matches position at this pixel, which ties the line to follow and not merely to any move
  // other than position.
  EXPECT_EQ(still.pixelColor(10, y), drawScene(scene(0, LightCondition::midSun, CameraMove::orbit), "orbit").pixelColor(10, y));
}

TEST(FramingSimulationPainter, ViewAngleAndRepaints) {
  // Position goes the short way through north: 350 + 0.5 × 20 = 360, which is reported as 0.
  EXPECT_DOUBLE_EQ(framingViewAngle(350, 10, CameraMove::position, 0.5), 0);
  // Follow gives the end bearing, 10, although the progress is only half.
  EXPECT_DOUBLE_EQ(framingViewAngle(350, 10, CameraMove::follow, 0.5), 10);
  // For orbit the result is the end bearing plus half a circle: 10 + 0.5 × 360 = 190.
  EXPECT_DOUBLE_EQ(framingViewAngle(350, 10, CameraMove::orbit, 0.5), 190);
  const FramingSimulationPainter a = scene(0, LightCondition::midSun);
  FramingSimulationPainter b = a;
  b.inkColor = Qt::red;
  EXPECT_FALSE(b.shouldRepaint(a)) << "colours alone do not repaint";
  // The changed ink colour is still in place, but it was just shown not to count, so the progress
  // alone causes this repaint.
  b.progress = 0.6;
  EXPECT_TRUE(b.shouldRepaint(a));
  FramingSimulationPainter c = a;
  c.light = LightCondition::night;
  EXPECT_TRUE(c.shouldRepaint(a));
}

}  // namespace
}  // namespace orvane::planning
