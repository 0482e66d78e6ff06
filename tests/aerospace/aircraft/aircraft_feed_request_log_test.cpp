// The request log of the aircraft sources: its rollover, counters and
// rotation entries.
#include "aerospace/aircraft/aircraft_feed_request_log.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

class AircraftFeedRequestLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is a lambda that reads the member now on each call, so every entry a test logs is
    // stamped with the fixture's fixed time and can be compared exactly.
    log.setClockForTesting([this] { return now; });
  }
  base::DateTime now = base::DateTime::utc(2026, 12, 29, 9, 0, 0);
  AircraftFeedRequestLog log;
};

TEST_F(AircraftFeedRequestLogTest, TheHundredAndFirstEntryPushesOutTheFirstAndCountersKeepCounting) {
  int notified = 0;
  auto handle = log.addListener([&] { ++notified; });
  // Here i runs from 0 to 100, which makes 101 requests. Even values succeed, giving 51, and odd
  // values fail, giving 50. The latency equals i, so the newest entry must show 100 ms, and "entry
  // 0" is the one that drops out.
  for (int i = 0; i < 101; ++i) log.logFeedRequest("adsb.fi", i % 2 == 0, i, "entry " + std::to_string(i));
  EXPECT_EQ(log.entries().size(), 100u);
  EXPECT_EQ(log.entries().front().text, "entry 1");
  EXPECT_EQ(log.entries().back().text, "entry 100");
  EXPECT_EQ(log.entries().back().latencyMs, 100);
  // The counters still include the dropped "entry 0", which was a success: 51 plus 50 is 101, one
  // more than the entries kept. They therefore cannot be recomputed from the list.
  EXPECT_EQ(log.okCount(), 51);
  EXPECT_EQ(log.failedCount(), 50);
  EXPECT_EQ(notified, 101);
}

// Blocked is a subset of failed, not a third outcome. Of the four requests three fail, and two of
// those also raise the blocked counter. A successful request is never blocked, even when its text
// mentions HTTP 429.
TEST_F(AircraftFeedRequestLogTest, BlockedFailuresCountTwice) {
  log.logFeedRequest("adsb.lol", false, 10, "HTTP 429");
  log.logFeedRequest("adsb.lol", false, 10, "Timed out after 10000 ms");
  log.logFeedRequest("Custom", false, 10, "non-JSON within timeout (12 chars)");
  log.logFeedRequest("Custom", true, 10, "HTTP 429 in an ok text");
  EXPECT_EQ(log.failedCount(), 3);
  EXPECT_EQ(log.blockedCount(), 2);
  EXPECT_EQ(log.okCount(), 1);
}

TEST_F(AircraftFeedRequestLogTest, RotationEntriesCarryTheirSourceLabelAndLeaveTheCounters) {
  const base::DateTime retry = now.add(base::Duration({.minutes = 5}));
  // The first event carries a retry time and a reason, the second neither, so the two entries
  // cover both the filled and the missing optional fields.
  log.logRotationEvent({AircraftSourceKind::airplanesLive, AirplaneAutoSourceAction::temporarilyRemoved, retry,
                        "HTTP 500"});
  log.logRotationEvent({AircraftSourceKind::fr24, AirplaneAutoSourceAction::recovered, std::nullopt, std::nullopt});
  ASSERT_EQ(log.entries().size(), 2u);
  const AircraftFeedRequestEntry& removed = log.entries()[0];
  EXPECT_EQ(removed.label, "airplanes.live");
  // An event has no ok flag of its own; the entry's flag follows from the action, false for a
  // temporary removal and true for a recovery.
  EXPECT_FALSE(removed.ok);
  EXPECT_EQ(removed.latencyMs, 0);
  EXPECT_EQ(removed.text, "HTTP 500");
  EXPECT_EQ(removed.action, AirplaneAutoSourceAction::temporarilyRemoved);
  EXPECT_EQ(removed.retryTime, retry);
  EXPECT_EQ(removed.time, now);
  const AircraftFeedRequestEntry& recovered = log.entries()[1];
  EXPECT_EQ(recovered.label, "FlightRadar24");
  EXPECT_TRUE(recovered.ok);
  // A missing reason turns into empty text, so readers of the entry need no check for an optional.
  EXPECT_EQ(recovered.text, "");
  // Counters cannot go below zero, so a zero sum shows that each of the three is zero.
  EXPECT_EQ(log.okCount() + log.failedCount() + log.blockedCount(), 0);
}

}  // namespace
}  // namespace orvane::aerospace

namespace orvane::aerospace {
namespace {

// Retry events stand in the newest-first list but not in the per-source counts.
TEST_F(AircraftFeedRequestLogTest, SheetEntriesRunNewestFirstAndCountPlainRequestsBySource) {
  log.logRotationEvent({AircraftSourceKind::fr24, AirplaneAutoSourceAction::temporarilyRemoved, now, "HTTP 500"});
  EXPECT_TRUE(aircraftRequestEntries(log).countsBySource.empty()) << "events alone give no counts";
  log.logFeedRequest("adsb.lol", true, 120, "HTTP 200");
  log.logFeedRequest("adsb.fi", false, 80, "HTTP 429");
  log.logFeedRequest("adsb.lol", false, 90, "HTTP 503");
  log.logRotationEvent({AircraftSourceKind::fr24, AirplaneAutoSourceAction::retrying, std::nullopt, std::nullopt});
  const AircraftRequestEntries shown = aircraftRequestEntries(log);
  // Successes and failures count alike here: adsb.lol has one of each and gets 2. The vector
  // comparison also fixes the order of the sources.
  EXPECT_EQ(shown.countsBySource, (std::vector<std::pair<std::string, int>>{{"adsb.lol", 2}, {"adsb.fi", 1}}));
  // Three requests and two rotation events make five rows, so the events are listed although they
  // are not counted.
  ASSERT_EQ(shown.newestFirst.size(), 5u);
  EXPECT_EQ(shown.newestFirst.front().action, AirplaneAutoSourceAction::retrying);
  EXPECT_EQ(shown.newestFirst[1].text, "HTTP 503");
  EXPECT_EQ(shown.newestFirst.back().action, AirplaneAutoSourceAction::temporarilyRemoved);
}

TEST_F(AircraftFeedRequestLogTest, ResetEmptiesEntriesAndCountersAndTells) {
  log.logFeedRequest("adsb.lol", true, 120, "HTTP 200");
  log.logFeedRequest("adsb.fi", false, 80, "HTTP 429");
  int notified = 0;
  // The listener joins after the two requests, so the single notification expected below comes
  // from reset alone, one call for the entries and all counters together.
  auto handle = log.addListener([&] { ++notified; });
  log.reset();
  EXPECT_TRUE(log.entries().empty());
  EXPECT_EQ(log.okCount(), 0);
  EXPECT_EQ(log.failedCount(), 0);
  EXPECT_EQ(log.blockedCount(), 0);
  EXPECT_EQ(notified, 1);
}

}  // namespace
}  // namespace orvane::aerospace
