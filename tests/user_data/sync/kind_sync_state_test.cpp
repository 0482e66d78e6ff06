#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "user_data/account/cloud_request_exception.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/sync/kind_sync_state.h"
#include "user_data/sync/sync_reply_decoding.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;

constexpr std::int64_t kNow = 1'750'000'000'000;
constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kDay = 24 * kHour;

TEST(KindSyncStateTest, IncrementalStartNeedsAFreshFeedTimeWithinTheBackendsFeed) {
  struct Case {
    const char* name;
    std::optional<std::int64_t> feedStart;
    std::int64_t feed;
    std::optional<std::int64_t> since;
  };
  const Case cases[] = {
      {"five minutes of overlap", kNow - 30 * kDay, kNow - kHour, kNow - kHour - 300000},
      {"no feed start", std::nullopt, kNow - kHour, std::nullopt},
      {"never pulled", kNow - kDay, 0, std::nullopt},
      {"older than the feed start", kNow - kDay, kNow - 2 * kDay, std::nullopt},
      {"more than 60 days old", kNow - 90 * kDay, kNow - 61 * kDay, std::nullopt},
      {"just 60 days old", kNow - 90 * kDay, kNow - 60 * kDay, kNow - 60 * kDay - 300000},
      {"an hour ahead", kNow - kDay, kNow + kHour, kNow + kHour - 300000},
      {"more than an hour ahead", kNow - kDay, kNow + kHour + 1, std::nullopt},
  };
  for (const auto& c : cases) {
    const RemoteSyncState remote{.kinds = {}, .changeFeedSince = c.feedStart};
    EXPECT_EQ(incrementalSince(remote, {.lastFeedSyncedAt = c.feed}, kNow), c.since) << c.name;
  }
}

TEST(KindSyncStateTest, FeedCheck) {
  const RemoteSyncState withFeed{.kinds = {}, .changeFeedSince = 1};
  EXPECT_FALSE(needsFeedCheck(std::nullopt, {}, kNow));
  EXPECT_FALSE(needsFeedCheck(RemoteSyncState{}, {}, kNow));
  EXPECT_TRUE(needsFeedCheck(withFeed, {}, kNow));
  EXPECT_FALSE(needsFeedCheck(withFeed, {.lastFeedSyncedAt = kNow - kDay}, kNow));
  EXPECT_TRUE(needsFeedCheck(withFeed, {.lastFeedSyncedAt = kNow + 2 * kHour}, kNow));
}

TEST(KindSyncStateTest, SavedStateOnlyGrowsUnlessTheFeedIsOverwritten) {
  UserDataStore store = openUserDataStoreAt(kInMemoryUserDataPath);
  const auto kind = OrvaneUserDataKind::marker;
  EXPECT_EQ(loadKindSyncState(store, kind, "u"), UserDataKindSyncState{});

  saveKindSyncState(store, kind, 500, "u", 7, true, 9000, true);
  auto state = loadKindSyncState(store, kind, "u");
  EXPECT_EQ(state.lastServerTimestamp, 500);
  EXPECT_EQ(state.lastRemoteRevision, 7);
  EXPECT_EQ(state.lastFeedSyncedAt, 9000);
  EXPECT_GT(state.lastFullSyncMs, 0);
  const std::int64_t fullSync = state.lastFullSyncMs;

  saveKindSyncState(store, kind, 400, "u", 3, false, 8000, false);
  state = loadKindSyncState(store, kind, "u");
  EXPECT_EQ(state.lastServerTimestamp, 500);
  EXPECT_EQ(state.lastRemoteRevision, 7);
  EXPECT_EQ(state.lastFeedSyncedAt, 9000);
  EXPECT_EQ(state.lastFullSyncMs, fullSync) << "only a full pull stamps it";

  saveKindSyncState(store, kind, 0, "u", std::nullopt, true, 100, true);
  EXPECT_EQ(loadKindSyncState(store, kind, "u").lastFeedSyncedAt, 100) << "a full pull may move the feed back";
  saveKindSyncState(store, kind, 0, "u", std::nullopt, true, std::nullopt, true);
  EXPECT_EQ(loadKindSyncState(store, kind, "u").lastFeedSyncedAt, 100) << "overwriting needs a feed time";

  EXPECT_EQ(loadKindSyncState(store, kind, "other user"), UserDataKindSyncState{});
  EXPECT_EQ(loadKindSyncState(store, OrvaneUserDataKind::plan, "u"), UserDataKindSyncState{});
}

