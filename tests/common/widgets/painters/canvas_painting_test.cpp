/*
 * Renders the painters into small transparent in-memory images and judges the result by single
 * pixels, by the box around the painted pixels or by comparing whole images. Other checks call the
 * plain functions behind the painting directly: tick times, clip paths, colours, rotations and
 * repaint decisions. Two tests fill a shared port with a lambda before painting and clear it
 * straight afterwards, since the port outlives the test and would otherwise carry the lambda into
 * later ones.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cmath>

#include "common/widgets/painters/canvas_painting.h"
#include "common/widgets/painters/circle_fraction_clipper.h"
#include "common/widgets/painters/daylight_strip_painter.h"
#include "common/widgets/painters/moon_phase_painter.h"
#include "common/widgets/painters/ports.h"

namespace orvane::common {
namespace {

using base::DateTime;

// A new QImage holds uninitialised memory, so the fill is what lets the tests read non-zero alpha
// as paint.
QImage blank(int w = 100, int h = 100) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Even an alpha of 1 counts as painted here, which is stricter than paintedBox with its threshold
// of 40.
bool isBlank(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) return false;
  return true;
}

// The box around every painted pixel.
QRect paintedBox(const QImage& image) {
  // The box starts as a null rectangle, which leaves a union unchanged, so the first painted pixel
  // sets it. An image without paint returns the null box, with left() 0 and right() -1.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 40) box |= QRect(x, y, 1, 1);
  return box;
}

QImage paintMoon(const MoonPhasePainter& moon) {
  QImage image = blank();
  QPainter painter(&image);
  moon.paint(painter, QSizeF(100, 100));
  return image;
}

TEST(CanvasPainting, GlowPaintsNothingForAnEmptyRadius) {
  // NaN is in the list because ordered comparisons with it are false: a guard written as radius <=
  // 0 would let it through.
  for (const double radius : {-3.0, 0.0, std::nan("")}) {
    QImage image = blank();
    QPainter painter(&image);
    paintGlow(painter, {50, 50}, radius);
    painter.end();
    EXPECT_TRUE(isBlank(image)) << radius;
  }
  QImage image = blank();
  QPainter painter(&image);
  paintGlow(painter, {50, 50}, 20);
  painter.end();
  const QColor centre(image.pixel(50, 50));
  EXPECT_NEAR(centre.blue(), 0xA8, 4) << "the inner colour at the centre";
  // Pixel (50, 31) lies 19 px above the centre, just inside the radius of 20.
  EXPECT_LT(QColor(image.pixel(50, 31)).blue(), 0x48) << "the outer colour at the edge";
  const QRect box = paintedBox(image);
  // A radius of 20 around x = 50 spans 30 to 70, and QRect::right() names the last column inside,
  // hence 69.
  EXPECT_NEAR(box.left(), 30, 1);
  EXPECT_NEAR(box.right(), 69, 1);
}

TEST(CanvasPainting, TextLabelsStandBesideTheirPointAndStayLevel) {
  QWidget context;
  struct Case {
    LabelAlignment alignment;
    bool leftOfPoint;
    bool rightOfPoint;
  };
  // The point is at x = 100, so a label beside it must keep more than 3 px away. The centred label
  // straddles the point and therefore fails both comparisons.
  for (const Case& c : {Case{LabelAlignment::left, true, false}, Case{LabelAlignment::right, false, true},
                        Case{LabelAlignment::centre, false, false}}) {
    QImage image = blank(200, 100);
    QPainter painter(&image);
    paintTextLabel(painter, &context, "Zenith", c.alignment, Qt::white, 100, 50, 14);
    painter.end();
    const QRect box = paintedBox(image);
    EXPECT_EQ(box.right() < 97, c.leftOfPoint);
    EXPECT_EQ(box.left() > 103, c.rightOfPoint);
    EXPECT_NEAR(box.center().y(), 50, 3);
  }
  // With a roll of 90 degrees the label runs up or down the image, so its box becomes taller than
  // it is wide. The image is square here to give the turned text room.
  paintersViewfinderPort.fill({[] { return 90.0; }});
  QImage image = blank(200, 200);
  QPainter painter(&image);
  paintTextLabel(painter, &context, "Zenith", LabelAlignment::centre, Qt::white, 100, 100, 14);
  painter.end();
  paintersViewfinderPort.clear();
  EXPECT_GT(paintedBox(image).height(), paintedBox(image).width()) << "turned against the roll";
}

TEST(MoonPhase, FullPaintsNothingAndNewPaintsTheWholeDisc) {
  EXPECT_TRUE(isBlank(paintMoon({.phaseAngle = 0})));
  const QImage newMoon = paintMoon({.phaseAngle = 180, .shadowColour = QColor(0, 0, 0, 200)});
  // The exact alpha shows that the shadow is laid down once: overlapping translucent layers would
  // add up to more than 200.
  EXPECT_EQ(qAlpha(newMoon.pixel(50, 50)), 200);
  EXPECT_EQ(qAlpha(newMoon.pixel(50, 4)), 200) << "inside the limb (radius 47.5)";
  EXPECT_EQ(qAlpha(newMoon.pixel(2, 2)), 0);
  // 540 is 180 plus a full turn, so the picture must match the new moon pixel for pixel.
  EXPECT_EQ(paintMoon({.phaseAngle = 540, .shadowColour = QColor(0, 0, 0, 200)}), newMoon);
}

TEST(MoonPhase, TheTerminatorBulgesByThePhase) {
  // Bright limb at 0°: the unlit side is on the left before any turn.
  const QImage waxing = paintMoon({.phaseAngle = 90});
  // At 90 degrees the left half is dark and the right half clear. The two probes below sit 5 px
  // either side of the middle, at x = 55 and x = 45, to see which way the terminator curves.
  EXPECT_GT(qAlpha(waxing.pixel(25, 50)), 0);
  EXPECT_EQ(qAlpha(waxing.pixel(75, 50)), 0);
  const QImage crescent = paintMoon({.phaseAngle = 135});
  EXPECT_GT(qAlpha(crescent.pixel(55, 50)), 0) << "a crescent's shadow reaches past the middle";
  const QImage gibbous = paintMoon({.phaseAngle = 45});
  EXPECT_EQ(qAlpha(gibbous.pixel(45, 50)), 0) << "a gibbous shadow stays short of the middle";
}

TEST(MoonPhase, SoftTerminatorStaysInsideTheDisc) {
  // Pixel (1, 50) is about 48.5 px from the centre, just beyond the limb at 47.5, so softening
  // that spilled over the limb would show there.
  const QImage soft = paintMoon({.phaseAngle = 100, .terminatorSoftness = 0.05});
  EXPECT_EQ(qAlpha(soft.pixel(1, 50)), 0) << "the extended shape is clipped to the disc";
  EXPECT_GT(qAlpha(soft.pixel(10, 50)), 0);
  EXPECT_NE(soft, paintMoon({.phaseAngle = 100}));
}

TEST(MoonPhase, AlphaIsAdjustedTowardsTheEnds) {
  // The colour's own alpha is 100 / 255, about 0.39. Near full and near new it is raised, to 0.95
  // and 0.85, while the half-lit moon at 90 degrees keeps it.
  MoonPhasePainter moon{.phaseAngle = 10, .shadowColour = QColor(0, 0, 0, 100), .adjustShadowAlpha = true};
  EXPECT_NEAR(moon.effectiveShadowColour().alphaF(), 0.95, 0.01) << "lit fraction 0.99";
  moon.phaseAngle = 170;
  EXPECT_NEAR(moon.effectiveShadowColour().alphaF(), 0.85, 0.01);
  moon.phaseAngle = 90;
  EXPECT_NEAR(moon.effectiveShadowColour().alphaF(), 100 / 255.0, 0.01);
}

TEST(MoonPhase, EclipseShadowGoesThroughItsPortAndDecidesRepaints) {
  std::vector<double> radii;
  // The lambda holds a reference to the local radii, so the port has to be cleared before this
  // test returns. Comparing the whole vector also proves that the port is called exactly once,
  // even at phase 0 where the moon's own shadow paints nothing.
  paintersPlanningPort.fill({[&](QPainter&, const VivizShadowOnMoon&, double radius) { radii.push_back(radius); }});
  const MoonPhasePainter eclipsed{.phaseAngle = 0, .eclipseShadow = VivizShadowOnMoon{0.3, 2.4, 1.4, 10}};
  paintMoon(eclipsed);
  paintersPlanningPort.clear();
  EXPECT_EQ(radii, std::vector<double>{47.5});

  MoonPhasePainter turned = eclipsed;
  turned.eclipseShadow->rotation = 40;
  EXPECT_FALSE(turned.shouldRepaint(eclipsed)) << "the rotation is not compared";
  MoonPhasePainter moved = eclipsed;
  moved.eclipseShadow->axisDistance = 0.4;
  EXPECT_TRUE(moved.shouldRepaint(eclipsed));
  EXPECT_TRUE(MoonPhasePainter{.phaseAngle = 1}.shouldRepaint(MoonPhasePainter{}));
  // A phase angle past the half cycle adds a half turn: 200 gives 180 + 30 = 210, and -170, the
  // same as 190, gives 210 too. 170 leaves the 30 as it is.
  EXPECT_DOUBLE_EQ(moonImageRotation(200, 30), 210);
  EXPECT_DOUBLE_EQ(moonImageRotation(-170, 30), 210);
  EXPECT_DOUBLE_EQ(moonImageRotation(170, 30), 30);
}

TEST(CanvasPainting, CircleClipAndItsReclipTest) {
  const CircleFractionClipper clipper{0.25};
  // The probes 24 px and 26 px above the centre enclose the edge, which fits a radius of 0.25 ×
  // 100, the longer side, and not 0.25 × 60.
  const QPainterPath clip = clipper.clip({100, 60});
  EXPECT_TRUE(clip.contains(QPointF(50, 30)));
  EXPECT_TRUE(clip.contains(QPointF(50, 6)));
  EXPECT_FALSE(clip.contains(QPointF(50, 4)));
  EXPECT_FALSE(clipper.shouldReclip({0.25}));
  EXPECT_TRUE(clipper.shouldReclip({0.3}));
}

TEST(DaylightStrip, TicksOnWholeHoursAndTheEndWhenFarEnough) {
  const auto at = [](int h, int m) { return DateTime::utc(2024, 6, 1, h, m); };
  struct Case {
    DateTime start, end;
    std::vector<DateTime> ticks;
  };
  // An end 40 minutes after the last whole-hour tick gets its own tick, one only 20 minutes after
  // it does not. In the last case no whole hour falls inside the span, so the end stands alone.
  const std::vector<Case> cases = {
      {at(5, 10), at(7, 40), {at(6, 0), at(7, 0), at(7, 40)}},
      {at(5, 10), at(7, 20), {at(6, 0), at(7, 0)}},
      {at(5, 0), at(11, 0), {at(5, 0), at(7, 0), at(9, 0), at(11, 0)}},  // 6 h: every 2 hours
      {at(4, 30), at(14, 0), {at(5, 0), at(7, 0), at(10, 0), at(13, 0), at(14, 0)}},  // 9.5 h: every 3 hours from 4
      {at(5, 10), at(5, 50), {at(5, 50)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(daylightStripTicks(c.start, c.end), c.ticks) << c.start.toString() << " - " << c.end.toString();
  }
}

TEST(DaylightStrip, PaintsNothingWithoutZoneOrSpan) {
  QWidget context;
  const DateTime start = DateTime::utc(2024, 6, 1, 4);
  const DateTime end = DateTime::utc(2024, 6, 1, 9);
  const auto paint = [&](DaylightStripPainter strip) {
    QImage image = blank(300, 70);
    QPainter painter(&image);
    strip.paint(painter, QSizeF(300, 70), &context);
    return image;
  };
  EXPECT_TRUE(isBlank(paint({.end = end, .start = start, .latitude = 47, .longitude = 11})));
  // Here the zone is given but the end lies before the start, so the missing span alone must keep
  // the strip blank.
  EXPECT_TRUE(isBlank(paint({.end = start, .zoneSamples = {{start, start}}, .start = end})));
  const QImage strip = paint({.end = end, .zoneSamples = {{start, start}}, .start = start, .latitude = 47,
                              .longitude = 11, .tickLabel = [](const DateTime& t) { return QString::number(t.hour()); }});
  EXPECT_GT(qAlpha(strip.pixel(150, 34)), 0) << "the bar";
  // The start, 4:00, is itself a whole hour, so its tick falls on the very first pixel column.
  EXPECT_GT(qAlpha(strip.pixel(0, 44)), 0) << "the first tick at the start";
  EXPECT_EQ(qAlpha(strip.pixel(150, 10)), 0);
}

}  // namespace
}  // namespace orvane::common
