/*
 * Checks what picking a marker search hit does to the home map. Each test runs
 * activateMarkerSearchHit to its end with runTask and then reads the camera move left pending on
 * the HomeMapController singleton. The first test stores a marker and also watches the marker
 * selection and the selection port; the second uses an id that it never stored. Camera zoom and
 * selection outlive a single test, so the fixture resets them.
 */
#include "home/search/markers/marker_hit_activation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "map/overlays/controller/home_map_controller.h"
#include "map/selection/home_selection.h"
#include "map/surface/home_map_selection.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/home_map/ports.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

using orvane::testing::runTask;
using user_data::HomeMapMarkerSearchSource;

class MarkerHitActivation : public ::testing::Test {
 protected:
  void SetUp() override {
    map::resetHomeMapSelectionForTesting();
    // A fatal assertion in SetUp makes the framework skip the test body, so the bodies can
    // dereference store unchecked.
    store = runTask(user_data::userDataSyncService().getUserDataStore());
    ASSERT_TRUE(store);
  }
  void TearDown() override {
    map::HomeMapController::instance().setCameraZoom(std::nullopt);
    map::resetHomeMapSelectionForTesting();
  }
  user_data::UserDataStore* store = nullptr;
};

TEST_F(MarkerHitActivation, MarkersBringTheMapToZoomNineteenOrKeepACloserOne) {
  const std::string sid = user_data::writeUserDataItem(*store, R"({"title":"Echidna","lat":-35.3,"lng":149.1})",
                                                       user_data::OrvaneUserDataKind::marker, std::nullopt,
                                                       std::nullopt)
                              .sid;
  std::optional<std::string> selectedName;
  orvane::testing::ScopedPortFill<user_data::HomeMapSelectionPort> selection(
      user_data::homeMapSelectionPort, [&](user_data::HomeMapSelectionPort& port) {
        // Keeps only the name, the one part of the port call that is checked after the loop.
        port.selectMapLocation = [&](const common::GeoPoint&, const std::optional<std::string>& name, bool, bool) {
          selectedName = name;
        };
      });
  struct Case {
    HomeMapMarkerSearchSource source;
    double zoomBefore;
    double zoomAfter;
  };
  // Zoom 19 acts as a floor: 15 and 12 are raised to it, while 20 is kept. Neighbouring cases
  // expect different zooms, so a move left pending by the case before fails the check.
  const Case cases[] = {{HomeMapMarkerSearchSource::local, 15, 19},
                        {HomeMapMarkerSearchSource::local, 20, 20},
                        {HomeMapMarkerSearchSource::parse, 12, 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoomBefore);
    map::HomeMapController::instance().setCameraZoom(c.zoomBefore);
    user_data::MarkerSearchHit hit{.id = sid, .source = c.source, .name = "Echidna", .latitude = -35.3,
                                   .longitude = 149.1};
    runTask(activateMarkerSearchHit(nullptr, hit));
    const auto& move = map::HomeMapController::instance().pendingCameraMove();
    ASSERT_TRUE(move);
    EXPECT_EQ(move->target, (common::GeoPoint{-35.3, 149.1}));
    EXPECT_EQ(move->zoom, c.zoomAfter);
  }
  EXPECT_EQ(map::homeMapMarkerSelection().selectedMarkerId.value(), sid) << "the local marker is focused";
  EXPECT_EQ(selectedName, "Echidna") << "a shared marker's point is selected under its name";
}

TEST_F(MarkerHitActivation, AMissingPlanLeavesTheMapAlone) {
  map::HomeMapController::instance().setCameraZoom(10);
  // Gives the check something to compare with: had the plan been opened at the hit's own 50, 8,
  // the pending target would no longer be 1, 2.
  map::HomeMapController::instance().moveCamera({.target = common::GeoPoint{1, 2}, .zoom = 10});
  runTask(activateMarkerSearchHit(nullptr, {.id = "no-such-plan", .source = HomeMapMarkerSearchSource::plan,
                                            .name = "Gone", .latitude = 50, .longitude = 8}));
  EXPECT_EQ(map::HomeMapController::instance().pendingCameraMove()->target, (common::GeoPoint{1, 2}));
}

}  // namespace
}  // namespace orvane::home
