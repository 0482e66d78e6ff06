#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/sync_exchange.h"
#include "user_data/sync/user_data_sync_client.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using testing::LocalHttpServer;
using testing::RecordedRequest;
using testing::runTask;

std::string parameter(const RecordedRequest& request, const char* name) {
  const QUrlQuery query(QString::fromStdString(request.query));
  return query.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded).toStdString();
}

LocalHttpServer::Response jsonReply(const json& body, int status = 200) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = body.dump()};
}

json listed(const std::string& objectId, const std::string& sid, std::int64_t timestamp, std::int64_t syncedAt) {
  return {{"objectId", objectId}, {"sid", sid}, {"timestamp", timestamp}, {"syncedAt", syncedAt}};
}

UserDataItem remoteItem(OrvaneUserDataKind kind, std::string sid, std::string objectId, std::int64_t serverTimestamp) {
  return UserDataItem{.kind = kind,
                      .sid = std::move(sid),
                      .data = "{}",
                      .serverObjectId = std::move(objectId),
                      .serverTimestamp = serverTimestamp,
                      .dirty = true};
}

class UserDataSyncClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
    prefs.setString(common::kBackendApplicationIdKey, "app");
    prefs.setString(common::kBackendRestKeyKey, "rest");
  }

  UserDataSyncClient client() { return UserDataSyncClient(platform::HttpClient{}, user, UserDataSyncRun{}); }

  LocalHttpServer server;
  CloudUser user{.objectId = "u1", .username = "ann", .sessionToken = "r:token"};
};

TEST_F(UserDataSyncClientTest, ListingPagesOnlyWhileAPageIsFull) {
  struct Case {
    int firstPage;
    std::size_t requests;
  };
  for (const Case& c : {Case{1000, 2}, Case{999, 1}}) {
    SCOPED_TRACE(c.firstPage);
    std::vector<RecordedRequest> seen;
    server.route("GET", "/parse/classes/UserData", [&](const RecordedRequest& request) {
      seen.push_back(request);
      json page = json::array();
      if (seen.size() == 1) {
        for (int i = 0; i < c.firstPage; ++i) {
          page.push_back(listed("o" + std::to_string(10000 + i), "s" + std::to_string(i), i, 100));
        }
      }
      return jsonReply({{"results", page}});
    });
    auto sync = client();
    const auto [index, largest] = runTask(sync.listRemoteUserData(OrvaneUserDataKind::plan));
    EXPECT_EQ(index.size(), static_cast<std::size_t>(c.firstPage));
    EXPECT_EQ(largest, 100);
    ASSERT_EQ(seen.size(), c.requests);
    EXPECT_EQ(parameter(seen[0], "keys"), "sid,timestamp,syncedAt");
    EXPECT_EQ(parameter(seen[0], "order"), "objectId");
    EXPECT_EQ(parameter(seen[0], "limit"), "1000");
    const json firstWhere = json::parse(parameter(seen[0], "where"));
    EXPECT_EQ(firstWhere, (json{{"user", {{"__type", "Pointer"}, {"className", "_User"}, {"objectId", "u1"}}},
                                {"type", 0}}));
    if (c.requests == 2) {
      const json where = json::parse(parameter(seen[1], "where"));
      EXPECT_EQ(where["objectId"], (json{{"$gt", "o10999"}})) << "the next page starts after the last id";
    }
  }
}

TEST_F(UserDataSyncClientTest, ListingKeepsTheNewestRecordPerSidAndIgnoresFutureStamps) {
  const std::int64_t twoHoursAhead = syncNowMs() + 7'200'000;
  server.route("GET", "/parse/classes/UserData", jsonReply({{"results", json::array({
                                                               listed("o1", "a", 5, 300),
                                                               listed("o2", "a", 7, 200),
                                                               listed("o3", "b", 4, twoHoursAhead),
                                                               listed("o4", "b", 4, 100),
                                                               listed("o5", "", 9, 250),
                                                           })}}));
  auto sync = client();
  const auto [index, largest] = runTask(sync.listRemoteUserData(OrvaneUserDataKind::marker));
  ASSERT_EQ(index.size(), 2u) << "a record without a sid is no entry";
  EXPECT_EQ(index.at("a").serverObjectId, "o2");
  EXPECT_EQ(index.at("a").serverTimestamp, 7);
  EXPECT_EQ(index.at("b").serverObjectId, "o4") << "an equal timestamp takes the later record";
  EXPECT_EQ(largest, 300) << "a stamp two hours ahead is not trusted";
}

