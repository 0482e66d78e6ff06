/*
 * Checks what is saved when a user marker is dropped at a new place on the map, and the history
 * that makes the drop undoable. Each drop test stores a marker through the sync service over an
 * in-memory key store, hands the map's slimmer entry to the save, and reads the stored record back
 * by its sid. A recorded step shows up in the history only after a frame has been pumped. The last
 * test checks the length limit of the undo list by itself.
 */
#include "user_data/markers/user_marker_drop.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/markers/marker_records.h"
#include "platform/core/frame_scheduler.h"
#include "user_data/scene_history/scene_history.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

constexpr common::GeoPoint kFrom{46.2, 7.3};
constexpr common::GeoPoint kTo{46.25, 7.41};

class UserMarkerDropTest : public ::testing::Test {
 protected:
  // Runs while the account and the key store still exist, since the members are destroyed only
  // after TearDown.
  void TearDown() override { service.disposeSyncService(); }

  // A stored marker at kFrom as an older edition wrote it (legacy display flags).
  std::string storeMarker() {
    return runTask(saveNewMarker(
        service, json{{"title", "Chapel"}, {"lat", kFrom.latitude}, {"lng", kFrom.longitude}, {"showMarker", true}}));
  }
  // The position is kFrom on every call, even after a drop has moved the stored marker, so this
  // entry can lag behind the record.
  common::UserMarkerEntry entry(const std::string& sid) {
    // The map's entry carries only what the map reads.
    return common::UserMarkerEntry{.sid = sid, .title = "Chapel", .latitude = kFrom.latitude, .longitude = kFrom.longitude,
                                   .data = json{{"title", "Chapel"}}};
  }
  // A marker that is not there becomes a null json: contains() then answers false, but value()
  // would throw.
  json stored(const std::string& sid) { return runTask(loadMarkerBySid(service, sid)).value_or(json()); }

  testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  // Built from the account, so it has to be declared after it; destruction runs in reverse order
  // and ends the service first.
  UserDataSyncService service{account};
  SceneHistory history;
};

TEST_F(UserMarkerDropTest, ADropRewritesTheStoredMarkerAndIsUndoable) {
  const std::string sid = storeMarker();
  // A placeholder step, there only so that the emptying of the redo list can be seen.
  history.redoEntries.push_back(SceneChange{});
  runTask(saveDroppedUserMarker(service, history, entry(sid), kTo));
  platform::FrameScheduler::instance().pumpFrame();  // steps are recorded after the frame

  const json moved = stored(sid);
  // The new position is read from latW and lngW, not from the lat and lng the marker was stored
  // with.
  EXPECT_DOUBLE_EQ(moved.value("latW", 0.0), kTo.latitude);
  EXPECT_DOUBLE_EQ(moved.value("lngW", 0.0), kTo.longitude);
  EXPECT_EQ(moved.value("title", ""), "Chapel") << "the stored values, not the map entry's, are kept";
  EXPECT_EQ(moved.value("showInViewfinder", false), true) << "the legacy flag is carried into its own key";
  ASSERT_EQ(history.undoEntries.size(), 1u);
  EXPECT_EQ(history.undoEntries.back().kind, SceneChangeKind::moveMarker);
  EXPECT_TRUE(history.redoEntries.empty()) << "a new step empties the redo list";

  runTask(history.undoEntries.back().undo());
  EXPECT_DOUBLE_EQ(stored(sid).value("lat", 0.0), kFrom.latitude);
  // Undo brings back the earlier form of the record: latW is gone again, not merely set to the old
  // latitude.
  EXPECT_FALSE(stored(sid).contains("latW"));
  runTask(history.undoEntries.back().redo());
  EXPECT_DOUBLE_EQ(stored(sid).value("latW", 0.0), kTo.latitude);

  // The entry still says kFrom while the record already stands at kTo. That no step is added shows
  // that the drop is compared with the stored position.
  runTask(saveDroppedUserMarker(service, history, entry(sid), kTo));
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_EQ(history.undoEntries.size(), 1u) << "a drop where the marker stands changes nothing to undo";
}

TEST_F(UserMarkerDropTest, TheModelStaysWhereItStoodWhileThePinMoves) {
  const auto storeModel = [&](const std::string& model, bool imported) {
    return runTask(saveNewMarker(service, json{{"title", "Tower"}, {"lat", kFrom.latitude}, {"lng", kFrom.longitude},
                                               {"model", model}, {"modelImported", imported}}));
  };
  // The flag separates the two kinds of model: false for a script, true for imported OBJ text.
  const std::string script = storeModel("cu 2 2 2", false);
  runTask(saveDroppedUserMarker(service, history, entry(script), kTo));
  const std::string shifted = stored(script).value("model", "");
  // The shift goes in as a line of its own before the script, whose text follows unchanged after
  // the line break.
  EXPECT_TRUE(shifted.starts_with("m ")) << shifted;
  EXPECT_TRUE(shifted.ends_with("\ncu 2 2 2")) << shifted;
  EXPECT_DOUBLE_EQ(stored(script).value("latW", 0.0), kTo.latitude);

  // An OBJ model without a vertex cannot be shifted: the marker stays.
  const std::string broken = storeModel("f 1 2 3\n", true);
  runTask(saveDroppedUserMarker(service, history, entry(broken), kTo));
  // Model and position are kept together: moving the pin without shifting the model would carry
  // the model along.
  EXPECT_EQ(stored(broken).value("model", ""), "f 1 2 3\n");
  EXPECT_DOUBLE_EQ(stored(broken).value("lat", 0.0), kFrom.latitude);
  EXPECT_FALSE(stored(broken).contains("latW"));
}

TEST_F(UserMarkerDropTest, ADeletedMarkerSavesNothing) {
  const std::string sid = storeMarker();
  runTask(deleteOwnMarker(service, sid));
  // The map can still hold an entry for a marker that is already deleted; dropping it must not
  // create the record anew.
  runTask(saveDroppedUserMarker(service, history, entry(sid), kTo));
  EXPECT_FALSE(runTask(loadMarkerBySid(service, sid)).has_value());
  EXPECT_TRUE(history.undoEntries.empty());
}

TEST(SceneHistoryTest, TheUndoListKeepsTheNewestFiftySteps) {
  SceneHistory history;
  // The bound is inclusive, so one step more than the limit is pushed: with a limit of 50, i runs
  // from 0 to 50 and makes 51. Only the first is an addMarker, which marks the oldest step.
  for (int i = 0; i <= static_cast<int>(SceneHistory::kMaxUndoEntries); ++i) {
    history.push(SceneChange{.kind = i == 0 ? SceneChangeKind::addMarker : SceneChangeKind::moveMarker});
  }
  EXPECT_EQ(history.undoEntries.size(), SceneHistory::kMaxUndoEntries);
  // The front is the oldest step left. It is now the one pushed at i = 1, so the limit removes
  // from the front and keeps new steps.
  EXPECT_EQ(history.undoEntries.front().kind, SceneChangeKind::moveMarker) << "the oldest step was dropped";
}

}  // namespace
}  // namespace orvane::user_data
