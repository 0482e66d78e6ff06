/*
 * Applies marker changes and runs their undo and redo against a service with its own in-memory key
 * store, then checks the stored item. A scene change carries the marker's text before and after:
 * undo stores the older text, or deletes the marker when there was none, and redo stores the newer
 * one. The fixture also records the change and deletion notices in order.
 */
#include "user_data/markers/marker_steps.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;

class MarkerStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    listeners.push_back(markerChangeNotifiers().changedMarker.addListener([this] {
      if (const auto& sid = markerChangeNotifiers().changedMarker.value()) events.push_back("changed " + *sid);
    }));
    listeners.push_back(markerChangeNotifiers().deletedMarker.addListener([this] {
      if (const auto& sid = markerChangeNotifiers().deletedMarker.value()) events.push_back("deleted " + *sid);
    }));
  }
  void TearDown() override { service.disposeSyncService(); }

  std::optional<UserDataItem> stored(const std::string& sid) {
    return readStoredItem(*runTask(service.getUserDataStore()), OrvaneUserDataKind::marker, sid);
  }

  // Members are built from top to bottom and destroyed in reverse: the service needs the account,
  // and the listeners go before the events they write to.
  testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  UserDataSyncService service{account};
  std::vector<std::string> events;
  std::vector<platform::ListenerHandle> listeners;
};

TEST_F(MarkerStepsTest, UndoingACreationDeletesTheMarkerAndRedoStoresItAgain) {
  const std::string record = R"({"title":"Lighthouse","lat":45.1,"lng":7.2})";
  runTask(applyMarkerStep(service, "m1", record));
  const SceneChange change = markerSceneChange(service, SceneChangeKind::addMarker, "m1", std::nullopt, record);
  EXPECT_EQ(change.kind, SceneChangeKind::addMarker);

  runTask(change.undo());
  ASSERT_TRUE(stored("m1"));
  // The deleted marker stays in the store as a flagged item, which lets the deletion be uploaded.
  EXPECT_TRUE(stored("m1")->deleted);
  EXPECT_TRUE(stored("m1")->dirty) << "the deletion waits for upload";

  runTask(change.redo());
  ASSERT_TRUE(stored("m1"));
  EXPECT_FALSE(stored("m1")->deleted);
  EXPECT_EQ(stored("m1")->title, "Lighthouse");
  // The first notice comes from the applyMarkerStep call that set the marker up, the other two
  // from undo and redo.
  EXPECT_EQ(events, (std::vector<std::string>{"changed m1", "deleted m1", "changed m1"}));
}

TEST_F(MarkerStepsTest, UndoingAnEditRestoresTheOlderRecordAtTheCurrentTime) {
  const std::string older = R"({"title":"Old","lat":45.1,"lng":7.2})";
  const std::string newer = R"({"title":"New","lat":45.1,"lng":7.2})";
  runTask(applyMarkerStep(service, "m2", newer));
  const std::int64_t editedAt = stored("m2")->localUpdatedAt;
  const SceneChange change = markerSceneChange(service, SceneChangeKind::editMarker, "m2", older, newer);

  runTask(change.undo());
  EXPECT_EQ(stored("m2")->title, "Old");
  // Both writes can fall in the same clock tick, so an equal time is accepted.
  EXPECT_GE(stored("m2")->localUpdatedAt, editedAt);
  runTask(redoMarkerChange(service, "m2", newer));
  EXPECT_EQ(stored("m2")->title, "New");
}

}  // namespace
}  // namespace orvane::user_data
