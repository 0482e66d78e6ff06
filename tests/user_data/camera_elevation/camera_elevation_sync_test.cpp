/*
 * Checks how a local SQLite store of camera elevations is reconciled with the items in a signed-in
 * account's user-data database. The fixture gives the sync code lambdas for the current user, the
 * user-data store and the saving of an item; a save is recorded in a map and also written to the
 * database, so a later run meets it as an item. Tests put data on one side or both, drive a run to
 * its end with runTask, then look at the rows, the recorded pushes and the store's dirty flag.
 */
#include "user_data/camera_elevation/camera_elevation_sync.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/app_directories.h"
#include "platform/core/completer.h"
#include "support/task_runner.h"
#include "user_data/store/user_data_store.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

using common::GeoPoint;
using testing::runTask;

// A camera elevation store and a user-data database of their own, with an
// account that can sign in and out and a record of the items pushed.
class CameraElevationSync : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the running test's name, so tests of this fixture do not open each
    // other's database files.
    const auto folder = platform::temporaryDirectory() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    store = openCameraElevationStoreAt(folder / "camera.db");
    ASSERT_TRUE(store);
    userData = std::make_unique<UserDataStore>(openAndPrepareUserDataStore(folder / "user_data.db"));
  }

  CameraElevationSyncServices services() {
    // The lambdas capture this and read the members when called, so a test may change user or
    // replace userData between runs and the next call sees the new value. The fixture must outlive
    // a run that uses them.
    return {.signedInUserId = [this] { return user; },
            .userDataStore = [this]() -> QCoro::Task<UserDataStore*> {
              // Counted before the gate, so a run that is held there has already been counted.
              ++storeRequests;
              if (gate) co_await *gate;
              co_return userData.get();
            },
            .saveItem = [this](std::string payload, std::string sid) -> QCoro::Task<> {
              pushed[sid] = payload;
              // Leaves the pushed item in the database as well, where a test can later mark it
              // deleted.
              writeUserDataItem(*userData, payload, OrvaneUserDataKind::cameraElevation, sid, std::nullopt);
              co_return;
            }};
  }

  void addItem(const std::string& sid, const std::string& payload) {
    writeUserDataItem(*userData, payload, OrvaneUserDataKind::cameraElevation, sid, std::nullopt);
  }

  int rowCount() { return store->connection().execAndGet("SELECT count(*) FROM camera_elevations;").getInt(); }

  std::shared_ptr<CameraElevationStore> store;
  std::unique_ptr<UserDataStore> userData;
  std::optional<std::string> user = "user-1";
  std::map<std::string, std::string> pushed;
  int storeRequests = 0;
  // Unset, the store is handed over without waiting. Once emplaced, a run stops here until the
  // test completes it.
  std::optional<platform::Completer<void>> gate;
};

TEST_F(CameraElevationSync, ItemsAreAppliedAndLocalSpotsPushed) {
  addItem("remote000001", R"({"lat":46.5,"lng":7.9,"elevation":1200,"radius":30,"height":1.7,"updatedAt":5})");
  const auto local = upsertCameraElevation(*store, {46.6, 7.8}, 800, 5, std::nullopt, 2.5);
  ASSERT_TRUE(local);
  // The returned sid names the new row, and the push below uses the same sid for its item.
  EXPECT_EQ(local->size(), 24u);

  runTask(ensureCameraElevationsReconciled(store, services()));
  EXPECT_FALSE(store->dirty);
  EXPECT_EQ(rowCount(), 2);
  const auto found = findCameraElevation(*store, {46.5, 7.9});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->elevation, 1200);
  EXPECT_EQ(found->height, 1.7);
  ASSERT_TRUE(pushed.contains(*local));
  // ordered_json keeps the keys in the order of the text, so the comparison below also checks that
  // order; plain json would sort them. The row was saved without a height, and the payload has no
  // height key rather than a null.
  const auto payload = nlohmann::ordered_json::parse(pushed.at(*local));
  std::vector<std::string> keys;
  for (const auto& [key, value] : payload.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"lat", "lng", "elevation", "radius", "surfaceHeight", "updatedAt"}));
  // An item that was just applied to the store is not sent back.
  EXPECT_FALSE(pushed.contains("remote000001"));

  // Clean now: the next check does not run again.
  runTask(ensureCameraElevationsReconciled(store, services()));
  EXPECT_EQ(storeRequests, 1);
}

TEST_F(CameraElevationSync, SignedOutNothingRuns) {
  user.reset();
  upsertCameraElevation(*store, {46.6, 7.8}, 800, 5, std::nullopt, std::nullopt);
  runTask(ensureCameraElevationsReconciled(store, services()));
  runTask(pushCameraElevationToUserData(store, {.sid = "abc", .lat = 1, .lng = 2}, services()));
  EXPECT_EQ(storeRequests, 0);
  EXPECT_TRUE(pushed.empty());
  // The flag stays set, so the unsynced row is not taken for a synced one.
  EXPECT_TRUE(store->dirty);
}

TEST_F(CameraElevationSync, CallersMeanwhileJoinTheRunInFlight) {
  // A QCoro task starts when it is called, so the gate must be in place before the first call;
  // otherwise that run could finish before the other callers arrive.
  gate.emplace();
  auto first = ensureCameraElevationsReconciled(store, services());
  auto second = ensureCameraElevationsReconciled(store, services());
  store->dirty = true;  // a change notice while the run waits does not start a second run
  auto third = ensureCameraElevationsReconciled(store, services());
  // Has to come before the first runTask, which would otherwise wait for a gate that nobody opens.
  gate->complete();
  runTask(std::move(first));
  runTask(std::move(second));
  runTask(std::move(third));
  EXPECT_EQ(storeRequests, 1);
  // Empty again after the run, so later callers do not join a run that has ended.
  EXPECT_FALSE(store->syncRunWaiters);
}

