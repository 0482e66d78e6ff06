/*
 * Pins the pixel positions of labels and marker strokes drawn over a photo, on a 400 × 300 area
 * for the labels. A label is placed in two steps, a centre beside the line's middle and then a
 * clamped top left corner, and each step is tested alone with its own inputs.
 */
#include "planning/measure/core/photo_overlay_geometry.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

// Each expected centre lies 26 px from the line's midpoint. A zero-length line has no direction to
// take a normal from, and its label goes straight up.
TEST(PhotoOverlayGeometry, LineLabelsGoToTheSideWithMoreRoomAndStayInside) {
  struct Case {
    const char* what;
    PixelPoint start, end;
    PixelPoint centre;
  };
  const Case cases[] = {
      // Both sides have a margin of 150: the first normal side, left of a downward line.
      {"vertical downwards", {200, 60}, {200, 240}, {174, 150}},
      {"vertical upwards", {200, 240}, {200, 60}, {226, 150}},
      // The normal of a rightward line points down; upwards would leave the area.
      {"along the top edge", {100, 0}, {300, 0}, {200, 26}},
      {"along the bottom edge", {300, 300}, {100, 300}, {200, 274}},
      {"zero length", {200, 150}, {200, 150}, {200, 124}},
  };
  for (const auto& c : cases) EXPECT_EQ(lineLabelCentre(c.start, c.end, 400, 300), c.centre) << c.what;
}

// The corner is the centre less half the box, 200 − 30 = 170, and at most 400 − 60 − 2 = 338. For
// a box 500 wide that upper limit is −102, so the lower limit of 2 has to win.
TEST(PhotoOverlayGeometry, LabelBoxesAreClampedTwoPixelsInside) {
  struct Case {
    const char* what;
    PixelPoint centre, box;
    PixelPoint corner;
  };
  const Case cases[] = {
      {"fits", {200, 150}, {60, 20}, {170, 140}},
      {"off the left and top", {10, 5}, {60, 20}, {2, 2}},
      {"off the right and bottom", {395, 298}, {60, 20}, {338, 278}},
      {"wider and taller than the area", {200, 150}, {500, 400}, {2, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(clampedLabelCorner(c.centre, c.box, 400, 300), c.corner) << c.what;
}

TEST(PhotoOverlayGeometry, MarkersLeaveTheirCentreOpen) {
  // The arms run from 20 px to 7 px off the centre: 100 − 20 = 80 to 100 − 7 = 93.
  const auto arms = crossMarkerArms({100, 50}, 20);
  EXPECT_EQ(arms[0], (PixelSegment{{80, 50}, {93, 50}}));
  EXPECT_EQ(arms[1], (PixelSegment{{107, 50}, {120, 50}}));
  EXPECT_EQ(arms[2], (PixelSegment{{100, 30}, {100, 43}}));
  EXPECT_EQ(arms[3], (PixelSegment{{100, 57}, {100, 70}}));

  const auto hair = crosshairStrokes(34, 34);
  EXPECT_EQ(hair[0], (PixelSegment{{0, 17}, {12, 17}}));
  EXPECT_EQ(hair[1], (PixelSegment{{22, 17}, {34, 17}}));
  EXPECT_EQ(hair[2], (PixelSegment{{17, 0}, {17, 12}}));
  EXPECT_EQ(hair[3], (PixelSegment{{17, 22}, {17, 34}}));
}

}  // namespace
}  // namespace orvane::planning
