#include "camera/remote/live_view_transform.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

TEST(LiveViewTransformTest, RotationModuloFourAndTheMirrors) {
  // Where the image's top-left corner lands, by setting.
  struct Case {
    QSizeF box;
    QSizeF image;
    int turns;
    PreviewMirrorMode mirror;
    QPointF topLeft;
  };
  const QSizeF square(100, 100), wide(40, 20);
  // In the square box the wide image is fitted to 100 x 50, corners at (0, 25) and (100, 75).
  const Case cases[] = {
      {square, wide, 0, PreviewMirrorMode::none, {0, 25}},
      {square, wide, 1, PreviewMirrorMode::none, {75, 0}},
      {square, wide, 5, PreviewMirrorMode::none, {75, 0}},
      {square, wide, 2, PreviewMirrorMode::none, {100, 75}},
      {square, wide, 0, PreviewMirrorMode::horizontal, {100, 25}},
      {square, wide, 0, PreviewMirrorMode::vertical, {0, 75}},
      {square, wide, 2, PreviewMirrorMode::both, {0, 25}},
      {square, wide, -1, PreviewMirrorMode::none, {25, 100}},
      // A 3:2 frame turned upright in a 3:2 box fits the box's height: 66.7 x 100,
      // from x 41.7 to 108.3; its top-left corner goes to the top right.
      {QSizeF(150, 100), QSizeF(300, 200), 1, PreviewMirrorMode::none, {108.333333333, 0}},
      {QSizeF(150, 100), QSizeF(300, 200), 1, PreviewMirrorMode::horizontal, {41.666666667, 0}},
  };
  for (const Case& c : cases) {
    const QPointF at = livePreviewTransform(c.box, c.image, c.turns, c.mirror).map(QPointF(0, 0));
    EXPECT_NEAR(at.x(), c.topLeft.x(), 1e-6) << c.turns << " " << static_cast<int>(c.mirror);
    EXPECT_NEAR(at.y(), c.topLeft.y(), 1e-6) << c.turns << " " << static_cast<int>(c.mirror);
    // The whole frame stays inside the box.
    const QRectF drawn = livePreviewTransform(c.box, c.image, c.turns, c.mirror).mapRect(QRectF(QPointF(), c.image));
    EXPECT_TRUE(QRectF(QPointF(), c.box).adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(drawn)) << c.turns;
  }
}

}  // namespace
}  // namespace orvane::camera
