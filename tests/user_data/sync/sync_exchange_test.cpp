#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>
#include <nlohmann/json.hpp>

#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/deep_json.h"
#include "support/in_memory_secure_store.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"
#include "user_data/account/account_service.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/markers/core/marker_record_fields.h"
#include "user_data/markers/marker_picture_scan.h"
#include "user_data/plans/core/plan_document.h"
#include "user_data/plans/core/plan_summary.h"
#include "user_data/plans/plan_records.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/server_item_writes.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/kind_sync_state.h"
#include "user_data/sync/sync_cancelled.h"
#include "user_data/sync/sync_exchange.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using testing::LocalHttpServer;
using testing::RecordedRequest;
using testing::runTask;

// The query parameter of a recorded request, decoded.
std::string parameter(const RecordedRequest& request, const char* name) {
  const QUrlQuery query(QString::fromStdString(request.query));
  return query.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded).toStdString();
}

json objectOf(const std::string& sid, std::int64_t timestamp, std::int64_t syncedAt = 1000, int type = 3) {
  return {{"objectId", "o-" + sid}, {"sid", sid},          {"type", type},
          {"timestamp", timestamp}, {"syncedAt", syncedAt}, {"data", json{{"t", sid}, {"os", 1}, {"oe", 2}}.dump()}};
}

LocalHttpServer::Response jsonReply(const json& body, int status = 200) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = body.dump()};
}

class SyncExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
    prefs.setString(common::kBackendApplicationIdKey, "app");
    prefs.setString(common::kBackendRestKeyKey, "rest");
  }

  UserDataSyncClient clientWith(UserDataSyncRun run = {}, UserDataSyncClient::FailureListener onFailure = {}) {
    return UserDataSyncClient(platform::HttpClient{}, user, std::move(run), std::move(onFailure));
  }

  LocalHttpServer server;
  CloudUser user{.objectId = "u1", .username = "ann", .sessionToken = "r:token"};
  UserDataStore store = openUserDataStoreAt(kInMemoryUserDataPath);
};

TEST_F(SyncExchangeTest, GetsAreRetriedOnServerErrorsOnly) {
  int calls = 0;
  server.route("GET", "/parse/classes/UserData", [&](const RecordedRequest& request) {
    ++calls;
    EXPECT_EQ(request.header("X-Parse-Session-Token"), "r:token");
    EXPECT_EQ(request.header("X-Parse-Application-Id"), "app");
    return calls < 3 ? jsonReply({{"error", "busy"}}, 503) : jsonReply({{"results", json::array()}});
  });
  auto client = clientWith();
  EXPECT_TRUE(runTask(client.fetchRemoteUserDataBySids(OrvaneUserDataKind::plan, {"a"}, true)).empty());
  EXPECT_EQ(calls, 3);

  calls = 0;
  server.route("GET", "/parse/classes/UserData", [&](const RecordedRequest&) {
    ++calls;
    return jsonReply({{"code", 102}, {"error", "bad query"}}, 400);
  });
  const auto refused = testing::failureOf<CloudRequestException>(client.fetchRemoteUserDataBySids(OrvaneUserDataKind::plan, {"a"}, true));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code(), 400);
  EXPECT_EQ(calls, 1) << "a client error is not retried";
}

TEST_F(SyncExchangeTest, ARunThatIsNoLongerCurrentStopsBeforeTheNextRequest) {
  bool current = true;
  server.route("GET", "/parse/classes/UserData", [&](const RecordedRequest&) {
    current = false;
    return jsonReply({{"results", json::array({objectOf("a", 5)})}});
  });
  auto client = clientWith({.isCurrent = [&] { return current; }});
  EXPECT_TRUE(testing::failureOf<SyncCancelled>(
      pullKind(store, client, OrvaneUserDataKind::track, std::nullopt, false, std::nullopt, std::nullopt, false)));
  EXPECT_EQ(server.requestCount("/parse/classes/UserData"), 1u);
  EXPECT_FALSE(readStoredItem(store, OrvaneUserDataKind::track, "a")) << "the answer after the cancel is not applied";
}

TEST_F(SyncExchangeTest, AFullPageIsFollowedByAnotherRequest) {
  std::vector<std::string> skips;
  server.route("GET", "/parse/classes/UserData", [&](const RecordedRequest& request) {
    skips.push_back(parameter(request, "skip"));
    EXPECT_EQ(parameter(request, "limit"), "10");
    EXPECT_EQ(parameter(request, "order"), "timestamp,updatedAt,objectId");
    json page = json::array();
    if (skips.size() == 1) {
      for (int i = 0; i < 10; ++i) page.push_back(objectOf("t" + std::to_string(i), 100 + i));
    }
    return jsonReply({{"results", page}});
  });
  auto client = clientWith();
  EXPECT_EQ(runTask(pullKind(store, client, OrvaneUserDataKind::track, std::nullopt, false, std::nullopt,
                             std::nullopt, false)),
            10);
  EXPECT_EQ(skips, (std::vector<std::string>{"0", "10"}));
  EXPECT_EQ(loadKindSyncState(store, OrvaneUserDataKind::track, "u1").lastServerTimestamp, 109);
}

