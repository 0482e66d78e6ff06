#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/markers/user_marker_moves.h"
#include "support/app_start.h"
#include "support/task_runner.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/markers/marker_records.h"
#include "user_data/scene_history/scene_history.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::root {
namespace {

using orvane::testing::runTask;

using MarkerDragInstallTest = orvane::testing::StartedAppTest;

// The drop of a dragged user marker reaches the started application's store,
// its marker notices and its undo history.
TEST_F(MarkerDragInstallTest, ADroppedUserMarkerIsStoredAnnouncedAndUndoable) {
  auto& service = user_data::userDataSyncService();
  const std::string sid =
      runTask(user_data::saveNewMarker(service, nlohmann::json{{"title", "Cairn"}, {"lat", 45.9}, {"lng", 6.8}}));
  const int changesBefore = user_data::markerChangeNotifiers().markersChanged.value();
  const std::size_t stepsBefore = user_data::sceneHistory().undoEntries.size();

  runTask(common::moveUserMarkerTo(common::UserMarkerEntry{.id = sid, .title = "Cairn", .point = {45.9, 6.8}},
                                   common::GeoPoint{45.95, 6.85}));

  const auto moved = runTask(user_data::loadMarkerBySid(service, sid));
  ASSERT_TRUE(moved);
  EXPECT_DOUBLE_EQ(moved->value("latW", 0.0), 45.95);
  EXPECT_GT(user_data::markerChangeNotifiers().markersChanged.value(), changesBefore);
  ASSERT_EQ(user_data::sceneHistory().undoEntries.size(), stepsBefore + 1);
  EXPECT_EQ(user_data::sceneHistory().undoEntries.back().kind, user_data::SceneChangeKind::moveMarker);
  runTask(user_data::deleteOwnMarker(service, sid));
}

}  // namespace
}  // namespace orvane::root
