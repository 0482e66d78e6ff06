#include "common/net/network_log.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace orvane::common {
namespace {

TEST(NetworkLog, RecordsRequestsAndCacheUsesWithTheirCounters) {
  NetworkLog log;
  int notifications = 0;
  auto handle = log.addListener([&] { ++notifications; });

  log.recordNetworkFetch("aurora", true, 140, "HTTP 200");
  log.recordNetworkFetch("tides", false, 20000, "HttpError(timeout)");
  log.recordCacheHit("aurora", "fresh cache");

  EXPECT_EQ(notifications, 3);
  EXPECT_EQ(log.successes(), 1);
  EXPECT_EQ(log.failures(), 1);
  EXPECT_EQ(log.cacheHits(), 1);
  const auto all = log.networkLogEntriesFor();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_TRUE(isSuccessfulFetch(all[0]));
  EXPECT_EQ(all[0].duration, 140);
  EXPECT_TRUE(isFailedFetch(all[1]));
  EXPECT_TRUE(isCacheEntry(all[2]));
  EXPECT_TRUE(all[2].ok);
  EXPECT_EQ(all[2].duration, 0);
  EXPECT_EQ(all[2].note, "fresh cache");

  const auto aurora = log.networkLogEntriesFor(std::set<std::string>{"aurora"});
  ASSERT_EQ(aurora.size(), 2u);
  EXPECT_EQ(aurora[1].note, "fresh cache");
  EXPECT_TRUE(log.networkLogEntriesFor(std::set<std::string>{}).empty());
}

TEST(NetworkLog, KeepsTheNewest120WhileTheCountersKeepCounting) {
  NetworkLog log;
  for (int i = 1; i <= 121; ++i) log.recordNetworkFetch("comets", i % 2 == 0, i, "request " + std::to_string(i));
  log.recordCacheHit("comets", "request 122");

  const auto entries = log.networkLogEntriesFor();
  ASSERT_EQ(entries.size(), 120u);
  EXPECT_EQ(entries.front().note, "request 3");
  EXPECT_EQ(entries.back().note, "request 122");
  EXPECT_EQ(log.successes(), 60);
  EXPECT_EQ(log.failures(), 61);
  EXPECT_EQ(log.cacheHits(), 1);
}

}  // namespace
}  // namespace orvane::common