TEST_F(SyncExchangeTest, AnInBatchOfAThousandObjectsFallsBackToPaging) {
  // The listing shows one changed id; its "$in" batch answers 1000 objects.
  std::vector<std::string> kinds;
  server.route("GET", "/parse/classes/UserData", [&](const RecordedRequest& request) {
    const std::string where = parameter(request, "where");
    if (parameter(request, "keys") == "sid,timestamp,syncedAt") {
      kinds.push_back("listing");
      return jsonReply({{"results", json::array({objectOf("a", 5)})}});
    }
    if (where.find("$in") != std::string::npos) {
      kinds.push_back("batch");
      json many = json::array();
      for (int i = 0; i < 1000; ++i) many.push_back(objectOf("a", 5));
      return jsonReply({{"results", many}});
    }
    kinds.push_back("page");
    return jsonReply({{"results", json::array({objectOf("a", 5)})}});
  });
  auto client = clientWith();
  EXPECT_EQ(runTask(pullKind(store, client, OrvaneUserDataKind::plan, 1, true, 3, std::nullopt, false)), 1);
  EXPECT_EQ(kinds, (std::vector<std::string>{"listing", "batch", "page"}));
  EXPECT_EQ(loadKindSyncState(store, OrvaneUserDataKind::plan, "u1").lastRemoteRevision, 3);
}

TEST_F(SyncExchangeTest, ReplaceFromCloudOverwritesLocalEditsWithoutComparingIds) {
  std::vector<std::string> keys;
  server.route("GET", "/parse/classes/UserData", [&](const RecordedRequest& request) {
    keys.push_back(parameter(request, "keys"));
    return jsonReply({{"results", json::array({objectOf("a", 5)})}});
  });
  writeUserDataItem(store, R"({"t": "mine"})", OrvaneUserDataKind::track, "a", syncNowMs());
  writeUserDataItem(store, R"({"t": "only here"})", OrvaneUserDataKind::track, "b", syncNowMs());
  auto client = clientWith();
  EXPECT_EQ(runTask(pullKind(store, client, OrvaneUserDataKind::track, 1, true, std::nullopt, std::nullopt, true)), 1);
  EXPECT_EQ(keys, (std::vector<std::string>{""})) << "one page, no id listing";
  const auto replaced = readStoredItem(store, OrvaneUserDataKind::track, "a");
  EXPECT_EQ(replaced->data, objectOf("a", 5)["data"].get<std::string>());
  EXPECT_FALSE(replaced->dirty);
  EXPECT_TRUE(readStoredItem(store, OrvaneUserDataKind::track, "b")) << "an item never uploaded is not pruned";
}

TEST_F(SyncExchangeTest, ASyncedAtFarAheadDoesNotAdvanceTheFeedTime) {
  server.route("GET", "/parse/classes/UserDataTombstone", jsonReply({{"results", json::array()}}));
  server.route("GET", "/parse/classes/UserData",
               jsonReply({{"results", json::array({objectOf("a", 5, syncNowMs() + 2 * 3'600'000)})}}));
  auto client = clientWith();
  runTask(pullKind(store, client, OrvaneUserDataKind::track, 1, false, std::nullopt, 100, false));
  const auto state = loadKindSyncState(store, OrvaneUserDataKind::track, "u1");
  EXPECT_EQ(state.lastServerTimestamp, 5);
  EXPECT_EQ(state.lastFeedSyncedAt, 0);
  EXPECT_TRUE(readStoredItem(store, OrvaneUserDataKind::track, "a"));
}

