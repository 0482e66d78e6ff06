/*
 * Saves, loads and deletes markers through the sync service and watches the effects: the change
 * notifiers, the stored item and the undo history. The history and the notifiers are shared by the
 * tests, so counts are taken relative to an earlier value or after clearing the entries. Undo
 * steps arrive only when the frame scheduler runs, so a test pumps a frame between a save or
 * deletion and a look at the history.
 */
#include "user_data/markers/marker_records.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "support/task_runner.h"
#include "user_data/markers/core/marker_json.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "platform/core/frame_scheduler.h"
#include "user_data/scene_history/scene_history.h"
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
  // The dirty flag belongs to the stored item, so the test reads that item from the store
  // directly.
  const auto item = readStoredItem(*runTask(service().getUserDataStore()), OrvaneUserDataKind::marker, "recordmark01");
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->dirty) << "the change waits for the next sync";
}

TEST(MarkerRecords, MissingDeletedOrUnplacedMarkersDoNotLoad) {
  // Without lat and lng the item is stored, but loadMarkerBySid does not return it.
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

TEST(MarkerRecords, SavingARecordStoresItsPurposeTakesTheSidAndRecordsUndoSteps) {
  SceneHistory& history = sceneHistory();
  history.undoEntries.clear();
  MarkerRecord record = newMarkerRecord({35.5, 139.5}, {.title = "Tower", .icon = 201});
  // The keys are not in alphabetical order: ordered_json keeps zz before aa, where plain json
  // would sort them, so the text check below can detect a reordering.
  record.extra = nlohmann::ordered_json::parse(R"({"zz":1,"aa":2})");
  // The save writes the new sid into the record, which makes the later saves of this record edits
  // of the same marker instead of additions.
  const UserDataItem added = runTask(saveMarker(service(), record));
  ASSERT_TRUE(record.sid);
  EXPECT_EQ(*record.sid, added.sid);
  EXPECT_EQ(record.placePurpose, MarkerPlacePurpose::cameraSpot) << "every stored marker carries its purpose";
  EXPECT_EQ(markerChangeNotifiers().changedMarker.value(), added.sid);
  platform::FrameScheduler::instance().pumpFrame();  // steps are recorded after the frame
  ASSERT_EQ(history.undoEntries.size(), 1u);
  EXPECT_EQ(history.undoEntries.back().kind, SceneChangeKind::addMarker);

  const auto stored = runTask(loadStoredMarkerJson(service(), added.sid));
  ASSERT_TRUE(stored);
  // The 15 characters compared are both extra keys with their values and the comma after them.
  EXPECT_EQ(stored->substr(0, 15), R"({"zz":1,"aa":2,)") << "unknown keys first, in their order";

  runTask(saveMarker(service(), record));
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_EQ(history.undoEntries.size(), 1u) << "an unchanged text records no step";
  record.title = "Tower 2";
  runTask(saveMarker(service(), record));
  platform::FrameScheduler::instance().pumpFrame();
  ASSERT_EQ(history.undoEntries.size(), 2u);
  EXPECT_EQ(history.undoEntries.back().kind, SceneChangeKind::editMarker);

  const auto loaded = runTask(loadMarkerRecord(service(), added.sid));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->title, "Tower 2");
  EXPECT_NEAR(loaded->position.latitude, 35.5, 1e-9);
  // Only the keys the record does not know return in extra; title and position went to their own
  // fields.
  EXPECT_EQ(loaded->extra.dump(), R"({"zz":1,"aa":2})");
  history.undoEntries.clear();
}

TEST(MarkerRecords, ADeletionIsAnUndoableStep) {
  SceneHistory& history = sceneHistory();
  MarkerRecord record = newMarkerRecord({35.5, 139.5}, {.title = "Shrine"});
  const UserDataItem added = runTask(saveMarker(service(), record));
  const auto before = runTask(loadStoredMarkerJson(service(), added.sid));
  // The step for the addition waits for this frame. Clearing the entries before the pump would let
  // it arrive later, and the count of 1 after the deletion would be wrong.
  platform::FrameScheduler::instance().pumpFrame();
  history.undoEntries.clear();

  runTask(deleteOwnMarker(service(), added.sid));
  platform::FrameScheduler::instance().pumpFrame();
  ASSERT_EQ(history.undoEntries.size(), 1u);
  EXPECT_EQ(history.undoEntries.back().kind, SceneChangeKind::deleteMarker);
  EXPECT_FALSE(runTask(loadStoredMarkerJson(service(), added.sid)));

  EXPECT_EQ(runTask(history.undo()), SceneChangeKind::deleteMarker);
  EXPECT_EQ(runTask(loadStoredMarkerJson(service(), added.sid)), before) << "undo stores the marker as it was";
  EXPECT_EQ(runTask(history.redo()), SceneChangeKind::deleteMarker);
  EXPECT_FALSE(runTask(loadStoredMarkerJson(service(), added.sid)));

  // After the redo the marker is already deleted, so this second deletion has nothing to remove.
  history.undoEntries.clear();
  runTask(deleteOwnMarker(service(), added.sid));
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_TRUE(history.undoEntries.empty()) << "deleting a marker that is gone records nothing";
  history.redoEntries.clear();
}

TEST(MarkerRecords, ARecordWithANumberThatIsNotFiniteIsNotSaved) {
  MarkerRecord record = newMarkerRecord({1, 2}, {.height = std::numeric_limits<double>::infinity()});
  // JSON has no form for infinity; the save throws before a sid is assigned, so the record is left
  // without one.
  EXPECT_THROW(runTask(saveMarker(service(), record)), std::domain_error);
  EXPECT_FALSE(record.sid);
}

}  // namespace
}  // namespace orvane::user_data
