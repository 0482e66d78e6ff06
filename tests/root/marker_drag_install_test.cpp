#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "map/overlays/markers/user_marker_layer.h"
#include "map/state/home_map_items.h"
#include "platform/core/frame_scheduler.h"
#include "support/app_start.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/markers/marker_records.h"
#include "user_data/scene_history/scene_history.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::root {
namespace {

using orvane::testing::runTask;

using MarkerDragInstallTest = orvane::testing::StartedAppTest;

// The drop of a dragged user marker on the home map reaches the started
// application's store, its marker notices and its undo history.
TEST_F(MarkerDragInstallTest, ADroppedUserMarkerIsStoredAnnouncedAndUndoable) {
  auto& service = user_data::userDataSyncService();
  const std::string sid =
      runTask(user_data::saveNewMarker(service, nlohmann::json{{"title", "Cairn"}, {"lat", 45.9}, {"lng", 6.8}}));
  const int changesBefore = user_data::markerChangeNotifiers().markersChanged.value();
  // The list starts empty so that its limit of 50 cannot hide the new step.
  platform::FrameScheduler::instance().pumpFrame();
  user_data::sceneHistory().undoEntries.clear();

  // Dropped on the home map: the user marker layer's pin hands the drop on.
  map::UserMarkerLayer::instance().attach({});
  auto& items = map::homeMapItems();
  const std::string id = "um_" + sid;
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return items.markers().contains(id); }, std::chrono::seconds(30)));
  items.markers().at(id).onDragEnd(common::GeoPoint{45.95, 6.85});

  std::optional<nlohmann::json> moved;
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] {
        moved = runTask(user_data::loadMarkerBySid(service, sid));
        return moved && moved->value("latW", 0.0) == 45.95;
      },
      std::chrono::seconds(30)));
  EXPECT_GT(user_data::markerChangeNotifiers().markersChanged.value(), changesBefore);
  // The step is recorded after the next frame, after any scene change that
  // was still settling.
  const auto& steps = user_data::sceneHistory().undoEntries;
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return !steps.empty() && steps.back().kind == user_data::SceneChangeKind::moveMarker; },
      std::chrono::seconds(30)));
  runTask(user_data::deleteOwnMarker(service, sid));
}

}  // namespace
}  // namespace orvane::root
