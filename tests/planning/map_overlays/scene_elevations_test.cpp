/*
 * Checks where the scene pin gets its ground elevation and height from. Placing the pin calls a
 * port, which the tests fill with a detached run of applySceneElevations(); that reads the user's
 * markers through another port and the saved elevations from their own store. Results arrive in
 * shared map state some time after the pin is placed, so the tests wait for them. A saved
 * elevation nearby takes precedence over a marker's values.
 */
#include "planning/map_overlays/scene_elevations.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/markers/ports.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/ports.h"
#include "map/state/home_map_camera_loading.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "platform/core/async.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/camera_elevation/camera_elevation_store.h"
#include "user_data/markers/marker_records.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::planning {
namespace {

using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

constexpr common::GeoPoint kScene{46.2, 7.3};
constexpr double kMetreOfLatitude = 1 / 111132.95;

// Moves along the meridian alone, so the argument is the distance from the scene in metres.
common::GeoPoint northOfScene(double metres) { return {kScene.latitude + metres * kMetreOfLatitude, kScene.longitude}; }

// The user's marker rows in a box, read from the sync service's store as the app's start-up provides them.
QCoro::Task<std::vector<common::StoredMarkerRow>> userMarkersInBox(int limit, common::GeoBox box) {
  user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
  std::vector<common::StoredMarkerRow> rows;
  // The box edges go in the order north, east, south, west; they are plain numbers, so a swap
  // would compile.
  for (const user_data::UserDataItem& item :
       user_data::queryUserDataItemsInBox(*store, limit, box.north, box.east, box.south, box.west)) {
    // A marker without a title is passed on with an empty one.
    rows.push_back({.sid = item.sid, .data = item.data, .title = item.title.value_or(""), .lat = item.lat,
                    .lng = item.lng});
  }
  co_return rows;
}

// Fills the marker port for as long as the fixture lives and leaves the placement port to each
// test, as they listen to different parts of it.
class SceneElevationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map::resetHomeMapCameraStateForTesting();
    map::HomeMapController::instance().resetForTesting();
    map::sceneAppliedElevation().setValue(std::nullopt);
  }
  // Both stores are closed, and the camera state and applied elevation cleared, so that no marker
  // or height carries over to the next test.
  void TearDown() override {
    user_data::userDataSyncService().closeStoreForTesting();
    user_data::closeCameraElevationStoreForTesting();
    map::resetHomeMapCameraStateForTesting();
    map::sceneAppliedElevation().setValue(std::nullopt);
    map::HomeMapController::instance().resetForTesting();
  }
  // The copy of the values gets title and position last, so these win over keys of the same name.
  void saveMarker(const std::string& title, nlohmann::json values, common::GeoPoint at) {
    values["title"] = title;
    values["lat"] = at.latitude;
    values["lng"] = at.longitude;
    runTask(user_data::saveNewMarker(user_data::userDataSyncService(), values));
  }
  std::vector<std::string> heard;
  testing::ScopedPortFill<common::MarkersUserDataPort> rows_{
      common::markersUserDataPort, [](common::MarkersUserDataPort& port) { port.userMarkersInBox = &userMarkersInBox; }};
};

// Three markers compete: Tower at 3 m beats Hut at 4.5 m, and Mast at 7 m is out of reach. Tower's
// height of 12000 is cut to 10000, both in the state and in the notice.
TEST_F(SceneElevationsTest, TheNearestStructureMarkerSetsTheSceneHeight) {
  saveMarker("Tower", {{"height", 12000}}, northOfScene(3));
  saveMarker("Hut", {{"height", 4}}, northOfScene(4.5));
  saveMarker("Mast", {{"height", 60}}, northOfScene(7));  // beyond the 5 m radius of the user's markers
  testing::ScopedPortFill<map::PinPlacementPort> fill(map::pinPlacementPort, [this](map::PinPlacementPort& port) {
    port.applySceneElevationNearby = [](int generation, common::GeoPoint scene, const QWidget* context) {
      // The work outlives this call, so the widget is held by a QPointer, which turns null if the
      // widget is destroyed meanwhile.
      platform::runDetached(applySceneElevations(generation, scene, QPointer<const QWidget>(context)));
    };
    port.sceneHeightFromMarker = [this](double height, std::string name) {
      // Name and height go into one string, so a single comparison covers both and also shows a
      // repeated notice.
      heard.push_back(name + "@" + std::to_string(int(height)));
    };
  });
  map::placeHomeMapPin(common::HomeMapPinKind::scene, kScene);
  ASSERT_TRUE(runLoopUntil([] { return map::sceneHeight().value() == 10000; }));
  // The notice has its own wait, so the test does not depend on it coming together with the
  // height.
  ASSERT_TRUE(runLoopUntil([&] { return !heard.empty(); }));
  EXPECT_EQ(heard, std::vector<std::string>{"Tower@10000"});
  // Stays empty because the height came from a marker and not from a saved elevation.
  EXPECT_EQ(map::sceneAppliedElevation().value(), std::nullopt);
}

// The marker is nearer, 1 m against 2 m, and offers ground 431 and height 20. The saved record
// still wins with ground 512 and height 3.5.
TEST_F(SceneElevationsTest, ASavedElevationOverridesTheMarkersGroundAndHeight) {
  saveMarker("Deck", {{"height", 20}, {"bottomHeight", 431}, {"fromSeaLevel", true}}, northOfScene(1));
  // Opened here to put a record in before the pin is placed; TearDown closes it.
  const auto store = runTask(user_data::openCameraElevationStore());
  ASSERT_TRUE(store);
  ASSERT_TRUE(user_data::upsertCameraElevation(*store, northOfScene(2), 512, 30, 3.5, std::nullopt));
  testing::ScopedPortFill<map::PinPlacementPort> fill(map::pinPlacementPort, [](map::PinPlacementPort& port) {
    port.applySceneElevationNearby = [](int generation, common::GeoPoint scene, const QWidget* context) {
      platform::runDetached(applySceneElevations(generation, scene, QPointer<const QWidget>(context)));
    };
  });
  map::placeHomeMapPin(common::HomeMapPinKind::scene, kScene);
  ASSERT_TRUE(runLoopUntil([] { return map::sceneAppliedElevation().value().has_value(); }));
  EXPECT_EQ(map::sceneAppliedElevation().value()->elevation, 512);
  EXPECT_EQ(map::sceneGroundElevation().value(), 512);
  EXPECT_EQ(map::sceneHeight().value(), 3.5);
  // A ground taken from a saved record does not count as one set explicitly.
  EXPECT_FALSE(map::homeMapCameraState().sceneGroundElevationExplicit);

  // Moved away from both: no saved elevation applies any more.
  map::placeHomeMapPin(common::HomeMapPinKind::scene, common::GeoPoint{46.3, 7.3});
  // A tenth of a degree north is about 11 km, so the earlier result has to be cleared and not just
  // left standing.
  ASSERT_TRUE(runLoopUntil([] { return !map::sceneAppliedElevation().value().has_value(); }));
}

}  // namespace
}  // namespace orvane::planning
