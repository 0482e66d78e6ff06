
/*
 * Checks the controller as a whole: its general change notice, replacing markers by id, and the
 * camera calls that depend on something being attached. Changes are announced through the
 * microtask queue, so counts are read after draining it. Camera moves made too early are held
 * until a mover is set, and screen points are answered by a query function. Both functions are
 * supplied by the tests in place of an engine view.
 */
#include <gtest/gtest.h>

#include "map/state/home_map_controller.h"
#include "platform/core/listener_handle.h"
#include "platform/core/microtask_queue.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

// Calls differ in width alone, so a changed width is the sole reason for a new notice.
MapPolyline shaft(double width) {
  return {.id = "shaft", .points = {{45, 7}, {45.1, 7.1}}, .colour = 0xFFFFB300u, .width = width};
}

class HomeMapControllerTest : public ::testing::Test {
 protected:
  // Deliveries of the controller's change notice after the pending microtasks ran.
  int deliveriesAfterDrain() {
    // The count is not set back between calls: an expected number is the total since the start of
    // the test, and an unchanged number means that nothing was sent.
    platform::drainMicrotasks();
    return deliveries;
  }

  HomeMapController controller;
  int deliveries = 0;
  // Registered on the controller itself, not on one kind of item. It is declared last so that the
  // handle is destroyed before the counter and the controller it refers to.
  platform::ListenerHandle listener = controller.addListener([this] { ++deliveries; });
};

TEST_F(HomeMapControllerTest, UnchangedShapesAreNotPublishedAgain) {
  controller.items().setOverlayShapes("origin", {shaft(2)}, {});
  EXPECT_EQ(deliveriesAfterDrain(), 1);
  controller.items().setOverlayShapes("origin", {shaft(2)}, {});
  EXPECT_EQ(deliveriesAfterDrain(), 1);
  controller.items().setOverlayShapes("origin", {shaft(3)}, {});
  EXPECT_EQ(deliveriesAfterDrain(), 2);
  EXPECT_EQ(controller.items().overlayShapes().at("origin").polylines.at(0).width, 3);

  // Writing two empty lists is a way of removing an owner and counts as a change, which brings the
  // total to 3. Removing the owner once more finds nothing and stays silent.
  controller.items().setOverlayShapes("origin", {}, {});
  EXPECT_FALSE(controller.items().overlayShapes().contains("origin")) << "both lists empty remove the owner";
  EXPECT_EQ(deliveriesAfterDrain(), 3);
  controller.items().removeOverlayShapes("origin");
  EXPECT_EQ(deliveriesAfterDrain(), 3);
}

TEST_F(HomeMapControllerTest, MarkersByIdReplaceEachOther) {
  controller.items().putMarker({.id = "pm_a", .position = {45, 7}});
  controller.items().putMarker({.id = "pm_a", .position = {46, 8}});
  EXPECT_EQ(controller.items().markers().size(), 1u);
  EXPECT_EQ(controller.items().markers().at("pm_a").position, (common::GeoPoint{46, 8}));
  EXPECT_TRUE(controller.items().removeMarker("pm_a"));
  // The result tells whether a marker was there, so the second removal returns false.
  EXPECT_FALSE(controller.items().removeMarker("pm_a"));
}

TEST_F(HomeMapControllerTest, ACameraMoveWaitsForAViewToAttach) {
  using Move = HomeMapCamera::CameraMove;
  const common::GeoPoint later{46, 8};
  // With nothing attached the move is held. One move is kept, not a queue, so the map will not run
  // through outdated positions later.
  controller.camera().moveCamera({.target = common::GeoPoint{45, 7}, .zoom = 12});
  controller.camera().moveCamera({.target = later, .zoom = 17, .animate = false});
  EXPECT_EQ(controller.camera().pendingCameraMove(), (Move{later, 17, false})) << "the later move replaces the earlier";
  std::vector<Move> moved;
  // Setting the mover hands it the held move at once and clears it, so the move is not repeated.
  // From then on moves go straight through, and the vector reaches 2 with nothing left pending.
  controller.camera().setCameraMover([&moved](const Move& move) { moved.push_back(move); });
  EXPECT_EQ(moved, (std::vector<Move>{{later, 17, false}}));
  EXPECT_FALSE(controller.camera().pendingCameraMove().has_value());
  controller.camera().moveCamera({.target = common::GeoPoint{47, 9}});
  EXPECT_EQ(moved.size(), 2u);
  EXPECT_FALSE(controller.camera().pendingCameraMove().has_value());
}

TEST_F(HomeMapControllerTest, ScreenPointsComeFromTheAttachedView) {
  EXPECT_FALSE(testing::runTask(controller.camera().screenPointForLatLng({45, 7})).has_value()) << "no view";
  // The lambda captures nothing and takes the point by value, so the coroutine does not depend on
  // the lambda object staying alive.
  controller.camera().setScreenPointQuery([](common::GeoPoint point) -> QCoro::Task<std::optional<common::PlanePoint>> {
    co_return common::PlanePoint{point.longitude * 10, point.latitude * 10};
  });
  const auto point = testing::runTask(controller.camera().screenPointForLatLng({45, 7}));
  ASSERT_TRUE(point.has_value());
  // The query puts longitude in x and latitude in y, each times 10: {45, 7} becomes {70, 450}.
  // Swapped axes would show at once.
  EXPECT_EQ(*point, (common::PlanePoint{70, 450}));
}

}  // namespace
}  // namespace orvane::map
