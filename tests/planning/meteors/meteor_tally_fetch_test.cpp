/*
 * Checks the download of a camera tally through its cache, its time-out and its failures. fetch()
 * builds the address from the current settings, so changing them inside a test affects the next
 * call. A successful reply is parsed and kept in meteorTallyCache, while a failure gives an empty
 * result and leaves the cache empty. The notes in the network log tell these outcomes apart.
 */
#include "planning/meteors/meteor_tally_fetch.h"

#include <gtest/gtest.h>

#include "common/net/network_log.h"
#include "planning/meteors/core/meteor_network_files.h"
#include "planning/meteors/meteor_network_settings.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

// The network's tally layout: one block of one category with one camera.
constexpr const char* kTallyText =
    "Sol = 140.000 deg\n"
    "Top 5 by meteor number:\n"
    "US000A, 120 meteors, TAP = 34567.8 km^2 h, lm_m = +5.1 M, rad elev = 55.2 deg, rad dist = 60.4 deg, ang vel = 32.5 deg/s\n";

class MeteorTallyFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = meteorNetworkSettings();
    meteorNetworkSettings().baseUrl = server_.baseUrl();
    // The cache outlives a test, and a tally left by an earlier one would be answered without
    // reaching this server.
    meteorTallyCache().clear();
  }
  void TearDown() override {
    meteorNetworkSettings() = saved_;
    meteorTallyCache().clear();
  }

  std::optional<MeteorTally> fetch() { return orvane::testing::runTask(fetchMeteorTally(meteorNetworkUrl(path_))); }
  common::NetworkLogEntry lastLogEntry() const {
    return common::networkLog().networkLogEntriesFor({{"meteors"}}).back();
  }

  // The server's route and the fetched address both come from this one path, so the two cannot
  // drift apart.
  const std::string path_ = meteorNetworkTallyAddress({123, 147}, "PER", 2024);
  orvane::testing::LocalHttpServer server_;
  MeteorNetworkSettings saved_;
};

TEST_F(MeteorTallyFetch, DownloadsOnceAndAnswersFromTheCacheAfter) {
  server_.route("GET", path_, {.body = kTallyText});
  const std::optional<MeteorTally> tally = fetch();
  ASSERT_TRUE(tally.has_value());
  ASSERT_EQ(tally->blocks.size(), 1u);
  EXPECT_EQ(tally->blocks[0].rows("meteor number")->front().station, "US000A");
  EXPECT_TRUE(lastLogEntry().ok);
  EXPECT_EQ(lastLogEntry().note, "GMN tally HTTP 200");

  // Two rounds are needed: if the first hit moved the tally out of the cache, the second would
  // find it empty.
  for (int again = 0; again < 2; ++again) {
    const std::optional<MeteorTally> cached = fetch();
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(cached->blocks.size(), 1u) << "the cache keeps its tally after answering from it";
  }
  EXPECT_EQ(server_.requests().size(), 1u);
  EXPECT_EQ(lastLogEntry().note, "GMN tally cache");
  EXPECT_FALSE(lastLogEntry().fromNetwork) << "a cache hit is no request";
}

TEST_F(MeteorTallyFetch, FailuresGiveNoTallyAndAreTriedAgain) {
  server_.route("GET", path_, {.status = 404, .body = "missing"});
  EXPECT_FALSE(fetch().has_value());
  EXPECT_FALSE(lastLogEntry().ok);
  EXPECT_EQ(lastLogEntry().note, "GMN tally HTTP 404");

  // The header has the right shape but 1.2.3 is no number, so the parser throws; the fetch must
  // turn that into a "badData" note and an empty result.
  server_.route("GET", path_, {.body = "Sol = 1.2.3 deg\n"});
  EXPECT_FALSE(fetch().has_value());
  EXPECT_EQ(lastLogEntry().note, "GMN tally badData");
  // The second request shows that the 404 was not remembered.
  EXPECT_EQ(server_.requests().size(), 2u);
  EXPECT_TRUE(meteorTallyCache().empty());

  meteorNetworkSettings().baseUrl = "http://127.0.0.1:1";
  EXPECT_FALSE(fetch().has_value());
  EXPECT_EQ(lastLogEntry().note, "GMN tally unreachable");
}

TEST_F(MeteorTallyFetch, AReplyLaterThanTheTimeOutGivesNoTally) {
  // The reply is held for 2000 ms against a limit of 150 ms, a gap wide enough for a slow machine.
  // TearDown restores the usual limit.
  meteorNetworkSettings().tallyTimeout = std::chrono::milliseconds(150);
  server_.route("GET", path_, {.body = kTallyText, .delay = std::chrono::milliseconds(2000)});
  EXPECT_FALSE(fetch().has_value());
  EXPECT_FALSE(lastLogEntry().ok);
  EXPECT_EQ(lastLogEntry().note, "GMN tally timeout");
  EXPECT_TRUE(meteorTallyCache().empty());
}

TEST_F(MeteorTallyFetch, TheUsualTimeOutIsThirtySeconds) {
  // Reads a freshly built settings object, since the shared one may have been changed by a test.
  EXPECT_EQ(MeteorNetworkSettings{}.tallyTimeout, std::chrono::seconds(30));
}

}  // namespace
}  // namespace orvane::planning
