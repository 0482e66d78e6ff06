/*
 * Checks the arithmetic of the frame with which a map area is chosen: dragging its handles or
 * body, testing whether it is visible, resetting it, and converting between screen corners,
 * regions and a camera. Rectangles are given as left, top, right, bottom in view pixels with y
 * growing downwards, and the functions return new values without shared state. Except in a few
 * edge cases the view is 400 wide and 300 high.
 */
#include "user_data/offline_regions/core/area_frame_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::user_data {
namespace {

TEST(AreaFrameGeometryTest, HandlesMoveTheirSidesWithinTheViewAndKeepTheMinimumSize) {
  // A side handle ignores the movement across its axis, as "n" does with dx 50. A dragged side is
  // held inside the view, then kept 56 from the opposite side: "e" moved by -400 would land at
  // -100 and ends at 100 + 56 = 156.
  const FrameRect rect{100, 100, 300, 250};
  const struct {
    const char* name;
    FrameHandle handle;
    double dx, dy;
    FrameRect expected;
  } cases[] = {
      {"nw", FrameHandle::nw, -10, -20, {90, 80, 300, 250}},
      {"n", FrameHandle::n, 50, -20, {100, 80, 300, 250}},
      {"ne", FrameHandle::ne, 10, 5, {100, 105, 310, 250}},
      {"e", FrameHandle::e, 20, 40, {100, 100, 320, 250}},
      {"se", FrameHandle::se, 5, 5, {100, 100, 305, 255}},
      {"s", FrameHandle::s, 9, 30, {100, 100, 300, 280}},
      {"sw", FrameHandle::sw, -5, 5, {95, 100, 300, 255}},
      {"w", FrameHandle::w, -30, 9, {70, 100, 300, 250}},
      {"e past w stops 56 wide", FrameHandle::e, -400, 0, {100, 100, 156, 250}},
      {"nw beyond the corner stops at 0, 0", FrameHandle::nw, -500, -500, {0, 0, 300, 250}},
      {"s past n", FrameHandle::s, 0, -300, {100, 100, 300, 156}},
      {"se beyond the view", FrameHandle::se, 900, 900, {100, 100, 400, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(resizeFrameByHandle(rect, c.handle, c.dx, c.dy, 400, 300), c.expected);
  }
  // A minimum-size correction may leave the view: w dragged right at the left edge of a frame at the right edge.
  EXPECT_EQ(resizeFrameByHandle({350, 0, 400, 100}, FrameHandle::w, 80, 0, 400, 300), (FrameRect{344, 0, 400, 100}));
}

TEST(AreaFrameGeometryTest, MovingKeepsTheSizeAndStopsAtTheEdges) {
  const FrameRect rect{100, 100, 300, 250};
  EXPECT_EQ(moveFrame(rect, 10, -5, 400, 300), (FrameRect{110, 95, 310, 245}));
  // The frame is 200 x 150, so the left stops at 0 and the top at 300 - 150 = 150.
  EXPECT_EQ(moveFrame(rect, -500, 500, 400, 300), (FrameRect{0, 150, 200, 300}));
  EXPECT_EQ(moveFrame(rect, 500, -500, 400, 300), (FrameRect{200, 0, 400, 150}));
  EXPECT_EQ(moveFrame({0, 0, 500, 400}, 30, 30, 400, 300), (FrameRect{0, 0, 500, 400})) << "larger than the view";
}

TEST(AreaFrameGeometryTest, HandleCentresAndTheBodyArea) {
  const FrameRect rect{100, 100, 300, 250};
  const FrameOffset centres[] = {{100, 100}, {200, 100}, {300, 100}, {300, 175},
                                {300, 250}, {200, 250}, {100, 250}, {100, 175}};
  // The expected centres run clockwise from the top left corner, so this also fixes the order of
  // kFrameHandles.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(frameHandleCentre(rect, kFrameHandles[i]), centres[i]) << i;
  // The body is the frame drawn in by 22 on each side, which leaves the border to the handles. A
  // frame 40 wide has nothing left after 2 x 22.
  EXPECT_EQ(frameBodyArea(rect, 400, 300), (FrameRect{122, 122, 278, 228}));
  EXPECT_EQ(frameBodyArea({-30, -30, 430, 330}, 400, 300), std::nullopt) << "covering the whole view: the map pans";
  EXPECT_EQ(frameBodyArea({100, 100, 140, 200}, 400, 300), std::nullopt) << "too narrow";
  EXPECT_TRUE(frameBodyArea({-30, -30, 430, 300}, 400, 300).has_value()) << "short of the bottom edge";
}

TEST(AreaFrameGeometryTest, OffScreenOnBothSidesOfTheViewEdges) {
  EXPECT_FALSE(areaFrameOffScreen({0, 0, 399.5, 299.5}, 400, 300)) << "left and top edges are inside";
  EXPECT_TRUE(areaFrameOffScreen({0, 0, 400, 200}, 400, 300)) << "the right edge is outside";
  EXPECT_TRUE(areaFrameOffScreen({10, -1, 100, 100}, 400, 300));
  EXPECT_TRUE(areaFrameOffScreen({500, 10, 600, 100}, 400, 300));
  // This frame lies right of the view, but without a height nothing can be judged and the answer
  // is false.
  EXPECT_FALSE(areaFrameOffScreen({500, 10, 600, 100}, 400, 0)) << "a view without height";
}

TEST(AreaFrameGeometryTest, TheResetFramesTheMiddleOfTheUncoveredMap) {
  // The view height less the covered part, 800 - 300. The minimum of 160 applies first and the
  // view height last, so 120 with 50 covered gives 120.
  EXPECT_EQ(usableMapHeight(800, 300), 500);
  EXPECT_EQ(usableMapHeight(800, 700), 160) << "at least 160";
  EXPECT_EQ(usableMapHeight(120, 50), 120) << "never above the view";
  // Half of each dimension, centred: 200 x 250 in 400 x 500.
  EXPECT_EQ(resetFrameRect(400, 500), (FrameRect{100, 125, 300, 375}));
}

TEST(AreaFrameGeometryTest, CornersGiveTheirExtremesAndTheFitCentresAboveThePanels) {
  const FrameCorner corners[] = {{10, 20}, {10.5, 21}, {9.5, 20.5}, {10, 19}};
  // Corners are latitude, longitude; a region is north, south, east, west.
  EXPECT_EQ(regionOfCorners(corners), (OfflineRegion{10.5, 9.5, 21, 19}));
  const FrameOffset points[] = {{5, 7}, {-1, 9}, {4, 30}, {2, 3}};
  EXPECT_EQ(boundingFrameRect(points), (FrameRect{-1, 3, 5, 30}));

  const OfflineRegion region{11, 10, 21, 20};
  // 100 x 50 pixels at zoom 8 in an 800 x 600 view with 200 covered: scale 4.8 by width, 4.8 by height.
  const FrameCamera camera = fitRegionInFrameCamera(region, {0, 0}, {100, 50}, 8, 800, 600, 400);
  // The region fills 0.6 of the usable space: 800 x 0.6 / 100 and 400 x 0.6 / 50 both give 4.8,
  // and doubling the scale adds one zoom level.
  EXPECT_NEAR(camera.zoom, 8 + std::log2(4.8), 1e-9);
  EXPECT_DOUBLE_EQ(camera.longitude, 20.5);
  // The centre moves south by half the covered height, 100 pixels. One degree spans 50 x 4.8 = 240
  // pixels, so the latitude is about 10.083.
  EXPECT_NEAR(camera.latitude, 10.5 - 100 * (1 / (50 * 4.8)), 1e-9);
  EXPECT_EQ(fitRegionInFrameCamera(region, {0, 0}, {0.5, 0.5}, 17, 800, 600, 600).zoom, 18) << "at most 18";
  EXPECT_EQ(fitRegionInFrameCamera(region, {0, 0}, {1e6, 1e6}, 3, 800, 600, 600).zoom, 2) << "at least 2";
}

TEST(AreaFrameGeometryTest, NorthUpLeavesNearNorthAndFlatAlone) {
  // Bearings are compared on the circle, so 359.95 is 0.05 from north and 720 is north itself. A
  // deviation of 0.1 already turns the map.
  const struct {
    double bearing, tilt;
    bool turn;
  } cases[] = {{0, 0, false}, {359.95, 0, false}, {0.05, 0.05, false}, {-0.05, 0, false}, {0.1, 0, true},
               {359.9, 0, true}, {0, 0.1, true},  {90, 0, true},   {720, 0, false}};
  for (const auto& c : cases) EXPECT_EQ(mapNeedsNorthUp(c.bearing, c.tilt), c.turn) << c.bearing << " " << c.tilt;
}

}  // namespace
}  // namespace orvane::user_data
