/*
 * Checks the overhead shooting plan, in which a Sun marker stands on a disc and a camera moves
 * around or towards the subject at the centre. The static helpers for colours, turns and dashes
 * are tested with plain numbers, and the camera position is read from photographer() without
 * drawing. The remaining drawing tests paint the plan and probe pixels at points worked out from
 * the same geometry, mostly asking whether a pixel still shows the bare disc. plan() supplies the
 * common starting values, and tests change only the fields they are about.
 */
#include "planning/exposure/painters/shooting_plan_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "planning/exposure/painters/painter_canvas.h"

namespace orvane::planning {
namespace {

using testing::blended;
using testing::paintCanvas;
using testing::paletteColour;
using testing::pixelNear;
using testing::testPalette;

// R is 0.41 × 300; the path radius is 0.58 R and the Sun stands at 0.82 R. The centre is (150,
// 150).
constexpr QSizeF kBox(300, 300);  // R = 123, path radius ρ = 71.34, Sun at 100.86

// The camera move and the progress are not set here and keep the painter's defaults, so tests that
// depend on a particular move set it themselves.
ShootingPlanPainter plan() {
  const auto& p = testPalette();
  ShootingPlanPainter painter;
  painter.surfaceColor = paletteColour(p.surface);
  painter.ringColor = paletteColour(p.border);
  painter.inkColor = paletteColour(p.text);
  painter.dimColor = paletteColour(p.dimText);
  painter.accentColor = paletteColour(p.accent);
  painter.sunAzimuth = 90;
  painter.sunAltitude = 20;
  painter.startBearing = 200;
  painter.endBearing = 230;
  return painter;
}

QImage paintPlan(const ShootingPlanPainter& painter) {
  // This painter carries its colours in its own fields, so paint() gets no palette, unlike the
  // clock face and the timeline bars.
  return paintCanvas(300, 300, [&](QPainter& p) { painter.paint(p, kBox); });
}

// Gives the pixel that contains the point: (250.86, 150) lies in pixel (250, 150). Rounding would
// choose 251.
QPoint pixelAt(QPointF point) { return {static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y()))}; }

TEST(ShootingPlanPainter, SunColourByAltitude) {
  const struct {
    double altitude;
    QColor colour;
  } cases[] = {{30, QColor(0xFF, 0xD7, 0x00)},    {8, QColor(0xFF, 0xD7, 0x00)},  {7.99, QColor(0xFF, 0xB3, 0x47)},
               {0, QColor(0xFF, 0xB3, 0x47)},     {-0.01, QColor(0x6B, 0x9F, 0xD4)}, {-20, QColor(0x6B, 0x9F, 0xD4)}};
  // The limits belong to the upper band: exactly 8 is still gold and exactly 0 is still orange.
  for (const auto& c : cases) EXPECT_EQ(ShootingPlanPainter::sunColour(c.altitude), c.colour) << c.altitude;
}

TEST(ShootingPlanPainter, TurnsAndDashes) {
  EXPECT_DOUBLE_EQ(ShootingPlanPainter::turnDegrees(350, 10), 20) << "through north, clockwise";
  EXPECT_DOUBLE_EQ(ShootingPlanPainter::turnDegrees(10, 350), -20);
  // A half turn could go either way and comes out as -180, anticlockwise, so the result lies from
  // -180 up to but not including 180.
  EXPECT_DOUBLE_EQ(ShootingPlanPainter::turnDegrees(10, 190), -180);
  EXPECT_DOUBLE_EQ(ShootingPlanPainter::turnDegrees(40, 40), 0);
  // The counts fit one dash per 0.11 radians, rounded up: 6.283 / 0.11 = 57.1 gives 58. The sign
  // of the sweep is ignored, and the count is kept between 1 and 120.
  EXPECT_EQ(ShootingPlanPainter::dashCount(2 * std::numbers::pi), 58) << "a full circle";
  EXPECT_EQ(ShootingPlanPainter::dashCount(0), 1) << "a zero sweep still gets one dash";
  EXPECT_EQ(ShootingPlanPainter::dashCount(-0.22), 2);
  EXPECT_EQ(ShootingPlanPainter::dashCount(100), 120);
}

