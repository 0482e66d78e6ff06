// The user's markers are read for the box the home map shows, grown a
// little, and read again as the map settles elsewhere; a read cut at its
// limit reads again at every new place.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "map/overlays/markers/user_marker_layer.h"
#include "map/state/home_map_controller.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/markers/local_marker_box_query.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using std::chrono::seconds;

// The title goes in unescaped, so it must hold no quotes or backslashes. std::to_string writes six
// decimals, enough to keep markers 0.00001 degrees apart distinct.
std::string markerAt(double latitude, double longitude, const std::string& title) {
  return R"({"title":")" + title + R"(","lat":)" + std::to_string(latitude) + R"(,"lng":)" +
         std::to_string(longitude) + "}";
}

// Writes straight to the store behind the sync service. The tests call it before attach(), so the
// layer's first read already finds the markers.
void storeMarkers(const std::vector<user_data::UserDataBatchEntry>& entries) {
  user_data::UserDataStore* store = runTask(user_data::userDataSyncService().getUserDataStore());
  user_data::writeUserDataItems(*store, entries, user_data::OrvaneUserDataKind::marker);
}

bool layerHolds(const std::string& title) {
  const auto& entries = UserMarkerLayer::instance().entries();
  return std::ranges::any_of(entries, [&](const common::UserMarkerEntry& entry) { return entry.title == title; });
}

class UserMarkerBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HomeMapController::instance().resetForTesting();
    // An 800 x 600 view at zoom 10 shows about 1.1 degrees of longitude.
    camera().viewSize().setValue({800, 600});
    camera().setCameraZoom(10);
    camera().setCameraTarget(common::GeoPoint{46.5, 7.5});
  }
  // The layer is a singleton that outlives the test, so it is detached before the store it reads
  // is closed and the controller is reset.
  void TearDown() override {
    UserMarkerLayer::instance().detach();
    user_data::userDataSyncService().closeStoreForTesting();
    HomeMapController::instance().resetForTesting();
  }
  static HomeMapCamera& camera() { return homeMapCamera(); }
  // The target is set first, because the revision bump is what tells listeners that the map has
  // come to rest, and they should then find the new place.
  static void settleAt(common::GeoPoint target) {
    camera().setCameraTarget(target);
    camera().bumpHomeMapRevision();
  }
};

// The view reaches about 0.55 degrees to each side of longitude 7.5, so to about 8.05. A marker at
// 8.3 lies outside the view but inside the grown box, while 9.5 is beyond both.
TEST_F(UserMarkerBoxTest, OnlyMarkersNearTheViewAreReadAndMovingTheMapReadsTheNewPlace) {
  storeMarkers({{.json = markerAt(46.5, 7.5, "Here")},
                {.json = markerAt(46.5, 8.3, "Just beyond the edge")},
                {.json = markerAt(47.5, 9.5, "Far")}});
  UserMarkerLayer& layer = UserMarkerLayer::instance();
  layer.attach({});
  ASSERT_TRUE(runLoopUntil([] { return layerHolds("Here"); }, seconds(20)));
  EXPECT_TRUE(layerHolds("Just beyond the edge")) << "the box is grown past what the view shows";
  EXPECT_FALSE(layerHolds("Far"));
  EXPECT_FALSE(layer.moreMarkersThanRead());
  ASSERT_TRUE(layer.readBox());
  EXPECT_FALSE(layer.readBox()->contains(common::GeoPoint{47.5, 9.5}));

  settleAt({47.5, 9.5});
  ASSERT_TRUE(runLoopUntil([] { return layerHolds("Far"); }, seconds(20)));
  // A new read replaces the entries of the last one; it does not add to them.
  EXPECT_FALSE(layerHolds("Here"));
  EXPECT_TRUE(layer.readBox()->contains(common::GeoPoint{47.5, 9.5}));
}

// With no camera target there is no view to build a box from, so the read falls back to latitudes
// -90 to 90 and longitudes -180 to 180.
TEST_F(UserMarkerBoxTest, WithoutACameraTheWholeGlobeIsRead) {
  camera().setCameraTarget(std::nullopt);
  storeMarkers({{.json = markerAt(46.5, 7.5, "Alps")}, {.json = markerAt(-33.9, 151.2, "Sydney")}});
  UserMarkerLayer& layer = UserMarkerLayer::instance();
  layer.attach({});
  ASSERT_TRUE(runLoopUntil([] { return layerHolds("Alps") && layerHolds("Sydney"); }, seconds(20)));
  EXPECT_EQ(layer.readBox(), (common::GeoBox{-90, -180, 90, 180}));
}

// One marker more than the limit is stored, so exactly one is left out. That is enough to raise
// the flag, and while it is up the read box cannot be taken as complete.
TEST_F(UserMarkerBoxTest, AReadCutAtItsLimitIsFlaggedAndReadAgainForASmallPan) {
  std::vector<user_data::UserDataBatchEntry> entries;
  for (int i = 0; i < user_data::kLocalMarkerBoxLimit + 1; ++i) {
    entries.push_back({.json = markerAt(46.5 + i * 1e-5, 7.5, "m" + std::to_string(i))});
  }
  storeMarkers(entries);
  UserMarkerLayer& layer = UserMarkerLayer::instance();
  layer.attach({});
  ASSERT_TRUE(runLoopUntil([&] { return layer.moreMarkersThanRead(); }, seconds(60)));
  EXPECT_EQ(layer.entries().size(), static_cast<std::size_t>(user_data::kLocalMarkerBoxLimit));
  // A copy, since the layer's own box changes with the next read and the comparison below needs
  // the old one.
  const common::GeoBox first = *layer.readBox();

  // Still inside the read box, yet the markers left out may lie here.
  settleAt({46.55, 7.55});
  // The marker count would stay at the limit, so a changed box is what shows that a second read
  // took place.
  ASSERT_TRUE(runLoopUntil([&] { return layer.readBox() != first; }, seconds(60)));
  EXPECT_TRUE(layer.moreMarkersThanRead());

  // A place with few markers clears the flag.
  settleAt({40, 0});
  ASSERT_TRUE(runLoopUntil([&] { return !layer.moreMarkersThanRead(); }, seconds(60)));
  EXPECT_TRUE(layer.entries().empty());
}

}  // namespace
}  // namespace orvane::map
