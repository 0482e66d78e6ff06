/*
 * Opens a place as if chosen from the search results and checks its three effects: the map
 * selection, the planning place and the camera move. The selection goes to a stubbed port, while
 * the other two are read from shared objects.
 */
#include "home/locator/home_search_results.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/context/planning_context.h"
#include "map/state/home_map_controller.h"
#include "support/scoped_port_fill.h"
#include "user_data/home_map/ports.h"

namespace orvane::home {
namespace {

TEST(HomeSearchResults, APlaceIsSelectedUnderItsNameMadeThePlanningPlaceAndShownAtZoom17) {
  // A camera move left waiting by another test would be mistaken for this one, so the controller
  // is reset before and after.
  map::HomeMapController::instance().resetForTesting();
  std::optional<std::pair<common::GeoPoint, std::optional<std::string>>> selected;
  orvane::testing::ScopedPortFill<user_data::HomeMapSelectionPort> selection(
      user_data::homeMapSelectionPort, [&](auto& port) {
        port.selectMapLocation = [&](const common::GeoPoint& point, const std::optional<std::string>& name,
                                     bool isDevice, bool followsDevice) {
          // A searched place is neither the device's own position nor one that follows it.
          EXPECT_FALSE(isDevice);
          EXPECT_FALSE(followsDevice);
          selected.emplace(point, name);
        };
      });
  const common::GeoPoint matterhorn{45.9763, 7.6586};
  openPlaceSearchResult(matterhorn, "Matterhorn");

  // The stub must have been called before its recorded values can be read.
  ASSERT_TRUE(selected.has_value());
  EXPECT_EQ(selected->first, matterhorn);
  EXPECT_EQ(selected->second, std::optional<std::string>("Matterhorn"));
  EXPECT_EQ(common::context::PlanningContext::instance().place().value(), std::optional(matterhorn));
  // No map view is attached in the test: the move waits for one.
  EXPECT_EQ(map::homeMapCamera().pendingCameraMove(),
            (map::HomeMapCamera::CameraMove{matterhorn, 17, true}));
  map::HomeMapController::instance().resetForTesting();
}

}  // namespace
}  // namespace orvane::home
