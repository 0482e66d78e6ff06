#include "user_data/markers/marker_records.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/task_runner.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

UserDataSyncService& service() { return userDataSyncService(); }

TEST(MarkerRecords, ASavedMarkerLoadsBackAndItsListenersHear) {
  const int before = markerChangeNotifiers().markersChanged.value();
  runTask(saveMarkerDocument(service(), "recordmark01", {{"title", "Tower"}, {"lat", 46.5}, {"lng", 8.25}, {"height", 30.48}}));
  EXPECT_EQ(markerChangeNotifiers().markersChanged.value(), before + 1);
  EXPECT_EQ(markerChangeNotifiers().changedMarker.value(), "recordmark01");

  const auto loaded = runTask(loadMarkerBySid(service(), "recordmark01"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ((*loaded)["title"], "Tower");
  EXPECT_DOUBLE_EQ((*loaded)["height"].get<double>(), 30.48);
  const auto item = readStoredItem(*runTask(service().getUserDataStore()), OrvaneUserDataKind::marker, "recordmark01");
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->dirty) << "the change waits for the next sync";
}

TEST(MarkerRecords, MissingDeletedOrUnplacedMarkersDoNotLoad) {
  runTask(service().saveUserDataItem(json{{"title", "Nowhere"}}.dump(), OrvaneUserDataKind::marker, "recordmark02"));
  runTask(service().saveUserDataItem(json{{"title", "Gone"}, {"lat", 1}, {"lng", 2}}.dump(),
                                     OrvaneUserDataKind::marker, "recordmark03"));
  runTask(service().deleteMarkerItem("recordmark03"));
  // A plan of the same sid is no marker.
  runTask(service().savePlanRecord(json{{"title", "Plan"}, {"lat", 1}, {"lng", 2}}.dump(), "recordmark04"));
  for (const char* sid : {"recordmark02", "recordmark03", "recordmark04", "nosuchmarker"}) {
    EXPECT_FALSE(runTask(loadMarkerBySid(service(), sid))) << sid;
  }
}

}  // namespace
}  // namespace orvane::user_data
