/*
 * Tests the map-related helpers of the lists: the point distances are measured from, the box of
 * the map in view, and the return from stacked pages to the map. The first two read the camera
 * through listMapServicesPort, which each test fills with a fixed camera. The last works on a real
 * navigator and is checked by the routes left on it and by the time it takes.
 */
#include "user_data/lists/list_map_geometry.h"

#include <chrono>
#include <cmath>
#include <limits>

#include <QWidget>
#include <gtest/gtest.h>

#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/lists/ports.h"

namespace orvane::user_data {
namespace {

using testing::ScopedPortFill;

// An empty field means that the map, or the camera move still pending, has no such value. Target
// and zoom can be missing independently.
struct Camera {
  std::optional<common::GeoPoint> target, pending;
  std::optional<double> zoom, pendingZoom;
};

// The lambdas copy the camera, so callers may pass a temporary. The returned fill has to be kept
// in a local for as long as the test reads the port.
ScopedPortFill<ListMapServices> mapAt(const Camera& camera) {
  return ScopedPortFill<ListMapServices>(listMapServicesPort, [camera](ListMapServices& map) {
    map.cameraTarget = [camera] { return camera.target; };
    map.cameraZoom = [camera] { return camera.zoom; };
    map.pendingTarget = [camera] { return camera.pending; };
    map.pendingZoom = [camera] { return camera.pendingZoom; };
  });
}

TEST(ListReferencePointTest, ViewThenPendingThenGivenPoint) {
  {
    const auto map = mapAt({});
    // The point 0, 0 counts as no position, yet a point just beside it is accepted.
    EXPECT_FALSE(listReferencePoint(0, 0));
    EXPECT_EQ(listReferencePoint(0, 0.0001), (common::GeoPoint{0, 0.0001}));
    // One coordinate that is not finite rejects the whole point.
    EXPECT_FALSE(listReferencePoint(NAN, 8));
    EXPECT_FALSE(listReferencePoint(47, INFINITY));
  }
  {
    const auto map = mapAt({.pending = common::GeoPoint{10, 20}});
    EXPECT_EQ(listReferencePoint(0, 0), (common::GeoPoint{10, 20}));
  }
  // The view's own target beats both the pending one and the point passed in.
  const auto map = mapAt({.target = common::GeoPoint{1, 2}, .pending = common::GeoPoint{10, 20}});
  EXPECT_EQ(listReferencePoint(47, 8), (common::GeoPoint{1, 2}));
}

TEST(DistanceFromReferenceTest, InfiniteWithoutPositionOrReference) {
  const auto map = mapAt({});
  const double inf = std::numeric_limits<double>::infinity();
  // Infinity stands for an unknown distance, so such rows compare as farther than any placed one.
  EXPECT_EQ(distanceFromReference(std::nullopt, 1, {0, 0.5}), inf);
  EXPECT_EQ(distanceFromReference(0, std::nullopt, {0, 0.5}), inf);
  EXPECT_EQ(distanceFromReference(0, 1, {0, 0}), inf);
  // The tiny longitude keeps the reference from being read as 0, 0. One degree of latitude is then
  // about 111195 m.
  EXPECT_NEAR(distanceFromReference(0, 1, {0, 1e-12}), 111195, 1);
}

TEST(VisibleMapBoxTest, ViewOrPendingCameraAndMissingParts) {
  {
    const auto map = mapAt({.target = common::GeoPoint{0, 0}, .zoom = 0});
    // At zoom 0 the world is 256 pixels wide, so this view spans 360 degrees and its east edge
    // lies 180 from the centre.
    const auto box = visibleMapBox(256, 256);
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ(box->east, 180);
    EXPECT_FALSE(visibleMapBox(0, 256));
  }
  {
    // Target of the view, zoom of the pending camera.
    const auto map = mapAt({.target = common::GeoPoint{0, 10}, .pendingZoom = 1});
    // Zoom 1 doubles the world to 512 pixels: 256 pixels cover 180 degrees, 90 on each side of
    // longitude 10, which puts west at -80.
    EXPECT_DOUBLE_EQ(visibleMapBox(256, 256)->west, 10 - 90);
  }
  const auto map = mapAt({.target = common::GeoPoint{0, 10}});
  // With no zoom from either camera there is no box, although the target is known.
  EXPECT_FALSE(visibleMapBox(256, 256));
}

class ReturnToMapTest : public ::testing::Test {
 protected:
  void pushPages(int count) {
    for (int i = 0; i < count; ++i) {
      navigator_->push(std::make_unique<platform::ui::PageRoute>(
          new QWidget, platform::ui::RouteSettings{.name = "page" + std::to_string(i)}));
    }
  }
  QWidget window_;
  // The navigator is built on window_, so window_ has to stay declared before it.
  platform::ui::Navigator* navigator_ = new platform::ui::Navigator(&window_);
};

TEST_F(ReturnToMapTest, PopsToTheFirstOrTheTopRoute) {
  pushPages(4);
  // False takes off just the top page, 4 to 3; true then goes down to the first one.
  testing::runTask(returnToMap(*navigator_, false));
  EXPECT_EQ(navigator_->routes().size(), 3U);
  testing::runTask(returnToMap(*navigator_, true));
  EXPECT_EQ(navigator_->routes().size(), 1U);
  EXPECT_EQ(navigator_->currentRoute()->name(), "page0");
}

TEST_F(ReturnToMapTest, OnlyTheFirstRouteStillWaits) {
  pushPages(1);
  // There is nothing to pop here, so the elapsed time comes from the waits alone. A shortcut for
  // the single-route case would fail this test.
  const auto start = std::chrono::steady_clock::now();
  testing::runTask(returnToMap(*navigator_, true));
  // 140 + 220 ms of waiting; coarse timers may each fire up to 5 % early.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(340));
  EXPECT_EQ(navigator_->routes().size(), 1U);
}

}  // namespace
}  // namespace orvane::user_data
