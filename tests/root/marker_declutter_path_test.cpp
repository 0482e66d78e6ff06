/*
 * Saves thirty markers on one point and one marker far off, then follows which pins the marker
 * layer draws as the selection and the zoom change. A marker goes from the sync service into the
 * layer's entries, and those chosen for the view become map items keyed "um_" plus the sid. The
 * layer catches up while the event loop runs, so each change is followed by a wait for its result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "map/overlays/markers/user_marker_layer.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/surface/home_map_selection.h"
#include "support/app_start.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/markers/marker_records.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::root {
namespace {

using orvane::testing::runTask;
using namespace std::chrono_literals;

using MarkerDeclutterPathTest = orvane::testing::StartedAppTest;

// The user's markers on the started app's home map are thinned for the view:
// a pile on one spot shows one pin, the selected one stays, and without a
// zoom (no map view) every pin is drawn.
TEST_F(MarkerDeclutterPathTest, APileOfUserMarkersShowsOnePinAndTheSelectedOneStays) {
  auto& service = user_data::userDataSyncService();
  std::vector<std::string> sids;
  for (int i = 0; i < 30; ++i) {
    sids.push_back(runTask(user_data::saveNewMarker(
        service, nlohmann::json{{"title", "Pile " + std::to_string(i)}, {"lat", 45.9}, {"lng", 6.8}})));
  }
  const std::string lone =
      runTask(user_data::saveNewMarker(service, nlohmann::json{{"title", "Lone"}, {"lat", 46.5}, {"lng", 7.5}}));
  auto& camera = map::homeMapCamera();
  camera.viewSize().setValue({800, 600});
  camera.setCameraZoom(10);

  map::UserMarkerLayer& layer = map::UserMarkerLayer::instance();
  layer.attach({});
  auto& items = map::homeMapItems();
  // Loading and thinning are waited for separately: first all 31 entries, then the two pins left
  // of them, one for the pile and the lone one.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return layer.entries().size() >= 31; }, 30s));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return layer.shownMarkerIds().size() == 2; }, 10s));
  EXPECT_TRUE(items.markers().contains("um_" + lone));
  int pilePins = 0;
  for (const std::string& sid : sids) pilePins += items.markers().contains("um_" + sid) ? 1 : 0;
  EXPECT_EQ(pilePins, 1);

  map::homeMapMarkerSelection().selectedMarkerId.setValue(sids[17]);
  // Waiting for this pin comes before the count, since the count is 2 both before and after the
  // selection moves.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return items.markers().contains("um_" + sids[17]); }, 10s));
  EXPECT_EQ(layer.shownMarkerIds().size(), 2u) << "the selected pin takes the pile's place";

  // Without a zoom all 30 of the pile and the lone marker are drawn, 31 pins.
  camera.setCameraZoom(std::nullopt);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return layer.shownMarkerIds().size() == 31; }, 10s));
  // The selection and the layer belong to the process, so both are released before the markers
  // they refer to are deleted.
  map::homeMapMarkerSelection().selectedMarkerId.setValue(std::nullopt);
  layer.detach();
  for (const std::string& sid : sids) runTask(user_data::deleteOwnMarker(service, sid));
  runTask(user_data::deleteOwnMarker(service, lone));
}

}  // namespace
}  // namespace orvane::root
