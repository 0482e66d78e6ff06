/*
 * Saves one marker through the sync service of a started application and finds it again through
 * the box query of the markers area, which reaches the store by a port.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/markers/ports.h"
#include "common/markers/user_marker_items.h"
#include "support/app_start.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::root {
namespace {

using orvane::testing::runTask;

using UserDataSyncStartupTest = orvane::testing::StartedAppTest;

// The marker lookups read the rows that the sync service's one store holds.
TEST_F(UserDataSyncStartupTest, MarkerLookupsReadTheServicesSharedStore) {
  // With an unfilled port the queries below would have no store to read, so the test stops here.
  ASSERT_TRUE(common::markersUserDataPort.filled());
  auto& service = user_data::userDataSyncService();
  const nlohmann::json marker = {{"title", "Lookout"}, {"lat", 46.5}, {"lng", 8.25}};
  runTask(service.saveUserDataItem(marker.dump(), user_data::OrvaneUserDataKind::marker, "lookout"));
  const auto rows =
      runTask(common::queryUserDataItemsInBox(10, common::GeoBox{.south = 46, .west = 8, .north = 47, .east = 9}));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.front().sid, "lookout");
  EXPECT_EQ(rows.front().title, "Lookout");
  // The marker at 46.5, 8.25 lies outside this box of 0 to 1 degree, so the empty answer shows
  // that the box really filters.
  EXPECT_TRUE(
      runTask(common::queryUserDataItemsInBox(10, common::GeoBox{.south = 0, .west = 0, .north = 1, .east = 1})).empty());
  EXPECT_TRUE(service.isSyncAllowedNow()) << "the lifecycle state is not known yet";
}

}  // namespace
}  // namespace orvane::root
