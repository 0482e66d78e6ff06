/*
 * Checks the shared log of catalogue requests, which keeps a limited list of recent entries beside
 * counters that go on counting when old entries drop out. Requests and skips go into the same
 * list, and a listener is told of each. The log outlives a single test, so the fixture empties it
 * before and after. The label function needs no log and is tested without the fixture.
 */
#include "aerospace/satellites/catalogue_request_log.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::aerospace {
namespace {

class CatalogueRequestLogTest : public ::testing::Test {
 protected:
  void SetUp() override { catalogueRequestLog().resetForTesting(); }
  void TearDown() override { catalogueRequestLog().resetForTesting(); }
};

TEST_F(CatalogueRequestLogTest, KeepsTheLastHundredWhileTheCountersKeepEveryAttempt) {
  CatalogueRequestLog& log = catalogueRequestLog();
  int notified = 0;
  auto handle = log.addListener([&] { ++notified; });
  for (int i = 0; i < 150; ++i) {
    const std::string label = "group:" + std::to_string(i);
    // The 150 calls rotate through success, failure and skip, which makes 50 of each.
    switch (i % 3) {
      case 0: log.logCatalogueRequest(label, true, i, "HTTP 200"); break;
      case 1: log.logCatalogueRequest(label, false, i, "HTTP 503"); break;
      default: log.logCatalogueSkip(label, "cache"); break;
    }
  }
  EXPECT_EQ(notified, 150);
  const auto entries = log.entries();
  ASSERT_EQ(entries.size(), 100u);
  // Of the entries 0 to 149 the oldest 50 are gone, so the list starts at 50.
  EXPECT_EQ(entries.front().label, "group:50");
  EXPECT_EQ(entries.back().label, "group:149");
  EXPECT_EQ(log.successCount(), 50);
  EXPECT_EQ(log.failureCount(), 50);
  EXPECT_EQ(log.skippedCount(), 50);
}

TEST_F(CatalogueRequestLogTest, RequestsAndSkipsAreRecordedWithTheirFields) {
  CatalogueRequestLog& log = catalogueRequestLog();
  log.logCatalogueRequest("tle_iss", false, 812, "HTTP 503");
  log.logCatalogueSkip("group:visual", "in-flight");
  const auto entries = log.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].label, "tle_iss");
  EXPECT_FALSE(entries[0].ok);
  EXPECT_TRUE(entries[0].requested);
  EXPECT_EQ(entries[0].elapsedMs, 812);
  EXPECT_EQ(entries[0].detail, "HTTP 503");
  EXPECT_FALSE(entries[0].time.isUtc()) << "local wall-clock time";
  // A skip is ok, not requested and takes no time.
  EXPECT_TRUE(entries[1].ok);
  EXPECT_FALSE(entries[1].requested);
  EXPECT_EQ(entries[1].elapsedMs, 0);
  EXPECT_EQ(entries[1].detail, "in-flight");
  // The skip is marked ok but does not count as a success: 0 successes and 1 failure make 1.
  EXPECT_EQ(log.successCount() + log.failureCount(), 1);
  EXPECT_EQ(log.skippedCount(), 1);
}

TEST(CatalogueLogLabelTest, GroupKeysAreShownWithAColon) {
  EXPECT_EQ(catalogueLogLabel("group_visual"), "group:visual");
  EXPECT_EQ(catalogueLogLabel("group_int-2024-005"), "group:int-2024-005");
  EXPECT_EQ(catalogueLogLabel("tle_iss"), "tle_iss");
  // Only a leading "group_" is rewritten; the same text further in stays.
  EXPECT_EQ(catalogueLogLabel("xgroup_a"), "xgroup_a");
}

}  // namespace
}  // namespace orvane::aerospace
