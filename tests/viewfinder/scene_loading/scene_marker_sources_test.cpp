/*
 * Saves markers through the user data service and reads them back through the default scene
 * sources, to check which ones a box query returns and in what form. The service is reached
 * through a global function, so its store is closed after each test and does not go with the
 * fixture.
 */
#include "viewfinder/scene_loading/scene_marker_sources.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/task_runner.h"
#include "user_data/markers/marker_records.h"
#include "user_data/store/user_data_store.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::viewfinder {
namespace {

using orvane::testing::runTask;

class OwnSceneMarkersTest : public ::testing::Test {
 protected:
  void TearDown() override { user_data::userDataSyncService().closeStoreForTesting(); }
  std::string saveMarker(nlohmann::json values) {
    return runTask(user_data::saveNewMarker(user_data::userDataSyncService(), std::move(values)));
  }
};

TEST_F(OwnSceneMarkersTest, TheUsersMarkersInTheBoxComeWithTheirModelTexts) {
  // The point 46.5, 8.45 lies inside the box asked for below, and the returned id is what ties the
  // model text to this marker.
  const std::string tower = saveMarker({{"title", "Tower"},
                                        {"lat", 46.5},
                                        {"lng", 8.45},
                                        {"showInViewfinder", true},
                                        {"model", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"}});
  saveMarker({{"title", "Hidden"}, {"lat", 46.51}, {"lng", 8.46}});  // neither shown nor named in the scene
  // Shown, but its latitude of 47.5 lies north of the box, which ends at 46.6.
  saveMarker({{"title", "Far"}, {"lat", 47.5}, {"lng", 8.45}, {"showInViewfinder", true}});

  // A store with a file: the read runs on a worker's connection.
  ASSERT_TRUE(runTask(user_data::userDataSyncService().getUserDataStore())->path());
  const ModelMarkerSet set = runTask(defaultSceneMarkerSources().localMarkers(
      common::GeoBox{.south = 46.4, .west = 8.4, .north = 46.6, .east = 8.5}, nullptr));
  ASSERT_EQ(set.markers.size(), 1u);
  const common::OnlineModelMarker& marker = set.markers[0];
  EXPECT_EQ(marker.id, tower);
  EXPECT_EQ(marker.name, "Tower");
  EXPECT_EQ(marker.modelId, "local:" + tower);
  ASSERT_TRUE(set.localModelBodies.contains(marker.modelId));
  // The text comes back without the line break that ended the saved one.
  EXPECT_EQ(set.localModelBodies.at(marker.modelId), "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3");
}

}  // namespace
}  // namespace orvane::viewfinder
