// The overlay texts of the user's markers on the home map: paths, areas,
// sight lines and circles drawn around the marker, gone with the marker.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "map/overlays/markers/user_marker_layer.h"
#include "map/state/home_map_controller.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/markers/marker_records.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

class UserMarkerOverlaysTest : public ::testing::Test {
 protected:
  void SetUp() override { HomeMapController::instance().resetForTesting(); }
  void TearDown() override {
    UserMarkerLayer::instance().detach();
    user_data::userDataSyncService().closeStoreForTesting();
    HomeMapController::instance().resetForTesting();
  }
  static const HomeMapItems::OverlayShapes* shapes() {
    return homeMapItems().overlayShapes().get(UserMarkerLayer::kOverlayOwner);
  }
};

TEST_F(UserMarkerOverlaysTest, AMarkersOverlayCommandsAreDrawnAroundIt) {
  auto& service = user_data::userDataSyncService();
  const std::string sid = runTask(user_data::saveNewMarker(
      service, nlohmann::json{{"title", "Ridge"},
                              {"lat", 46.5},
                              {"lng", 7.9},
                              {"model", "kml_polygon_gcj 7.9,46.5 7.91,46.5 7.91,46.51\n# guide\n"
                                        "kml_line_gcj 7.9,46.5 7.92,46.52\nkml_circle_gcj 7.9,46.5"}}));
  runTask(user_data::saveNewMarker(service, nlohmann::json{{"title", "Plain"}, {"lat", 46.6}, {"lng", 7.8}}));
  UserMarkerLayer::instance().attach({});
  ASSERT_TRUE(runLoopUntil([] { return shapes() != nullptr; }, std::chrono::seconds(20)));
  ASSERT_EQ(shapes()->polygons.size(), 1u);
  EXPECT_EQ(shapes()->polygons[0].id, "um_" + sid + "_kml_polygon_0");
  EXPECT_EQ(shapes()->polygons[0].outerRing.size(), 4u);
  EXPECT_EQ(shapes()->polygons[0].fillColour, 0x22FFFFFFu);
  ASSERT_EQ(shapes()->polylines.size(), 1u);  // the circle lacks its edge point
  EXPECT_EQ(shapes()->polylines[0].id, "um_" + sid + "_kml_polyline_0");
  EXPECT_EQ(shapes()->polylines[0].points.size(), 4u);  // reaching 800 km beyond both points
  EXPECT_EQ(shapes()->polylines[0].width, 2.0);

  // The marker deleted, its shapes go with it.
  runTask(user_data::deleteOwnMarker(service, sid));
  ASSERT_TRUE(runLoopUntil([] { return shapes() == nullptr; }, std::chrono::seconds(20)));
}

}  // namespace
}  // namespace orvane::map