// Tombstoned ids are checked against the live objects before a removal: by
// "$in" batches for a few, by one listing when that needs fewer requests.
TEST_F(SyncExchangeTest, TombstonesAreVerifiedByBatchesOrByOneListing) {
  const auto kind = OrvaneUserDataKind::plan;
  const auto seed = [&](int count) {
    for (int i = 0; i < count; ++i) {
      applyServerItem(store, "u1", true, objectOf("p" + std::to_string(i), 10, 1000, 0));
    }
  };
  const auto tombstonesFor = [](int count) {
    json rows = json::array();
    for (int i = 0; i < count; ++i) rows.push_back({{"sid", "p" + std::to_string(i)}, {"syncedAt", 2000 + i}});
    return rows;
  };
  std::vector<std::string> asked;
  server.route("GET", "/parse/classes/UserData", [&](const RecordedRequest& request) {
    asked.push_back(parameter(request, "keys"));
    // p5 was created again after its deletion.
    return jsonReply({{"results", json::array({objectOf("p5", 20, 3000, 0)})}});
  });
  std::vector<SyncProgressUpdate> published;
  auto client = clientWith({.publish = [&](const SyncProgressUpdate& update) { published.push_back(update); },
                            .currentTotal = [] { return std::optional<std::int64_t>(42); }});

  seed(3);
  server.route("GET", "/parse/classes/UserDataTombstone", jsonReply({{"results", tombstonesFor(3)}}));
  EXPECT_EQ(runTask(pullTombstones(store, client, kind, 1)), 2002);
  EXPECT_EQ(asked, (std::vector<std::string>{"sid,timestamp"}));
  EXPECT_EQ(readItemSids(store, kind), (std::set<std::string>{}));
  ASSERT_FALSE(published.empty());
  EXPECT_EQ(published.back().total, 42) << "the stage's total is put back";

  seed(60);
  asked.clear();
  server.route("GET", "/parse/classes/UserDataTombstone", jsonReply({{"results", tombstonesFor(60)}}));
  runTask(pullTombstones(store, client, kind, 1));
  EXPECT_EQ(asked, (std::vector<std::string>{"sid,timestamp,syncedAt"})) << "two batches cost more than one listing";
  EXPECT_EQ(readItemSids(store, kind), (std::set<std::string>{"p5"}));
}

TEST_F(SyncExchangeTest, ARefusedWriteTellsTheAccountFirst) {
  server.route("POST", "/parse/classes/UserData", jsonReply({{"code", 209}, {"error", "Invalid session token"}}, 400));
  server.route("GET", "/parse/classes/UserData", jsonReply({{"results", json::array()}}));
  std::vector<std::pair<int, std::string>> told;
  auto client = clientWith({}, [&](int code, std::string token) -> QCoro::Task<> {
    told.emplace_back(code, std::move(token));
    co_return;
  });
  writeUserDataItem(store, R"({"title": "x"})", OrvaneUserDataKind::plan, "p", 1000);
  const auto refused = testing::failureOf<CloudRequestException>(pushPending(store, client, std::nullopt));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code(), 209);
  EXPECT_EQ(told, (std::vector<std::pair<int, std::string>>{{209, "r:token"}}));
  EXPECT_TRUE(readStoredItem(store, OrvaneUserDataKind::plan, "p")->dirty) << "the item waits for the next run";
}

// Several pending items go up in one batch: each is recorded by its own
// result; a save whose object vanished goes to a new object as a single save
// does; another refusal is told to the account and raised once the others
// are recorded, and its item waits.
TEST_F(SyncExchangeTest, ABatchRecordsEachItemByItsOwnResult) {
  std::map<std::string, std::string> sent;  // sid -> method and path in the batch
  server.route("POST", "/parse/batch", [&](const RecordedRequest& request) {
    json answers = json::array();
    const json batch = json::parse(request.body);
    for (const json& save : batch.at("requests")) {
      const std::string sid = save.at("body").at("sid");
      sent[sid] = save.at("method").get<std::string>() + " " + save.at("path").get<std::string>();
      if (sid == "a") answers.push_back({{"success", {{"objectId", "oa"}, {"createdAt", "2026-01-01T00:00:00Z"}}}});
      if (sid == "b") answers.push_back({{"error", {{"code", 101}, {"error", "Object not found."}}}});
      if (sid == "c") answers.push_back({{"success", {{"updatedAt", "2026-01-01T00:00:00Z"}}}});
      if (sid == "d") answers.push_back({{"error", {{"code", 137}, {"error", "A duplicate value."}}}});
    }
    return jsonReply(answers);
  });
  server.route("GET", "/parse/classes/UserData", jsonReply({{"results", json::array()}}));
  server.route("GET", "/parse/classes/UserDataTombstone", jsonReply({{"results", json::array()}}));
  server.route("POST", "/parse/classes/UserData", jsonReply({{"objectId", "ob2"}}, 201));
  std::vector<int> told;
  auto client = clientWith({}, [&](int code, std::string) -> QCoro::Task<> {
    told.push_back(code);
    co_return;
  });
  const auto marker = OrvaneUserDataKind::marker;
  for (const char* sid : {"b", "c"}) {
    const json record = {
        {"type", 1}, {"sid", sid}, {"data", "{}"}, {"timestamp", 100}, {"objectId", std::string("o") + sid}};
    applyServerItem(store, "u1", false, record);
    writeUserDataItem(store, R"({"title": "edited"})", marker, sid, 1000);
  }
  writeUserDataItem(store, R"({"title": "new"})", marker, "a", 1000);
  writeUserDataItem(store, R"({"title": "new"})", marker, "d", 1000);

  const auto refused = testing::failureOf<CloudRequestException>(pushPending(store, client, std::nullopt));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code(), 137);
  EXPECT_EQ(told, (std::vector<int>{137}));
  EXPECT_EQ(sent, (std::map<std::string, std::string>{{"a", "POST /parse/classes/UserData"},
                                                      {"b", "PUT /parse/classes/UserData/ob"},
                                                      {"c", "PUT /parse/classes/UserData/oc"},
                                                      {"d", "POST /parse/classes/UserData"}}));
  const std::map<std::string, std::string> objects = {{"a", "oa"}, {"b", "ob2"}, {"c", "oc"}};
  for (const auto& [sid, objectId] : objects) {
    const UserDataItem item = *readStoredItem(store, marker, sid);
    EXPECT_FALSE(item.dirty) << sid;
    EXPECT_EQ(item.serverObjectId, objectId) << sid;
  }
  EXPECT_TRUE(readStoredItem(store, marker, "d")->dirty);
  EXPECT_EQ(server.requestCount("/parse/batch"), 1u);
}

