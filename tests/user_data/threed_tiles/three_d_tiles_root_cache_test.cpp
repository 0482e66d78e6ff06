// The memory cache of tileset root documents against a local upstream.
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "platform/core/http_error.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "user_data/threed_tiles/three_d_tiles_root_cache.h"

namespace orvane::user_data {
namespace {

using testing::LocalHttpServer;
using testing::runTask;
using Clock = ThreeDTilesRootCache::Clock;

// Drives the memory cache of root documents with a clock the test sets and a local upstream that
// counts requests. A fetch either reuses a kept document, joins a request that is under way or
// goes upstream. The answer's fromMemory flag and the upstream's count tell these apart. The
// fixture also counts calls of the usage hook, which come with successful upstream answers and not
// with hits.
constexpr const char* kTileset = R"({"asset":{"version":"1.0"},"root":{"children":[{"content":{"uri":"/v1/3dtiles/datasets/CgA/files/a.json?session=S"}}]}})";

// The default lifetime of 10800 s is long enough to be kept; tests pass another value when the
// document should not stay.
LocalHttpServer::Response tileset(const char* cacheControl = "public, max-age=10800") {
  return {.headers = {{"content-type", "application/json"}, {"cache-control", cacheControl}}, .body = kTileset};
}

// A cache on a clock the test moves.
struct RootCacheFixture : ::testing::Test {
  // A fixed start makes the expiry sums exact. The cache reads this member through its clock
  // function, so adding to it is all a test does to let time pass.
  Clock::time_point now = Clock::time_point(std::chrono::seconds(1'798'747'200));
  int uses = 0;
  ThreeDTilesRootCache cache{[this] { return now; }};
  LocalHttpServer upstream;

  RootCacheFixture() {
    cache.setUsageHook([this] { ++uses; });
  }
  // The key is part of the query, and the cache reads it from there.
  std::string rootUrl(const std::string& key) { return upstream.url("/v1/3dtiles/root.json?key=" + key); }
  RootDocumentAnswer fetch(const std::string& key, std::map<std::string, std::string> headers = {}) {
    return runTask(cache.fetchRootDocument(rootUrl(key), std::move(headers)));
  }
};

TEST_F(RootCacheFixture, KeepsAFreshTilesetUntilItsLifetimeEnds) {
  upstream.route("GET", "/v1/3dtiles/root.json", tileset());
  const RootDocumentAnswer first = fetch("K");
  EXPECT_FALSE(first.fromMemory);
  EXPECT_EQ(first.response.body, kTileset);
  EXPECT_TRUE(cache.hasFreshRootDocumentForKey("K"));
  EXPECT_FALSE(cache.hasFreshRootDocumentForKey("other"));
  // An empty key matches no entry.
  EXPECT_FALSE(cache.hasFreshRootDocumentForKey(""));
  // The entry lives shorter than its max-age. The figures fit a margin of 2700 s: 10800 - 2700 =
  // 8100, so 8099 s is the last second at which it is still served.
  now += std::chrono::seconds(8099);
  const RootDocumentAnswer second = fetch("K");
  EXPECT_TRUE(second.fromMemory);
  EXPECT_EQ(second.response.body, kTileset);
  EXPECT_EQ(upstream.requestCount("/v1/3dtiles/root.json"), 1u);
  // 8100 s after the answer the entry is gone.
  now += std::chrono::seconds(1);
  EXPECT_FALSE(cache.hasFreshRootDocumentForKey("K"));
  EXPECT_FALSE(fetch("K").fromMemory);
  EXPECT_EQ(upstream.requestCount("/v1/3dtiles/root.json"), 2u);
  // Two upstream answers and one hit: the hit is not counted.
  EXPECT_EQ(uses, 2);
}

TEST_F(RootCacheFixture, PassesOnWhatItDoesNotKeep) {
  // The reasons not to keep an answer: a status other than success, no-store, a lifetime the
  // margin uses up (2700 - 2700 = 0) and a body that is not a tileset. The number beside each is
  // the uses counted per fetch, so an unkept success still counts as one.
  const struct {
    LocalHttpServer::Response response;
    int uses;
  } cases[] = {
      {{.status = 403, .headers = {{"cache-control", "max-age=10800"}}, .body = R"({"error":{"code":403}})"}, 0},
      {tileset("no-store"), 1},
      {tileset("max-age=2700"), 1},
      {{.headers = {{"cache-control", "max-age=10800"}}, .body = R"({"error":"not a tileset"})"}, 1},
  };
  for (const auto& c : cases) {
    uses = 0;
    upstream.route("GET", "/v1/3dtiles/root.json", c.response);
    const RootDocumentAnswer answer = fetch("K");
    EXPECT_EQ(answer.response.status, c.response.status);
    EXPECT_EQ(answer.response.body, c.response.body);
    EXPECT_FALSE(fetch("K").fromMemory) << c.response.body;
    EXPECT_FALSE(cache.hasFreshRootDocumentForKey("K"));
    // Each case fetches twice and both fetches go upstream, so the expected count is doubled.
    EXPECT_EQ(uses, 2 * c.uses) << c.response.body;
  }
}

TEST_F(RootCacheFixture, AFifthRootPushesOutTheOldest) {
  upstream.route("GET", "/v1/3dtiles/root.json", tileset());
  // A, B, C and the two entries for D make five, one more than the cache holds, so A has to go.
  for (const char* key : {"A", "B", "C"}) fetch(key);
  fetch("D", {{"user-agent", "one"}});
  fetch("D", {{"user-agent", "two"}});  // another user agent is another entry
  EXPECT_EQ(upstream.requestCount("/v1/3dtiles/root.json"), 5u);
  EXPECT_FALSE(cache.hasFreshRootDocumentForKey("A"));
  EXPECT_TRUE(cache.hasFreshRootDocumentForKey("B"));
  // The first D entry is still there beside the second. The key alone does not pick the entry; the
  // user agent takes part.
  EXPECT_TRUE(fetch("D", {{"user-agent", "one"}}).fromMemory);
  EXPECT_FALSE(fetch("A").fromMemory);
}

TEST_F(RootCacheFixture, ForgetsTheDocumentsOfARefusedKey) {
  upstream.route("GET", "/v1/3dtiles/root.json", tileset());
  fetch("K");
  fetch("K", {{"referer", "http://127.0.0.1:8752/"}});
  fetch("L");
  // Dropping by an empty key is harmless and leaves the other entries alone.
  cache.invalidateRootDocumentsForKey("");
  EXPECT_TRUE(cache.hasFreshRootDocumentForKey("K"));
  // Forgets what is kept for K, whichever headers it was fetched with, and leaves L in place.
  cache.invalidateRootDocumentsForKey("K");
  EXPECT_FALSE(cache.hasFreshRootDocumentForKey("K"));
  EXPECT_TRUE(cache.hasFreshRootDocumentForKey("L"));
  EXPECT_FALSE(fetch("K").fromMemory);
}

TEST_F(RootCacheFixture, OverlappingFetchesShareOneRequest) {
  // With no-store nothing is kept, so the second caller can get its answer from the running
  // request only.
  LocalHttpServer::Response slow = tileset("no-store");
  // The delay keeps the first request open while the second fetch begins.
  slow.delay = std::chrono::milliseconds(100);
  upstream.route("GET", "/v1/3dtiles/root.json", slow);
  auto both = [this]() -> QCoro::Task<std::pair<RootDocumentAnswer, RootDocumentAnswer>> {
    // A QCoro task starts running when it is called, not when it is awaited, so both fetches are
    // under way before the first co_await.
    auto first = cache.fetchRootDocument(rootUrl("K"), {});
    auto second = cache.fetchRootDocument(rootUrl("K"), {});
    RootDocumentAnswer a = co_await first;
    RootDocumentAnswer b = co_await second;
    co_return std::pair{std::move(a), std::move(b)};
  };
  const auto [a, b] = runTask(both());
  EXPECT_EQ(upstream.requestCount("/v1/3dtiles/root.json"), 1u);
  EXPECT_EQ(a.response.body, kTileset);
  EXPECT_EQ(b.response.body, kTileset);
  // Sharing a running request does not count as coming from memory, for either caller.
  EXPECT_FALSE(a.fromMemory);
  EXPECT_FALSE(b.fromMemory);
  // Once it has ended, the next fetch goes upstream again (nothing was kept).
  fetch("K");
  EXPECT_EQ(upstream.requestCount("/v1/3dtiles/root.json"), 2u);
}

TEST_F(RootCacheFixture, AFailedFetchFailsEveryWaiterAndIsTriedAgain) {
  const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) +
                              "/v1/3dtiles/root.json?key=K";
  EXPECT_THROW(runTask(cache.fetchRootDocument(refused, {})), platform::HttpError);
  // The second try throws too, so the failed request left behind neither an answer nor a pending
  // entry that would hang the next caller.
  EXPECT_THROW(runTask(cache.fetchRootDocument(refused, {})), platform::HttpError);
  EXPECT_EQ(uses, 0);
}

}  // namespace
}  // namespace orvane::user_data