TEST_F(UserDataSyncClientTest, ACountThatCannotBeHadIsNone) {
  server.route("GET", "/parse/classes/UserData", [](const RecordedRequest& request) {
    const json where = json::parse(parameter(request, "where"));
    EXPECT_EQ(where["syncedAt"], (json{{"$gte", 42}}));
    EXPECT_EQ(parameter(request, "limit"), "0");
    EXPECT_EQ(parameter(request, "count"), "1");
    return jsonReply({{"results", json::array()}, {"count", 17}});
  });
  auto sync = client();
  EXPECT_EQ(runTask(sync.countRemoteUserData(OrvaneUserDataKind::track, 42)), 17);

  server.route("GET", "/parse/classes/UserData", jsonReply({{"code", 102}, {"error", "bad"}}, 400));
  EXPECT_EQ(runTask(sync.countRemoteUserData(OrvaneUserDataKind::track, std::nullopt)), std::nullopt);

  platform::Preferences::instance().setString(
      common::kBackendEndpointKey, "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/parse");
  EXPECT_EQ(runTask(sync.countRemoteUserData(OrvaneUserDataKind::track, std::nullopt), std::chrono::seconds(30)),
            std::nullopt)
      << "offline";
}

TEST_F(UserDataSyncClientTest, DeletionsTakeARecordAlreadyGoneAsDeleted) {
  server.route("DELETE", "/parse/classes/UserData/o%2F1", jsonReply({{"code", 101}, {"error", "not found"}}, 404));
  auto sync = client();
  runTask(sync.deleteRemoteUserData({remoteItem(OrvaneUserDataKind::plan, "a", "o/1", 3)}));
  EXPECT_EQ(server.requestCount("/parse/classes/UserData/o%2F1"), 1u);

  struct Case {
    const char* name;
    json secondAnswer;
    std::optional<int> failureCode;
  };
  const Case cases[] = {
      {"gone", {{"error", {{"code", 101}, {"error", "not found"}}}}, std::nullopt},
      {"refused", {{"error", {{"code", 119}, {"error", "forbidden"}}}}, 119},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json body;
    server.route("POST", "/parse/batch", [&](const RecordedRequest& request) {
      body = json::parse(request.body);
      return jsonReply(json::array({{{"success", json::object()}}, c.secondAnswer}));
    });
    auto task = sync.deleteRemoteUserData(
        {remoteItem(OrvaneUserDataKind::plan, "a", "o1", 3), remoteItem(OrvaneUserDataKind::plan, "b", "o2", 4)});
    if (c.failureCode) {
      const auto failure = testing::failureOf<CloudRequestException>(std::move(task));
      ASSERT_TRUE(failure);
      EXPECT_EQ(failure->code(), c.failureCode);
    } else {
      runTask(std::move(task));
    }
    EXPECT_EQ(body, (json{{"requests",
                           {{{"method", "DELETE"}, {"path", "/parse/classes/UserData/o1"}},
                            {{"method", "DELETE"}, {"path", "/parse/classes/UserData/o2"}}}}}));
  }
}

TEST_F(UserDataSyncClientTest, OnlyPostPutAndDeleteAreWrites) {
  auto sync = client();
  EXPECT_TRUE(testing::failureOf<std::invalid_argument>(sync.sendUserDataWrite("PATCH", "/classes/UserData/o1")));
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(UserDataSyncClientTest, BeforeAPushTracksAreComparedTenAtATimeAndOnlyNewerOnesDownloaded) {
  std::vector<std::vector<std::string>> keyBatches;
  std::vector<std::string> fullSids;
  server.route("GET", "/parse/classes/UserData", [&](const RecordedRequest& request) {
    const json where = json::parse(parameter(request, "where"));
    const std::vector<std::string> sids = where["sid"]["$in"];
    json results = json::array();
    if (parameter(request, "keys") == "sid,timestamp") {
      keyBatches.push_back(sids);
      // Every track is at 5 remotely, except t3 at 50.
      for (const std::string& sid : sids) results.push_back({{"sid", sid}, {"timestamp", sid == "t3" ? 50 : 5}});
    } else {
      fullSids = sids;
      for (const std::string& sid : sids) {
        results.push_back({{"objectId", "o-" + sid}, {"sid", sid}, {"type", 3}, {"timestamp", 50},
                           {"syncedAt", 1000}, {"data", json{{"t", sid}}.dump()}});
      }
    }
    return jsonReply({{"results", results}});
  });
  std::vector<UserDataItem> items;
  for (int i = 0; i < 12; ++i) items.push_back(remoteItem(OrvaneUserDataKind::track, "t" + std::to_string(i), "o", 5));
  UserDataStore store = openUserDataStoreAt(kInMemoryUserDataPath);
  auto sync = client();
  const auto stamps = runTask(pullNewerRemoteUserData(store, sync, items)).stamps;
  ASSERT_EQ(keyBatches.size(), 2u);
  EXPECT_EQ(keyBatches[0].size(), 10u);
  EXPECT_EQ(keyBatches[1].size(), 2u);
  EXPECT_EQ(fullSids, std::vector<std::string>{"t3"});
  EXPECT_EQ(stamps.at("3:t3"), 50);
  EXPECT_EQ(stamps.at("3:t11"), 5);
  const auto merged = readStoredItem(store, OrvaneUserDataKind::track, "t3");
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->serverTimestamp, 50);
}

}  // namespace
}  // namespace orvane::user_data
