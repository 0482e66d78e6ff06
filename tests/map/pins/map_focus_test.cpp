#include "map/pins/map_focus.h"

#include <gtest/gtest.h>

#include "map/selection/home_selection.h"
#include "map/surface/home_map_selection.h"
#include "support/task_runner.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

using orvane::testing::runTask;

class MapFocus : public ::testing::Test {
 protected:
  void SetUp() override {
    resetHomeMapSelectionForTesting();
    selectedMapLocation().setValue(std::nullopt);
    store = runTask(user_data::userDataSyncService().getUserDataStore());
    ASSERT_TRUE(store);
  }
  void TearDown() override {
    resetHomeMapSelectionForTesting();
    selectedMapLocation().setValue(std::nullopt);
  }
  std::string saveMarker(const char* json) {
    return user_data::writeUserDataItem(*store, json, user_data::OrvaneUserDataKind::marker, std::nullopt, std::nullopt)
        .sid;
  }
  user_data::UserDataStore* store = nullptr;
};

TEST_F(MapFocus, AStoredMarkerBecomesTheSelection) {
  const std::string sid = saveMarker(R"({"title":" Lookout ","lat":46.5,"lng":7.9,"icon":3,"width":"40"})");
  homeMapMarkerSelection().selectedServerMarkerId.setValue("online-1");
  homeMapMarkerSelection().multiSelectedMarkerIds.setValue({"a", "b"});
  runTask(focusMarkerOnMap(sid));
  ASSERT_TRUE(selectedMapLocation().value());
  EXPECT_EQ(selectedMapLocation().value()->point, (common::GeoPoint{46.5, 7.9}));
  EXPECT_EQ(homeMapMarkerSelection().selectedMarkerId.value(), sid);
  EXPECT_FALSE(homeMapMarkerSelection().selectedServerMarkerId.value());
  EXPECT_TRUE(homeMapMarkerSelection().multiSelectedMarkerIds.value().empty());
}

TEST_F(MapFocus, MissingOrDeletedMarkersChangeNoSelection) {
  const std::string sid = saveMarker(R"({"title":"Gone","lat":46.5,"lng":7.9})");
  user_data::markUserDataItemDeleted(*store, user_data::OrvaneUserDataKind::marker, sid, std::nullopt);
  const std::string nowhere = saveMarker(R"({"title":"Nowhere"})");
  homeMapMarkerSelection().selectedServerMarkerId.setValue("online-1");
  for (const std::string& id : {sid, nowhere, std::string("no-such-marker")}) {
    runTask(focusMarkerOnMap(id, /*fly=*/true));
    EXPECT_FALSE(selectedMapLocation().value()) << id;
    EXPECT_FALSE(homeMapMarkerSelection().selectedMarkerId.value()) << id;
    EXPECT_EQ(homeMapMarkerSelection().selectedServerMarkerId.value(), "online-1") << id;
  }
}

}  // namespace
}  // namespace orvane::map