TEST_F(SyncExchangeTest, AnInvalidSessionEndsTheAccountsSessionOnlyForItsOwnToken) {
  testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  runTask(account.adoptCloudUser(user));
  const auto listener = dropRefusedSession(account);
  runTask(listener(209, "r:older token"));
  runTask(listener(101, "r:token"));
  EXPECT_TRUE(account.currentUser());
  runTask(listener(209, "r:token"));
  EXPECT_FALSE(account.currentUser());
  EXPECT_EQ(account.sessionExpiredCount(), 1);
}

TEST_F(SyncExchangeTest, RepliesThatCannotBeReadNameTheirSource) {
  server.route("GET", "/parse/classes/UserData", LocalHttpServer::Response{.body = "<html>maintenance</html>"});
  auto client = clientWith();
  const auto failure = testing::failureOf<SyncReplyError>(
      pullKind(store, client, OrvaneUserDataKind::track, std::nullopt, false, std::nullopt, std::nullopt, false));
  ASSERT_TRUE(failure);
  EXPECT_NE(std::string(failure->what()).find("UserData page"), std::string::npos) << failure->what();

  server.route("POST", "/parse/functions/orvaneUserDataSyncState", LocalHttpServer::Response{.body = "[1, 2"});
  EXPECT_FALSE(runTask(client.fetchRemoteSyncState())) << "an unreadable state only costs the shortcut";
}

// Items synced from another device are read again wherever they are listed
// or opened. A "data" text nested 100,000 levels deep passes the sync as a
// string and once overflowed the stack of each of those readers.
TEST_F(SyncExchangeTest, DownloadedItemsNestedTooDeepAreListedAsUnreadable) {
  const std::string deep = R"({"title":"Deep","pictures":["a.jpg"],"ephemeris":)" + testing::deeplyNestedJson() + "}";
  const auto pull = [&](OrvaneUserDataKind kind, const std::string& sid) {
    json object = objectOf(sid, 5, 1000, static_cast<int>(kindCode(kind)));
    object["data"] = deep;
    server.route("GET", "/parse/classes/UserData", jsonReply({{"results", json::array({object})}}));
    auto client = clientWith();
    EXPECT_EQ(runTask(pullKind(store, client, kind, std::nullopt, false, std::nullopt, std::nullopt, false)), 1);
    const std::optional<UserDataItem> item = readStoredItem(store, kind, sid);
    EXPECT_TRUE(item && item->data == deep) << "kept as it came";
    return item.value_or(UserDataItem{});
  };
  const UserDataItem plan = pull(OrvaneUserDataKind::plan, "deep-plan");
  const UserDataItem marker = pull(OrvaneUserDataKind::marker, "deep-marker");

  const std::vector<PlanSummary> plans = planSummaries(queryUserDataItems(store, OrvaneUserDataKind::plan, 10, ""));
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_EQ(plans[0].title, kUntitledPlanTitle);
  EXPECT_EQ(readPlanDocumentText(plan.data).problems, (std::vector<std::string>{"plan: not JSON text"}));
  EXPECT_EQ(planParentSid(plan), "");
  EXPECT_TRUE(markerNeedsPhotoMigration(marker.data, testing::testHome()));
  EXPECT_THROW(parseMarkerDataObject(marker.data), json::parse_error);
}

}  // namespace
}  // namespace orvane::user_data
