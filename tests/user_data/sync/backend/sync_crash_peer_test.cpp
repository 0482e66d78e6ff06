#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "platform/core/http_client.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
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
constexpr int kItemCount = 150;
constexpr const char* kChildSettings = "ORVANE_SYNC_CRASH_SETTINGS";

// The uploader that the crash test kills: run by the test below in a process
// of its own with the store, the backend and the user it names, it pushes the
// pending items and reports each one the store marked as uploaded. Skipped in
// a normal run.
TEST(SyncCrashChild, PushesUntilKilled) {
  const char* text = std::getenv(kChildSettings);
  if (text == nullptr) GTEST_SKIP() << "runs only as the crash test's child";
  const json settings = json::parse(text);
  auto& prefs = platform::Preferences::instance();
  prefs.setString(common::kBackendEndpointKey, settings.at("endpoint"));
  prefs.setString(common::kBackendApplicationIdKey, settings.at("applicationId"));
  prefs.setString(common::kBackendRestKeyKey, settings.at("restKey"));
  const CloudUser user{.objectId = settings.at("objectId"),
                       .username = settings.at("username"),
                       .sessionToken = settings.at("sessionToken")};
  UserDataStore store = openUserDataStoreAt(settings.at("database").get<std::string>());
  UserDataSyncRun run;
  run.publish = [](const SyncProgressUpdate& update) {
    if (!update.done) return;
    std::printf("pushed %lld\n", static_cast<long long>(*update.done));
    std::fflush(stdout);
  };
  UserDataSyncClient client(platform::HttpClient{}, user, std::move(run));
  runTask(pushPending(store, client, std::nullopt), 120s);
}

class SyncCrashPeerTest : public testing::BackendPeerTest {
 protected:
  CloudUser signUp(const std::string& username) {
    const json reply = runTask(accounts.backendRequest("POST", "/users",
                                                       json{{"username", username}, {"password", "pass " + username}}));
    return CloudUser{.objectId = reply.at("objectId"), .username = username, .sessionToken = reply.at("sessionToken")};
  }

  AccountService accounts;
};

// A process killed in the middle of an upload loses no committed item and
// leaves none half-written; the next push completes the upload without
// putting any item twice on the backend.
TEST_F(SyncCrashPeerTest, AnUploadKilledMidwayLosesNothingAndTheNextPushFinishesIt) {
  const CloudUser user = signUp("interrupted");
  const std::filesystem::path database = orvane::testing::testHome() / "sync_crash.db";
  {
    UserDataStore store = openUserDataStoreAt(database);
    std::vector<UserDataBatchEntry> entries;
    for (int i = 0; i < kItemCount; ++i) {
      entries.push_back({.json = json{{"title", "spot " + std::to_string(i)}, {"lat", 45.0}, {"lng", 7.0}}.dump(),
                         .sid = "s" + std::to_string(i)});
    }
    writeUserDataItems(store, entries, kMarker);
  }

  const json settings = {{"endpoint", peer().baseUrl()},   {"applicationId", peer().applicationId()},
                         {"restKey", peer().restKey()},    {"objectId", user.objectId},
                         {"username", user.username},      {"sessionToken", user.sessionToken},
                         {"database", database.string()}};
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kChildSettings, QString::fromStdString(settings.dump()));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SyncCrashChild.*"});
  ASSERT_TRUE(child.waitForStarted(10000));

  long long pushed = 0;
  std::string pending;
  const bool enough = orvane::testing::runLoopUntil(
      [&] {
        pending += child.readAllStandardOutput().toStdString();
        std::size_t newline;
        while ((newline = pending.find('\n')) != std::string::npos) {
          std::sscanf(pending.substr(0, newline).c_str(), "pushed %lld", &pushed);
          pending.erase(0, newline + 1);
        }
        return pushed >= 20 || child.state() == QProcess::NotRunning;
      },
      120s);
  ASSERT_TRUE(enough) << "the uploader reported too few items";
  ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardError().toStdString();
  ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
  ASSERT_TRUE(child.waitForFinished(10000));

  UserDataStore store = openUserDataStoreAt(database);
  const auto afterKill = queryUserDataItems(store, kMarker, 1000, std::nullopt);
  ASSERT_EQ(afterKill.size(), static_cast<std::size_t>(kItemCount)) << "no item is lost";
  long long clean = 0;
  for (const UserDataItem& item : afterKill) {
    EXPECT_EQ(json::parse(item.data).at("title").get<std::string>(), item.title.value_or("")) << item.sid;
    if (item.dirty) continue;
    ++clean;
    EXPECT_TRUE(item.serverObjectId) << "an item marked uploaded knows its object: " << item.sid;
    EXPECT_EQ(item.serverTimestamp, item.localUpdatedAt) << item.sid;
  }
  EXPECT_GE(clean, pushed) << "every item reported as uploaded stays uploaded";
  EXPECT_LT(clean, kItemCount) << "the upload was killed before its end";

  UserDataSyncClient client(platform::HttpClient{}, user, UserDataSyncRun{});
  runTask(pushPending(store, client, std::nullopt), 120s);
  EXPECT_TRUE(readPendingItems(store, std::nullopt).empty());

  EXPECT_EQ(runTask(client.countRemoteItems(kMarker, std::nullopt)), kItemCount)
      << "an item whose upload was answered but not recorded is not stored twice";
  UserDataStore other = openUserDataStoreAt(kInMemoryUserDataPath);
  runTask(pullKind(other, client, kMarker, std::nullopt, true, std::nullopt, std::nullopt, false), 60s);
  std::set<std::string> titles;
  for (const UserDataItem& item : queryUserDataItems(other, kMarker, 1000, std::nullopt)) titles.insert(item.title.value_or(""));
  EXPECT_EQ(titles.size(), static_cast<std::size_t>(kItemCount));
}

}  // namespace
}  // namespace orvane::user_data