TEST(ShootingPlanPainter, PhotographerPositionAndHighlightByMove) {
  const double rho = 0.58 * 123;
  auto expectAt = [](const ShootingPlanPainter& painter, QPointF where, bool highlighted, const char* what) {
    const auto camera = painter.photographer(kBox);
    EXPECT_NEAR(camera.position.x(), where.x(), 1e-9) << what;
    EXPECT_NEAR(camera.position.y(), where.y(), 1e-9) << what;
    EXPECT_EQ(camera.highlighted, highlighted) << what;
  };
  ShootingPlanPainter painter = plan();
  painter.cameraMove = CameraMove::follow;
  // Bearing 90 points right, so the follow move shows up in x alone and y stays 150.
  painter.endBearing = 90;
  painter.progress = 0;
  expectAt(painter, {150 + 0.3 * rho, 150}, false, "follow starts at 0.3 ρ");
  painter.progress = 0.88;
  expectAt(painter, {150 + (0.3 + 0.5 * 0.88) * rho, 150}, false, "follow at 0.88");
  painter.progress = 0.881;
  // The camera moves out from 0.3 ρ by half the progress: 0.3 + 0.5 × 0.881 = 0.7405 ρ. The
  // highlight needs a progress strictly above 0.88.
  expectAt(painter, {150 + (0.3 + 0.5 * 0.881) * rho, 150}, true, "follow past 0.88");

  painter.cameraMove = CameraMove::orbit;
  painter.progress = 0.25;
  // A quarter of 360° is bearing 90. The orbit starts from the top and not from the start bearing,
  // which is 200 here.
  expectAt(painter, {150 + rho, 150}, false, "orbit a quarter round, clockwise from the top");
  painter.progress = 0.95;
  EXPECT_FALSE(painter.photographer(kBox).highlighted) << "orbit is never highlighted";

  painter.cameraMove = CameraMove::position;
  painter.startBearing = 350;
  painter.endBearing = 10;
  painter.progress = 0.5;
  // The turn from 350 to 10 is +20, so half of it reaches 360, the top. A plain average of the
  // bearings would give 180, the bottom.
  expectAt(painter, {150, 150 - rho}, false, "position half way through north");
  painter.progress = 0.881;
  EXPECT_TRUE(painter.photographer(kBox).highlighted);
  // With no turn between the bearings the camera stays at 40 whatever the progress is.
  painter.startBearing = painter.endBearing = 40;
  painter.progress = 0.3;
  expectAt(painter, ShootingPlanPainter::bearingPoint(kBox, 40, rho), false, "equal bearings: stays at the end");
}

TEST(ShootingPlanPainter, CameraTakesTheAccentOnceHighlighted) {
  ShootingPlanPainter painter = plan();
  painter.progress = 0.88;
  const QPoint at = pixelAt(painter.photographer(kBox).position);
  EXPECT_TRUE(pixelNear(paintPlan(painter), at.x(), at.y(), painter.dimColor));
  painter.progress = 0.881;
  // The position is asked for again because the camera may have moved a little with the progress.
  const QPoint later = pixelAt(painter.photographer(kBox).position);
  EXPECT_TRUE(pixelNear(paintPlan(painter), later.x(), later.y(), painter.accentColor));
}

TEST(ShootingPlanPainter, SunMarkerWedgeAndRaysByAltitude) {
  ShootingPlanPainter painter = plan();  // Sun due east at (250.86, 150)
  const QPointF s = painter.sunPoint(kBox);
  ASSERT_NEAR(s.x(), 150 + 0.82 * 123, 1e-9);
  // The disc is painted at alpha 0.55 over the black canvas. This is the colour of a spot with
  // nothing else on it.
  const QColor disc = blended(painter.surfaceColor, 0.55);
  // The wedge probe lies between the centre and the Sun, slightly below the line joining them. The
  // other two lie 6 and 9.5 px right of the Sun's centre: the first on the marker, the second
  // beyond it where a ray passes.
  const QPoint inWedge(220, 155), onMarker = pixelAt(s + QPointF(6, 0)), onRay = pixelAt(s + QPointF(9.5, 0));

  // The three altitudes 20, -3 and -7 fall on either side of the two limits: rays end at the
  // horizon, the wedge at -6.
  painter.sunAltitude = 20;
  QImage image = paintPlan(painter);
  EXPECT_FALSE(pixelNear(image, onRay.x(), onRay.y(), disc)) << "rays by day";
  EXPECT_FALSE(pixelNear(image, inWedge.x(), inWedge.y(), disc, 2)) << "the wedge";
  EXPECT_TRUE(pixelNear(image, onMarker.x(), onMarker.y(), QColor(0xFF, 0xD7, 0x00)));

  painter.sunAltitude = -3;
  image = paintPlan(painter);
  EXPECT_TRUE(pixelNear(image, onRay.x(), onRay.y(), disc)) << "no rays below the horizon";
  // The tolerance is 2 instead of the default 8, so that even a faint wedge counts as different
  // from the disc.
  EXPECT_FALSE(pixelNear(image, inWedge.x(), inWedge.y(), disc, 2)) << "the wedge down to -6";
  EXPECT_TRUE(pixelNear(image, onMarker.x(), onMarker.y(), QColor(0x6B, 0x9F, 0xD4))) << "full-strength blue";
  EXPECT_TRUE(testing::saveSnapshot(image, "shooting_plan_twilight"));

  painter.sunAltitude = -7;
  image = paintPlan(painter);
  EXPECT_TRUE(pixelNear(image, inWedge.x(), inWedge.y(), disc, 2)) << "no wedge at night";
  // The faded marker lets the disc through, so the expected colour is blended over the disc and
  // not over black.
  EXPECT_TRUE(pixelNear(image, onMarker.x(), onMarker.y(), blended(QColor(0x6B, 0x9F, 0xD4), 0.3, disc), 10))
      << "the night marker at alpha 0.3";
  EXPECT_TRUE(testing::saveSnapshot(image, "shooting_plan_night"));
}