TEST(SyncReplyDecodingTest, RemoteSyncState) {
  const auto state = readRemoteSyncState(json::parse(R"({"result": {
      "states": [{"type": 1, "revision": 12, "latestTimestamp": 5}, {"type": 0}, {"type": 99, "revision": 1},
                 "junk", {"type": "3", "revision": "4"}],
      "changeFeed": {"since": 1000}}})"));
  ASSERT_TRUE(state);
  EXPECT_EQ(state->kinds.size(), 3u);
  EXPECT_EQ(state->kinds.at(OrvaneUserDataKind::marker).revision, 12);
  EXPECT_EQ(state->kinds.at(OrvaneUserDataKind::plan).revision, 0);
  EXPECT_EQ(state->kinds.at(OrvaneUserDataKind::track).revision, 4);
  EXPECT_EQ(state->changeFeedSince, 1000);

  for (const char* text : {R"({"result": {"states": [], "changeFeed": {"since": 0}}})",
                           R"({"result": {"states": [], "changeFeed": {"since": "5"}}})",
                           R"({"result": {"states": [], "changeFeed": []}})"}) {
    const auto withoutFeed = readRemoteSyncState(json::parse(text));
    ASSERT_TRUE(withoutFeed) << text;
    EXPECT_FALSE(withoutFeed->changeFeedSince) << text;
  }
  for (const char* text : {R"({})", R"({"result": []})", R"({"result": {"states": {}}})", R"([1])"}) {
    EXPECT_FALSE(readRemoteSyncState(json::parse(text))) << text;
  }
}

TEST(SyncReplyDecodingTest, NumbersTextsAndIndex) {
  const json object = {{"a", 12}, {"b", 12.9}, {"c", " 34 "}, {"d", "1.5e3"}, {"e", true}, {"f", "x"}, {"g", 1e300}};
  const std::pair<const char*, std::int64_t> numbers[] = {{"a", 12}, {"b", 12}, {"c", 34}, {"d", 1500},
                                                          {"e", 0},  {"f", 0},  {"g", 0}, {"missing", 0}};
  for (const auto& [key, value] : numbers) EXPECT_EQ(remoteNumber(object, key), value) << key;
  EXPECT_EQ(remoteText(json{{"sid", 5}}, "sid"), "");

  std::map<std::string, RemoteUserDataEntry> index;
  const json page = json::parse(R"([
      {"objectId": "o1", "sid": "a", "timestamp": 10, "syncedAt": 100},
      {"objectId": "o2", "sid": "a", "timestamp": 5, "syncedAt": 300},
      {"objectId": "o3", "sid": "", "timestamp": 50},
      {"objectId": "o4", "sid": "b", "timestamp": "7", "syncedAt": 99999999999999}])");
  EXPECT_EQ(addToRemoteIndex(index, page, kNow), 300) << "a syncedAt far ahead is not trusted";
  EXPECT_EQ(index.size(), 2u);
  EXPECT_EQ(index.at("a"), (RemoteUserDataEntry{.serverObjectId = "o1", .serverTimestamp = 10}));
  EXPECT_EQ(index.at("b").serverTimestamp, 7);
}

TEST(SyncReplyDecodingTest, BatchDeleteAnswers) {
  EXPECT_NO_THROW(checkBatchDeleteAnswer(json::parse(R"([{"success": {}}, {"error": {"code": 101, "error": "x"}}])"), 2));
  struct Case {
    const char* answer;
    std::size_t count;
    std::string messageStart;
    std::optional<int> code;
  };
  const Case cases[] = {
      {R"([{"success": {}}, {"error": {"code": 119, "error": "no"}}])", 2, R"({"code":119)", 119},
      {R"([{"success": {}}, 3])", 2, "Unexpected batch delete item: 3", std::nullopt},
      {R"([{"success": {}}])", 2, "Unexpected batch delete response: [", std::nullopt},
      {R"({"results": []})", 1, "Unexpected batch delete response: {", std::nullopt},
  };
  for (const auto& c : cases) {
    try {
      checkBatchDeleteAnswer(json::parse(c.answer), c.count);
      ADD_FAILURE() << c.answer;
    } catch (const CloudRequestException& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(c.messageStart)) << error.what();
      EXPECT_EQ(error.code(), c.code) << c.answer;
    }
  }
}

TEST(SyncReplyDecodingTest, RepliesThatAreNoJson) {
  EXPECT_THROW(decodeSyncReply("<html>", "UserData page"), SyncReplyError);
  EXPECT_THROW(decodeSyncReply(std::string(500, '['), "UserData page"), SyncReplyError);
  try {
    replyResults(json::parse(R"({"results": 5})"), "UserData page");
    ADD_FAILURE();
  } catch (const SyncReplyError& error) {
    EXPECT_NE(std::string(error.what()).find("UserData page"), std::string::npos) << "names the source";
  }
  EXPECT_TRUE(replyResults(json::object(), "x").empty());
  EXPECT_EQ(replyErrorCode(R"({"code": "209"})"), 209);
  EXPECT_EQ(replyErrorCode("not json"), std::nullopt);
}

}  // namespace
}  // namespace orvane::user_data
