/*
 * Checks how marker and zoom changes on a HomeMapController reach a listener. The fixture's
 * listener counts deliveries, and the tests change items or camera, drain the microtask queue and
 * compare the running total. Deliveries wait in that queue, so the total is read through the
 * draining helper.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/state/home_map_controller.h"
#include "platform/core/listener_handle.h"
#include "platform/core/microtask_queue.h"

namespace orvane::map {
namespace {

// The controller with a count of its (coalesced) notifications.
class OverlayMarkerPrefixTest : public ::testing::Test {
 protected:
  int deliveriesAfterDrain() {
    platform::drainMicrotasks();
    return deliveries;
  }

  std::vector<std::string> markerIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, marker] : controller.items().markers()) ids.push_back(id);
    return ids;
  }

  HomeMapController controller;
  int deliveries = 0;
  // Declared last, so it is destroyed first, before the counter its callback writes to and the
  // controller it listens to.
  platform::ListenerHandle listener = controller.addListener([this] { ++deliveries; });
};

TEST_F(OverlayMarkerPrefixTest, MarkersAreReplacedByPrefixInOneNotification) {
  controller.items().replaceMarkersWithPrefix("x_", {{.id = "x_1"}, {.id = "x_2"}});
  // This change and the one above fall before the same drain, so two changes give one delivery.
  controller.items().putMarker({.id = "other_1"});
  EXPECT_EQ(deliveriesAfterDrain(), 1);
  controller.items().replaceMarkersWithPrefix("x_", {{.id = "x_3"}});
  EXPECT_EQ(deliveriesAfterDrain(), 2);
  EXPECT_EQ(markerIds(), (std::vector<std::string>{"other_1", "x_3"}));
  controller.items().replaceMarkersWithPrefix("none_", {});
  // No id starts with this prefix and the new list is empty, so the total stays at 2.
  EXPECT_EQ(deliveriesAfterDrain(), 2) << "nothing removed or added";
  controller.items().replaceMarkersWithPrefix("x_", {});
  EXPECT_EQ(markerIds(), (std::vector<std::string>{"other_1"}));
}

TEST_F(OverlayMarkerPrefixTest, TheZoomIsNoneUntilAViewReportsIt) {
  EXPECT_EQ(controller.camera().currentCameraZoom(), std::nullopt);
  controller.camera().setCameraZoom(7.5);
  controller.camera().setCameraZoom(7.5);
  EXPECT_EQ(controller.camera().currentCameraZoom(), 7.5);
  // Both calls with 7.5 come before this drain and add up to one delivery.
  EXPECT_EQ(deliveriesAfterDrain(), 1);
  controller.camera().setCameraZoom(std::nullopt);
  EXPECT_EQ(deliveriesAfterDrain(), 2);
}

}  // namespace
}  // namespace orvane::map