TEST(ShootingPlanPainter, PositionArrowFollowsTheTurn) {
  // The arrowhead's body lies behind its tip: against the direction of travel.
  const double rho = 0.58 * 123;
  ShootingPlanPainter painter = plan();
  // Puts the Sun at the bottom, away from the arrow tips near the top.
  painter.sunAzimuth = 180;
  const QColor disc = blended(painter.surfaceColor, 0.55);
  const struct {
    double start, end;
    bool clockwise;
  } cases[] = {{350, 10, true}, {10, 350, false}};
  for (const auto& c : cases) {
    painter.startBearing = c.start;
    painter.endBearing = c.end;
    painter.progress = 0;  // the camera stands at the start, away from the tip
    const QImage image = paintPlan(painter);
    // Bearings count clockwise from the top, while screen angles start at the right and, with y
    // pointing down, also run clockwise. Subtracting 90 converts one to the other: bearing 10
    // becomes -80°, up and slightly right.
    const double b = (c.end - 90) * std::numbers::pi / 180;
    const QPointF tip = QPointF(150, 150) + rho * QPointF(std::cos(b), std::sin(b));
    // The first vector is the tangent in the clockwise direction: at bearing 0 it is (1, 0), to
    // the right along the top. The second points away from the centre.
    const QPointF clockwise(-std::sin(b), std::cos(b)), outward(std::cos(b), std::sin(b));
    // The probe is 4.5 px along the path from the tip and 1.4 px outwards, so it tests the width
    // of the arrowhead and not the path line itself.
    const QPoint behindCw = pixelAt(tip - 4.5 * clockwise + 1.4 * outward);
    const QPoint aheadCw = pixelAt(tip + 4.5 * clockwise + 1.4 * outward);
    // For an anticlockwise turn the body lies on the clockwise side of the tip, so the two probes
    // swap roles.
    const QPoint body = c.clockwise ? behindCw : aheadCw, empty = c.clockwise ? aheadCw : behindCw;
    EXPECT_FALSE(pixelNear(image, body.x(), body.y(), disc, 4)) << c.start << " -> " << c.end;
    EXPECT_TRUE(pixelNear(image, empty.x(), empty.y(), disc, 4)) << c.start << " -> " << c.end;
  }
}

TEST(ShootingPlanPainter, PhotographerLabelStaysAtTheEndOfTheMove) {
  ShootingPlanPainter painter = plan();
  painter.cameraMove = CameraMove::orbit;
  // On an orbit at 0.4 the camera stands at bearing 144, away from both end bearings tried below,
  // so the label cannot be following the camera.
  painter.progress = 0.4;
  auto labelInk = [&](double endBearing) {
    painter.endBearing = endBearing;
    const QImage image = paintPlan(painter);
    // The search stays at bearing 180 whatever end bearing is passed: a window of 25 × 9 px around
    // (150, 238). The label must appear there for 180 and be gone for 0.
    const QPointF at = ShootingPlanPainter::bearingPoint(kBox, 180, 0.58 * 123 + 17);
    int ink = 0;
    for (int y = int(at.y()) - 4; y <= int(at.y()) + 4; ++y) {
      for (int x = int(at.x()) - 12; x <= int(at.x()) + 12; ++x) ink += pixelNear(image, x, y, painter.dimColor, 50);
    }
    return ink;
  };
  EXPECT_GT(labelInk(180), 0);
  EXPECT_EQ(labelInk(0), 0);
  painter.endBearing = 120;
  painter.cameraMove = CameraMove::follow;
  painter.progress = 0.6;
  EXPECT_TRUE(testing::saveSnapshot(paintPlan(painter), "shooting_plan_follow"));
  painter.cameraMove = CameraMove::orbit;
  EXPECT_TRUE(testing::saveSnapshot(paintPlan(painter), "shooting_plan_orbit"));
}

TEST(ShootingPlanPainter, RepaintsForTheAnimationAndTheScene) {
  const ShootingPlanPainter base = plan();
  EXPECT_FALSE(base.shouldRepaint(plan()));
  const auto changed = [&](auto edit) {
    // Starts from a fresh plan for each edit, so the two painters differ in one field and that
    // field alone must cause the repaint.
    ShootingPlanPainter next = plan();
    edit(next);
    return next.shouldRepaint(base);
  };
  EXPECT_TRUE(changed([](ShootingPlanPainter& p) { p.progress = 0.5; }));
  EXPECT_TRUE(changed([](ShootingPlanPainter& p) { p.sunAzimuth = 10; }));
  EXPECT_TRUE(changed([](ShootingPlanPainter& p) { p.sunAltitude = -1; }));
  EXPECT_TRUE(changed([](ShootingPlanPainter& p) { p.endBearing = 1; }));
  EXPECT_TRUE(changed([](ShootingPlanPainter& p) { p.startBearing = 1; }));
  EXPECT_TRUE(changed([](ShootingPlanPainter& p) { p.cameraMove = CameraMove::orbit; }));
}

}  // namespace
}  // namespace orvane::planning
