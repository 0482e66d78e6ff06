/*
 * Checks how daily meteor counts are fetched from the data store, cached and handed to a shower's
 * details page. The fixture points the global settings at a local server and empties the cache, so
 * answers come from the routes set in a test. The last entry of the network log tells whether a
 * result came from HTTP, from memory or from a failure. The page tests go through
 * loadObservedActivity, which fills the page's state later from the event loop, provided the page
 * is still alive.
 */
#include "planning/meteors/meteor_observed_counts_fetch.h"

#include <gtest/gtest.h>

#include "common/net/network_log.h"
#include "planning/meteors/meteor_network_settings.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using base::DateTime;

class GmnDailyCountsFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = meteorNetworkSettings();
    meteorNetworkSettings().dataStoreUrl = server_.baseUrl();
    clearGmnDailyCountsCache();
  }
  void TearDown() override {
    meteorNetworkSettings() = saved_;
    clearGmnDailyCountsCache();
  }
  std::vector<ObservedDayCount> fetch() {
    // The same shower number and window are used throughout, so a second call in a test can be
    // answered from the cache.
    return orvane::testing::runTask(fetchGmnDailyCounts(4, DateTime::utc(2024, 12, 7, 18), DateTime::utc(2024, 12, 21, 6)));
  }
  std::string lastNote() const { return common::networkLog().networkLogEntriesFor({{"meteors"}}).back().note; }

  // A fixed zone keeps the local days the same on any machine; the expected dates are built with
  // DateTime::local in this zone.
  orvane::testing::ScopedTimeZone zone_{"America/New_York"};
  orvane::testing::LocalHttpServer server_;
  MeteorNetworkSettings saved_;
};

TEST_F(GmnDailyCountsFetch, AsksTheDataStoreOnceAndReadsIntegerCountsOfLocalDays) {
  // Two of the six entries survive. A count given as a string, a date without a day, a month that
  // is no number and an entry that is no object are dropped, while "2024-12-16T00" counts as 16
  // December.
  server_.route("GET", "/gmn_data_store/-/query.json",
                {.body = R"([{"d":"2024-12-14","c":1203},{"d":"2024-12-15","c":"1203"},{"d":"2024-12","c":3},)"
                         R"({"d":"2024-xx-01","c":3},7,{"d":"2024-12-16T00","c":12}])"});
  const std::vector<ObservedDayCount> counts = fetch();
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0], (ObservedDayCount{DateTime::local(2024, 12, 14), 1203}));
  EXPECT_EQ(counts[1], (ObservedDayCount{DateTime::local(2024, 12, 16), 12}));
  EXPECT_EQ(lastNote(), "GMN HTTP 200");
  ASSERT_EQ(server_.requests().size(), 1u);
  // The bounds are bare dates. Compared as text, a time on 7 December sorts after '2024-12-07' and
  // is included, while one on 21 December sorts after '2024-12-21' and is left out.
  EXPECT_EQ(server_.requests()[0].query,
            "_shape=array&sql=select%20substr(beginning_utc_time%2C1%2C10)%20d%2C%20count(*)%20c%20from%20meteor"
            "%20where%20shower_iau_no%3D4%20and%20beginning_utc_time%3E'2024-12-07'%20and%20beginning_utc_time%3C"
            "'2024-12-21'%20group%20by%20d%20order%20by%20d");

  EXPECT_EQ(fetch().size(), 2u);
  EXPECT_EQ(server_.requests().size(), 1u);
  EXPECT_EQ(lastNote(), "GMN memory cache");
}

TEST_F(GmnDailyCountsFetch, FailuresGiveNothingAndAreNotCached) {
  const struct {
    int status;
    const char* body;
    // Status 200 is not enough: an object in place of the array and a cut-off body both count as
    // bad data.
    const char* note;
  } cases[] = {{200, R"({"rows":[]})", "GMN bad data"}, {200, "[", "GMN bad data"}, {503, "busy", "GMN HTTP 503"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    server_.route("GET", "/gmn_data_store/-/query.json", {.status = c.status, .body = c.body});
    EXPECT_TRUE(fetch().empty());
    EXPECT_EQ(lastNote(), c.note);
  }
  // Three fetches with the same arguments made three requests, so no failure was kept as an
  // answer.
  EXPECT_EQ(server_.requests().size(), 3u);
  meteorNetworkSettings().dataStoreUrl = "http://127.0.0.1:1";
  EXPECT_TRUE(fetch().empty());
  EXPECT_EQ(lastNote(), "GMN unreachable");
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

const MeteorShowerRecord& geminids() {
  for (const MeteorShowerRecord& shower : meteorShowerTable()) {
    if (shower.code == "GEM") return shower;
  }
  // Throwing fails the test with a clear reason, since a reference has to refer to some record.
  throw std::logic_error("no Geminids");
}

TEST_F(GmnDailyCountsFetch, APageLoadsWhileShownAndAClosedPageIgnoresTheLateAnswer) {
  server_.route("GET", "/gmn_data_store/-/query.json", {.body = R"([{"d":"2024-12-14","c":1203}])"});
  auto shown = std::make_shared<MeteorShowerDetailsState>(geminids(), 2024);
  shown->windowStart = DateTime::utc(2024, 12, 7, 18);
  shown->windowEnd = DateTime::utc(2024, 12, 21, 6);
  loadObservedActivity(shown);
  // The flag is set before the call returns, while the answer arrives later, once the event loop
  // runs.
  EXPECT_TRUE(shown->loadingObserved);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !shown->loadingObserved; }));
  EXPECT_EQ(shown->observedCounts, (std::vector<ObservedDayCount>{{DateTime::local(2024, 12, 14), 1203}}));

  // The first half left its counts in the cache; clearing them makes the second load ask the
  // server again.
  clearGmnDailyCountsCache();
  auto closed = std::make_shared<MeteorShowerDetailsState>(geminids(), 2024);
  closed->windowStart = shown->windowStart;
  closed->windowEnd = shown->windowEnd;
  // The load has to start before the page is marked as gone, so that its answer comes in after the
  // page has closed.
  loadObservedActivity(closed);
  *closed->alive = false;
  const std::size_t before = common::networkLog().networkLogEntriesFor({{"meteors"}}).size();
  // The closed page shows no change to wait for, so a new log entry serves as the sign that the
  // answer came.
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return common::networkLog().networkLogEntriesFor({{"meteors"}}).size() > before; }));
  // Gives work still queued after the log entry a chance to run; otherwise a late write to the
  // page could go unnoticed.
  QCoreApplication::processEvents();
  EXPECT_TRUE(closed->observedCounts.empty());
  EXPECT_TRUE(closed->loadingObserved) << "a page that has gone is left as it was";
}

}  // namespace
}  // namespace orvane::planning