TEST_F(CameraElevationSync, TheUserDataWinsWhereAValueDiffers) {
  // Radius 5 and height 1.5 agree with the item below; the elevation alone differs, 800 here
  // against 810 there.
  const auto sid = upsertCameraElevation(*store, {46.5, 7.9}, 800, 5, 1.5, std::nullopt);
  ASSERT_TRUE(sid);
  applySyncedCameraElevation(*store, *sid, R"({"lat":46.5,"lng":7.9,"elevation":810,"radius":5,"height":1.5})");
  EXPECT_EQ(findCameraElevation(*store, {46.5, 7.9})->elevation, 810);
  // The same text again is skipped even after the row changed locally.
  store->connection().exec("UPDATE camera_elevations SET elevation = 1;");
  applySyncedCameraElevation(*store, *sid, R"({"lat":46.5,"lng":7.9,"elevation":810,"radius":5,"height":1.5})");
  EXPECT_EQ(findCameraElevation(*store, {46.5, 7.9})->elevation, 1);
}

TEST_F(CameraElevationSync, PayloadsThatCannotBeAppliedAreSkippedOrFailTheRun) {
  // An array, broken JSON and an object without a radius are passed over without an exception.
  // They leave no entry in appliedPayloads, so they are not remembered as applied.
  for (const char* bad : {"[1,2]", "not json", R"({"lat":1,"lng":2,"elevation":3})"}) {
    applySyncedCameraElevation(*store, "skip00000001", bad);
    EXPECT_FALSE(store->appliedPayloads.contains("skip00000001")) << bad;
  }
  EXPECT_EQ(rowCount(), 0);
  // All four required keys are present, but lat is a string. A wrong type is thrown, not skipped.
  EXPECT_THROW(applySyncedCameraElevation(*store, "bad000000001", R"({"lat":"46.5","lng":7,"elevation":3,"radius":4})"),
               std::runtime_error);

  addItem("bad000000001", R"({"lat":"46.5","lng":7,"elevation":3,"radius":4})");
  runTask(ensureCameraElevationsReconciled(store, services()));
  EXPECT_TRUE(store->dirty) << "a failed run leaves the store dirty";
}

TEST_F(CameraElevationSync, ADeletedItemsRowIsPushedAgain) {
  const auto sid = upsertCameraElevation(*store, {46.5, 7.9}, 800, 5, std::nullopt, std::nullopt);
  runTask(ensureCameraElevationsReconciled(store, services()));
  ASSERT_TRUE(pushed.contains(*sid));
  pushed.clear();
  markUserDataItemDeleted(*userData, OrvaneUserDataKind::cameraElevation, *sid, std::nullopt);
  // The first run left the store clean, and a clean store is not reconciled again for the same
  // user, so the flag is set by hand.
  store->dirty = true;
  runTask(ensureCameraElevationsReconciled(store, services()));
  EXPECT_TRUE(pushed.contains(*sid));
}

TEST_F(CameraElevationSync, AnotherUserGetsEveryItemAndTheLocalSpotsAgain) {
  const auto sid = upsertCameraElevation(*store, {46.5, 7.9}, 800, 5, std::nullopt, std::nullopt);
  runTask(ensureCameraElevationsReconciled(store, services()));
  EXPECT_TRUE(store->appliedPayloads.contains(*sid));
  // The second account's data holds nothing yet.
  const auto second = platform::temporaryDirectory() / "second_user";
  std::filesystem::create_directories(second);
  userData = std::make_unique<UserDataStore>(openAndPrepareUserDataStore(second / "user_data.db"));
  pushed.clear();
  // Nothing sets dirty here: the change of user alone must make the next call run. What was
  // recorded as applied for user-1 must not hold back the push to user-2.
  user = "user-2";
  runTask(ensureCameraElevationsReconciled(store, services()));
  EXPECT_TRUE(pushed.contains(*sid));
  EXPECT_EQ(store->syncedUserId, "user-2");
}

TEST_F(CameraElevationSync, PagesOfAThousandItemsAreAllApplied) {
  std::vector<UserDataBatchEntry> entries;
  // 1005 items are five more than one page of a thousand. Steps of 0.01 degrees of latitude, about
  // 1.1 km, keep the points far outside each other's radius of 3, so no two share a row.
  for (int i = 0; i < 1005; ++i) {
    char sid[16];
    // "page" and eight digits make 12 characters, which fit the buffer of 16 with the closing
    // zero.
    std::snprintf(sid, sizeof sid, "page%08d", i);
    entries.push_back({.json = nlohmann::json{{"lat", 10 + i * 0.01}, {"lng", 20}, {"elevation", i}, {"radius", 3}}
                                   .dump(),
                       .sid = sid});
  }
  writeUserDataItems(*userData, entries, OrvaneUserDataKind::cameraElevation);
  // Returns what exists in the local store alone. Each row came from an item, so nothing is left
  // to push.
  const auto localOnly = pullCameraElevationsFromUserData(*store, *userData);
  EXPECT_TRUE(localOnly.empty());
  EXPECT_EQ(rowCount(), 1005);
}

}  // namespace
}  // namespace orvane::user_data
