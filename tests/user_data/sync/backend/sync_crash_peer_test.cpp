/*
 * Kills an uploading process and checks what its store and the backend hold afterwards. The parent
 * test fills a store file with pending markers, then starts the child test in a second process,
 * handing it the backend, user and file as JSON in an environment variable. The child prints its
 * progress, and the parent waits for enough of it before killing the child. The parent then
 * reopens the same file, inspects every row, finishes the push itself and counts the result on the
 * backend and in a fresh store.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "platform/core/http_client.h"
#include "platform/core/preferences.h"
#include "support/child_test_process.h"
#include "support/peer_accounts.h"
#include "support/backend_peer.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"
#include "user_data/account/account_service.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/sync_exchange.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using orvane::testing::runTask;

constexpr auto kMarker = OrvaneUserDataKind::marker;
// Ten upload batches, so that the kill lands in the middle.
constexpr int kItemCount = 500;
// Set only by the parent test; its presence is what tells the child test to run rather than skip.
constexpr const char* kChildSettings = "ORVANE_SYNC_CRASH_SETTINGS";

// The uploader that the crash test kills: run by the test below in a process
// of its own with the store, the backend and the user it names, it pushes the
// pending items and reports each one the store marked as uploaded. Skipped in
// a normal run.
TEST(SyncCrashChild, PushesUntilKilled) {
  const char* text = std::getenv(kChildSettings);
  if (text == nullptr) GTEST_SKIP() << "runs only as the crash test's child";
  const json settings = json::parse(text);
  // Written before the client is built, so that the child's requests go to the parent's backend
  // peer.
  auto& prefs = platform::Preferences::instance();
  prefs.setString(common::kBackendEndpointKey, settings.at("endpoint"));
  prefs.setString(common::kBackendApplicationIdKey, settings.at("applicationId"));
  prefs.setString(common::kBackendRestKeyKey, settings.at("restKey"));
  // The session of the parent's sign-up is reused, so the child uploads as the same user without
  // signing in.
  const CloudUser user{.objectId = settings.at("objectId"),
                       .username = settings.at("username"),
                       .sessionToken = settings.at("sessionToken")};
  UserDataStore store = openUserDataStoreAt(settings.at("database").get<std::string>());
  UserDataSyncRun run;
  // Updates that carry no count are passed over, since the parent waits for numbers.
  run.publish = [](const SyncProgressUpdate& update) {
    if (!update.done) return;
    std::printf("pushed %lld\n", static_cast<long long>(*update.done));
    // Output to a pipe is buffered in blocks; without the flush the parent would see reports late,
    // and those still buffered would die with the process.
    std::fflush(stdout);
  };
  UserDataSyncClient client(platform::HttpClient{}, user, std::move(run));
  runTask(pushPending(store, client, std::nullopt), 120s);
}

using SyncCrashPeerTest = testing::BackendPeerTest;

// A process killed in the middle of an upload loses no committed item and
// leaves none half-written; the next push completes the upload without
// putting any item twice on the backend.
TEST_F(SyncCrashPeerTest, AnUploadKilledMidwayLosesNothingAndTheNextPushFinishesIt) {
  AccountService accounts;
  const CloudUser user = orvane::testing::signUpOnPeer(accounts, "interrupted");
  // A file rather than an in-memory store, because two processes open it in turn and its contents
  // must outlive the child.
  const std::filesystem::path database = orvane::testing::testHome() / "sync_crash.db";
  {
    // The scope closes the parent's store before the child opens the same file.
    UserDataStore store = openUserDataStoreAt(database);
    std::vector<UserDataBatchEntry> entries;
    for (int i = 0; i < kItemCount; ++i) {
      // Each index gives its own sid and title, from "s0" and "spot 0" to "s499" and "spot 499";
      // the count of distinct titles at the end relies on this.
      entries.push_back({.json = json{{"title", "spot " + std::to_string(i)}, {"lat", 45.0}, {"lng", 7.0}}.dump(),
                         .sid = "s" + std::to_string(i)});
    }
    writeUserDataItems(store, entries, kMarker);
  }

  // The child reads these keys with at(), which throws on a missing one, so both sides must use
  // the same names.
  const json settings = {{"endpoint", peer().baseUrl()},   {"applicationId", peer().applicationId()},
                         {"restKey", peer().restKey()},    {"objectId", user.objectId},
                         {"username", user.username},      {"sessionToken", user.sessionToken},
                         {"database", database.string()}};
  orvane::testing::ChildTestProcess child;
  ASSERT_TRUE(child.start("SyncCrashChild.*", {{kChildSettings, settings.dump()}}));
  ASSERT_TRUE(child.waitForReport("pushed", 20, 120s)) << "the uploader reported too few items";
  // A child that had already finished would leave no interrupted upload to examine.
  ASSERT_TRUE(child.running()) << child.errorOutput();
  EXPECT_TRUE(child.killHard());
  // This is a lower bound: the child may have recorded further items whose report it never got to
  // print. With 100 reported, finding 150 uploaded rows is fine, but 99 is a failure.
  const long long pushed = child.lastReported();

  UserDataStore store = openUserDataStoreAt(database);
  // The limit of 1000 is above the 500 written, so surplus rows would show up in the count too.
  const auto afterKill = queryUserDataItems(store, kMarker, 1000, std::nullopt);
  ASSERT_EQ(afterKill.size(), static_cast<std::size_t>(kItemCount)) << "no item is lost";
  long long clean = 0;
  for (const UserDataItem& item : afterKill) {
    // The title is held both in the JSON and in a field of its own; a half-written row could show
    // up as a difference between them.
    EXPECT_EQ(json::parse(item.data).at("title").get<std::string>(), item.title.value_or("")) << item.sid;
    if (item.dirty) continue;
    ++clean;
    EXPECT_TRUE(item.serverObjectId) << "an item marked uploaded knows its object: " << item.sid;
    EXPECT_EQ(item.serverTimestamp, item.localUpdatedAt) << item.sid;
  }
  EXPECT_GE(clean, pushed) << "every item reported as uploaded stays uploaded";
  EXPECT_LT(clean, kItemCount) << "the upload was killed before its end";

  // Continues on the store the child left behind, so only rows still pending are sent.
  UserDataSyncClient client(platform::HttpClient{}, user, UserDataSyncRun{});
  runTask(pushPending(store, client, std::nullopt), 120s);
  EXPECT_TRUE(readPendingItems(store, std::nullopt).empty());

  EXPECT_EQ(runTask(client.countRemoteUserData(kMarker, std::nullopt)), kItemCount)
      << "an item whose upload was answered but not recorded is not stored twice";
  // The backend's count alone could hide one item stored twice and another missing, which also
  // makes 500. Pulling into an empty store and counting distinct titles tells the two apart.
  UserDataStore other = openUserDataStoreAt(kInMemoryUserDataPath);
  runTask(pullKind(other, client, kMarker, std::nullopt, true, std::nullopt, std::nullopt, false), 60s);
  std::set<std::string> titles;
  for (const UserDataItem& item : queryUserDataItems(other, kMarker, 1000, std::nullopt)) titles.insert(item.title.value_or(""));
  EXPECT_EQ(titles.size(), static_cast<std::size_t>(kItemCount));
}

}  // namespace
}  // namespace orvane::user_data
