#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "map/overlays/camera_fan/core/camera_fan_drag.h"
#include "map/overlays/camera_fan/core/camera_fan_geometry.h"

namespace orvane::map {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

TEST(CameraFanGeometryTest, FieldOfViewAndLengthOfCommonLenses) {
  struct Case {
    double focal;
    bool portrait;
    double halfDeg;
    double lengthPx;
  };
  const Case cases[] = {
      {35, false, 27.216, 112.7},  // landscape 36 mm across
      {35, true, 18.925, 112.7},   // portrait 24 mm across
      {10, false, 60.95, 74},      // the shortest fan
      {3000, false, 0.3438, 250},  // the longest fan
      {1, false, 85, 74},          // 170° cap, length floor
      {1e6, false, 0.15, 250},     // 0.3° floor, length cap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focal);
    EXPECT_NEAR(cameraHalfFieldOfView(c.focal, c.portrait, {}) / kDeg, c.halfDeg, 0.01);
    EXPECT_NEAR(fanLengthForFocal(c.focal), c.lengthPx, 0.1);
  }
  // The inverse of the angle of view.
  EXPECT_NEAR(focalForFieldOfView(2 * 27.21611, false, {}), 35, 0.001);
  EXPECT_NEAR(focalForFieldOfView(0.01, false, {}), 36 / (2 * std::tan(0.15 * kDeg)), 1e-6);
}

TEST(CameraFanGeometryTest, ArcsBetweenEdgesWrapThroughNorth) {
  struct Case {
    double left, right, inside, outside, bisector;
  };
  const Case cases[] = {
      {10, 50, 30, 60, 30},      // plain
      {350, 20, 5, 340, 5},      // across north, left > right
      {300, 250, 275, 100, 275},  // left > right within a half turn: the arc between them
      {20, 300, 10, 100, 340},   // left < right over 180: the arc through north
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    EXPECT_TRUE(isInsideFan(c.inside, c.left, c.right));
    EXPECT_FALSE(isInsideFan(c.outside, c.left, c.right));
    EXPECT_NEAR(fanBisector(c.left, c.right), c.bisector, 1e-9);
  }
  EXPECT_DOUBLE_EQ(angularSeparation(350, 10), 20);
  EXPECT_DOUBLE_EQ(angularSeparation(0, 180), 180);
}

TEST(CameraFanGeometryTest, DragModeDependsOnWhereThePointerStarts) {
  // A 40° fan around 90° on the screen: edges at 70 and 110.
  struct Case {
    double pointer;
    FanDragMode mode;
    double offset;
  };
  const Case cases[] = {
      {65, FanDragMode::edge1, 5},        // 5° outside the left edge
      {63, FanDragMode::undecided, 0},    // 7° outside: nothing
      {114, FanDragMode::edge2, -4},      // near the right edge
      {95, FanDragMode::direction, -5},   // inside
      {200, FanDragMode::undecided, 0},   // behind
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    const FanDragChoice choice = chooseFanDragMode(c.pointer, 70, 110, 90);
    EXPECT_EQ(choice.mode, c.mode);
    EXPECT_NEAR(choice.offsetDeg, c.offset, 1e-9);
  }
  // A fan narrower than 12° turns when grabbed inside, even next to an edge.
  EXPECT_EQ(chooseFanDragMode(86, 85, 95, 90).mode, FanDragMode::direction);
}

TEST(CameraFanGeometryTest, TiltForeshortensTheArrow) {
  const PlanePoint flat = tiltedDirectionVector(0, 0, 0);
  EXPECT_NEAR(flat.x, 0, 1e-12);
  EXPECT_NEAR(flat.y, -1, 1e-12);
  // Looking straight up the screen on a map tilted 90°: too short, the flat vector.
  const PlanePoint edgeOn = tiltedDirectionVector(0, 0, 90);
  EXPECT_NEAR(edgeOn.y, -1, 1e-12);
  const PlanePoint diagonal = tiltedDirectionVector(45, 0, 60);
  EXPECT_NEAR(std::hypot(diagonal.x, diagonal.y), 1, 1e-12);
  EXPECT_GT(diagonal.x, -diagonal.y);
  EXPECT_TRUE(isMapTilted(-1));
  EXPECT_FALSE(isMapTilted(0.99));
}

TEST(CameraFanGeometryTest, PinNearTheBorderCountsAsOutside) {
  EXPECT_TRUE(pinOutsideFanInset({7.9, 100}, 400, 300));
  EXPECT_TRUE(pinOutsideFanInset({392, 100}, 400, 300));
  EXPECT_FALSE(pinOutsideFanInset({8, 8}, 400, 300));
  EXPECT_FALSE(pinOutsideFanInset({391.9, 291.9}, 400, 300));
}

TEST(CameraFanGeometryTest, FanTakesPointersNearItsTipAndEdgesOnly) {
  const PlanePoint pin{200, 200};
  const double half = 20 * kDeg;
  struct Case {
    const char* name;
    PlanePoint pointer;
    bool taken;
  };
  // The fan looks right (90°), 100 px long.
  const Case cases[] = {
      {"at the tip", {300, 200}, true},
      {"beyond the tip within 34 px", {330, 200}, true},
      {"beyond the length plus 34 px", {340, 200}, false},
      {"next to the upper edge", {200 + 70 * std::cos(half), 200 - 70 * std::sin(half) - 10}, true},
      {"inside, far from tip and edges", {260, 200}, false},
      {"near the pin", {225, 195}, false},
      {"on the pin marker's circle below the pin", {236, 228}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fanTakesPointer(c.pointer, pin, 90 * kDeg, half, 100, {}), c.taken);
  }
  // A traced path takes pointers along itself only.
  const std::vector<PlanePoint> path{{0, 0}, {100, 0}, {200, 0}, {300, 0}};
  EXPECT_TRUE(fanTakesPointer({150, 15}, {-50, 400}, 0, half, 100, path));
  EXPECT_FALSE(fanTakesPointer({150, 25}, {-50, 400}, 0, half, 100, path));
}

// The camera looks east (90°) on a north-up map with a 35 mm lens; the pin
// stands at (200, 200).
class CameraFanDragTest : public ::testing::Test {
 protected:
  FanCameraValues values{90, 35, false, {}, 0};
  PlanePoint pin{200, 200};
  CameraFanDrag drag;
  PlanePoint at(double screenDeg, double distance = 100) const {
    return {pin.x + std::sin(screenDeg * kDeg) * distance, pin.y - std::cos(screenDeg * kDeg) * distance};
  }
};

TEST_F(CameraFanDragTest, TurningTheFanPublishesAndStoresOnlyTheDirection) {
  drag.start(pin, at(100), values);
  ASSERT_EQ(drag.mode(), FanDragMode::direction);
  const auto moved = drag.update(pin, at(130), values);
  ASSERT_TRUE(moved);
  EXPECT_NEAR(moved->directionDeg, 120, 1e-9);
  EXPECT_DOUBLE_EQ(moved->focalMm, 35);
  ASSERT_TRUE(drag.handleOffset());
  EXPECT_NEAR(std::hypot(drag.handleOffset()->x, drag.handleOffset()->y), fanLengthForFocal(35), 1e-9);
  const auto done = drag.end();
  ASSERT_TRUE(done);
  EXPECT_TRUE(done->storeDirection);
  EXPECT_FALSE(done->storeFocal);
  EXPECT_FALSE(drag.active());
  EXPECT_FALSE(drag.handleOffset());
}

TEST_F(CameraFanDragTest, MovingAnEdgeKeepsTheOtherAndChangesTheFocalLength) {
  const double half = cameraHalfFieldOfView(35, false, {}) / kDeg;
  const double right = 90 + half;
  drag.start(pin, at(90 - half - 3), values);
  ASSERT_EQ(drag.mode(), FanDragMode::edge1);
  // Pull the left edge 20° toward the right one.
  const auto moved = drag.update(pin, at(90 - half + 17), values);
  ASSERT_TRUE(moved);
  const double left = 90 - half + 20;
  const double fov = right - left;
  EXPECT_NEAR(moved->directionDeg, (left + right) / 2, 1e-9);
  EXPECT_NEAR(moved->focalMm, focalForFieldOfView(fov, false, {}), 1e-9);
  const auto done = drag.end();
  EXPECT_TRUE(done->storeDirection && done->storeFocal);
}

TEST_F(CameraFanDragTest, UndecidedAndCancelledDragsRestoreTheStartValues) {
  drag.start(pin, at(200), values);
  EXPECT_EQ(drag.mode(), FanDragMode::undecided);
  EXPECT_FALSE(drag.update(pin, at(210), values));
  auto done = drag.end();
  ASSERT_TRUE(done && done->restore);
  EXPECT_EQ(*done->restore, (FanDragValues{90, 35}));
  EXPECT_FALSE(done->storeDirection);

  drag.start(pin, at(95), values);
  drag.update(pin, at(150), values);
  done = drag.cancel();
  ASSERT_TRUE(done && done->restore);
  EXPECT_EQ(*done->restore, (FanDragValues{90, 35}));
  EXPECT_FALSE(drag.cancel()) << "a second cancel has no drag to end";
}

TEST_F(CameraFanDragTest, IgnoresDragsWithoutPinOrOnThePin) {
  drag.start(std::nullopt, at(95), values);
  EXPECT_FALSE(drag.active());
  EXPECT_FALSE(drag.end());
  drag.start(pin, at(95), values);
  EXPECT_FALSE(drag.update(pin, pin, values));
  EXPECT_FALSE(drag.update(std::nullopt, at(120), values));
}

TEST_F(CameraFanDragTest, EdgeHandleAcrossTheFixedEdgeFlipsTheFan) {
  const double half = std::atan(36 / 70.0) / kDeg;
  // The first edge handle sits at 90 - half; the fixed edge at 90 + half.
  drag.startHandle(1, pin, at(90 - half, 150), values);
  ASSERT_TRUE(drag.handleDragging());
  // Across the fixed edge by 10°.
  const auto flipped = drag.updateHandle(pin, at(90 + half + 10, 150), values);
  ASSERT_TRUE(flipped);
  EXPECT_NEAR(flipped->directionDeg, 90 + half + 5, 1e-9);
  EXPECT_NEAR(flipped->focalMm, focalForFieldOfView(10, false, {}), 1e-6);
  // Almost on the fixed edge: the half angle floor of 0.15°, the focal cap.
  const auto thin = drag.updateHandle(pin, at(90 + half, 150), values);
  EXPECT_DOUBLE_EQ(thin->focalMm, 3000);
  const auto done = drag.endHandle();
  EXPECT_TRUE(done->storeDirection && done->storeFocal);
  EXPECT_EQ(drag.draggedHandle(), -1);
}

TEST_F(CameraFanDragTest, DirectionHandleTurnsByThePointerAngle) {
  drag.startHandle(0, pin, at(90, 150), values);
  const auto moved = drag.updateHandle(pin, at(60, 150), values);
  ASSERT_TRUE(moved);
  EXPECT_NEAR(moved->directionDeg, 60, 1e-9);
  const auto done = drag.cancelHandle();
  ASSERT_TRUE(done->restore);
  EXPECT_EQ(*done->restore, (FanDragValues{90, 35}));
}

}  // namespace
}  // namespace orvane::map
