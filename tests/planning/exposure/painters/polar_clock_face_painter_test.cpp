/*
 * Checks the clock face by comparing its computed geometry with hand-worked numbers and then
 * reading pixels of the drawn result. The drawing goes through paintFace, which always gives the
 * painter the same 380 × 200 box but can shift that box inside a taller canvas, so that labels
 * drawn beyond the box become visible. Colours are looked up in the same test palette the painter
 * receives. The last test needs no drawing and compares painters field by field through
 * shouldRepaint.
 */
#include "planning/exposure/painters/polar_clock_face_painter.h"

#include <gtest/gtest.h>

#include "planning/exposure/painters/painter_canvas.h"

namespace orvane::planning {
namespace {

using testing::paintCanvas;
using testing::paletteColour;
using testing::pixelNear;
using testing::testPalette;

// The centre is therefore (190, 100), the point all expected coordinates below start from.
constexpr QSizeF kBox(380, 200);  // 1.9 times wider than high, as on the page

// `height` changes the canvas alone; the painter is still told kBox. Passing {} as the face draws
// one with default fields.
QImage paintFace(const PolarClockFacePainter& face, QPointF offset = {}, int height = 200) {
  return paintCanvas(380, height, [&](QPainter& p) { face.paint(p, kBox, testPalette()); }, offset);
}

TEST(PolarClockFacePainter, RadiusFollowsTheShorterSideAndTheFaceIsCentred) {
  // 84 is 0.42 of the shorter side, 200.
  EXPECT_DOUBLE_EQ(PolarClockFacePainter::radius(kBox), 84);
  const QImage image = paintFace({});
  const QColor border = paletteColour(testPalette().border);
  // The reticle circle crosses the horizontal diameter at 190 ± 84.
  EXPECT_TRUE(pixelNear(image, 190 - 84, 100, border, 40));
  EXPECT_TRUE(pixelNear(image, 190 + 84, 100, border, 40));
  // Free space left and right of the face.
  for (int y = 0; y < 200; ++y) {
    // The circle spans x 106..274 and the side labels are centred at 88 and 292, so columns 60 and
    // 320, 130 px from the centre, must stay black over the full height.
    EXPECT_EQ(image.pixelColor(60, y), QColor(Qt::black)) << y;
    EXPECT_EQ(image.pixelColor(320, y), QColor(Qt::black)) << y;
  }
  EXPECT_TRUE(pixelNear(image, 191, 101, paletteColour(testPalette().text))) << "the centre dot";
}

TEST(PolarClockFacePainter, HandPointsToTheDisplayedClockPosition) {
  struct Case {
    double clock;
    bool mirrored;
    int rotation;
    QPointF end;
  };
  const double d = 0.74 * 84;
  // An hour is 30° clockwise from the top and the rotation is added to it. Clock 3 turned by 90
  // gives 180°, straight down; turned by -30 it gives 60°, hence sin 60° = 0.866 across and cos
  // 60° = 0.5 up. Clock 11 turned by 120 gives 450°, the same as 90°. Mirroring flips left and
  // right.
  const Case cases[] = {
      {0, false, 0, {190, 100 - d}},  {0, true, 0, {190, 100 - d}},    // up, mirrored or not
      {3, false, 0, {190 + d, 100}},  {3, true, 0, {190 - d, 100}},    // right, or left mirrored
      {3, false, 90, {190, 100 + d}}, {3, false, -30, {190 + d * 0.866025403784, 100 - d * 0.5}},
      {11, false, 120, {190 + d, 100}},  // wraps past 12
  };
  const QColor accent = paletteColour(testPalette().accent);
  for (const Case& c : cases) {
    PolarClockFacePainter face;
    face.clock = c.clock;
    face.mirrored = c.mirrored;
    face.rotationDegrees = c.rotation;
    const QPointF end = face.handEnd(kBox);
    EXPECT_NEAR(end.x(), c.end.x(), 1e-9) << c.clock << " " << c.mirrored << " " << c.rotation;
    EXPECT_NEAR(end.y(), c.end.y(), 1e-9) << c.clock << " " << c.mirrored << " " << c.rotation;
    const QImage image = paintFace(face);
    EXPECT_TRUE(pixelNear(image, qRound(end.x()), qRound(end.y()), accent)) << c.clock << " " << c.rotation;
    // The opposite side holds no hand dot.
    const QPointF opposite(380 - end.x(), 200 - end.y());
    // The point is reflected through the centre, which would expose a hand drawn the wrong way
    // round.
    EXPECT_FALSE(pixelNear(image, qRound(opposite.x()), qRound(opposite.y()), accent));
  }
}

TEST(PolarClockFacePainter, LabelsStandOutsideTheCircleUnclipped) {
  // The box sits 60 px down a taller canvas: the "12" label's top lies R + 24
  // above the centre, 8 px above the box.
  const QImage image = paintFace({}, QPointF(0, 60), 320);
  const QColor dim = paletteColour(testPalette().dimText);
  int labelPixelsAbove = 0;
  // These rows lie above the box, so ink here proves the painter does not clip to the size it is
  // given.
  for (int y = 52; y < 60; ++y) {
    for (int x = 170; x < 210; ++x) labelPixelsAbove += pixelNear(image, x, y, dim, 90) ? 1 : 0;
  }
  EXPECT_GT(labelPixelsAbove, 0);
  EXPECT_EQ(testing::paintedPixels(image, 0, 52), 0) << "nothing above the label's top";
  // The "3" and "9" labels sit R + 18 beside the centre, their tops 6 above it.
  EXPECT_GT(testing::paintedPixels(image.copy(190 + 84 + 10, 60 + 94, 16, 14), 0, 14), 0);
  EXPECT_GT(testing::paintedPixels(image.copy(190 - 84 - 26, 60 + 94, 16, 14), 0, 14), 0);
  // An offset of 20 in a canvas 240 high leaves room for the labels above and below the box.
  EXPECT_TRUE(testing::saveSnapshot(paintFace([] {
                                      PolarClockFacePainter face;
                                      face.clock = 2.4;
                                      return face;
                                    }(), QPointF(0, 20), 240),
                                    "polar_clock_face"));
}

TEST(PolarClockFacePainter, RepaintsOnlyForItsInputs) {
  const PolarClockFacePainter base;
  EXPECT_FALSE(base.shouldRepaint(PolarClockFacePainter{}));
  PolarClockFacePainter changed = base;
  changed.clock = 1;
  EXPECT_TRUE(changed.shouldRepaint(base));
  // Going back to the base before each edit keeps the painters one field apart, so a field missing
  // from the comparison cannot hide behind another.
  changed = base;
  changed.mirrored = true;
  EXPECT_TRUE(changed.shouldRepaint(base));
  changed = base;
  changed.rotationDegrees = 90;
  EXPECT_TRUE(changed.shouldRepaint(base));
  changed = base;
  changed.textSize = 16;
  EXPECT_TRUE(changed.shouldRepaint(base));
}

}  // namespace
}  // namespace orvane::planning
