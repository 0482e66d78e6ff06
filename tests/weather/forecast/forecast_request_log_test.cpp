/*
 * Checks the log of forecast requests and the block that follows a used-up daily quota. Both are
 * shared state and read the time through a replaceable clock, so the fixture resets them and
 * points the clock at its own field. A test moves time by assigning that field, without waiting.
 * The block runs to the next UTC midnight, while its message shows that end in local time.
 */
#include "weather/forecast/forecast_request_log.h"

#include <gtest/gtest.h>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"
#include "support/scoped_time_zone.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

using base::DateTime;

class ForecastRequestLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetForecastRequestsForTesting();
    weatherModelChoice().setValue(std::nullopt);
    setForecastClockForTesting([this] { return now; });
  }
  void TearDown() override {
    // The clock captures this fixture, so it has to be taken away before the fixture is destroyed.
    setForecastClockForTesting(nullptr);
    resetForecastRequestsForTesting();
    weatherModelChoice().setValue(std::nullopt);
  }
  DateTime now = DateTime::utc(2024, 6, 1, 12);
};

TEST_F(ForecastRequestLogTest, KeepsTheLastHundredAndCountsEveryRequest) {
  ForecastRequestLog& log = forecastRequestLog();
  int told = 0;
  const auto listening = log.addListener([&] { ++told; });
  // Requests whose index is a multiple of three fail: 0, 3 and so on up to 99, which is 34 of the
  // 101. The counts go on past the limit of 100 kept entries.
  for (int i = 0; i < 101; ++i) log.recordForecastRequest("forecast", i % 3 != 0, i, "entry " + std::to_string(i));
  ASSERT_EQ(log.entries().size(), 100u);
  EXPECT_EQ(log.entries().front().detail, "entry 1") << "the first entry is gone";
  EXPECT_EQ(log.entries().back().detail, "entry 100");
  EXPECT_EQ(log.okCount() + log.failedCount(), 101);
  EXPECT_EQ(log.failedCount(), 34);
  EXPECT_EQ(told, 101);
  // A refused request has its own count and still tells the listeners, so told goes from 101 to
  // 102.
  log.countQuotaBlockedRequest();
  EXPECT_EQ(log.blockedCount(), 1);
  EXPECT_EQ(told, 102);
}

TEST_F(ForecastRequestLogTest, EntryCarriesTheSelectedModelAndTheTime) {
  weatherModelChoice().setValue(std::string("icon_d2"));
  forecastRequestLog().recordForecastRequest("spread", true, 120, "HTTP 200");
  const ForecastRequestEntry& entry = forecastRequestLog().entries().back();
  EXPECT_EQ(entry.model, "icon_d2") << "the selection, whatever model the request was for";
  EXPECT_EQ(entry.endpoint, "spread");
  EXPECT_EQ(entry.durationMs, 120);
  EXPECT_TRUE(entry.ok);
  EXPECT_EQ(entry.time, now.toLocal());
}

TEST_F(ForecastRequestLogTest, QuotaBlockLastsUntilTheNextUtcMidnight) {
  // Auckland is already on 2 June here: the block follows the UTC date.
  const testing::ScopedTimeZone zone("Pacific/Auckland");
  now = DateTime::utc(2024, 6, 1, 23, 59, 30);
  EXPECT_FALSE(isForecastQuotaBlocked());
  EXPECT_EQ(blockForecastQuotaUntilNextUtcDay(), DateTime::utc(2024, 6, 2));
  EXPECT_EQ(quotaBlockedUntil(), DateTime::utc(2024, 6, 2));
  EXPECT_TRUE(isForecastQuotaBlocked());
  now = DateTime::utc(2024, 6, 1, 23, 59, 59, 999);
  EXPECT_TRUE(isForecastQuotaBlocked());
  now = DateTime::utc(2024, 6, 2);
  EXPECT_FALSE(isForecastQuotaBlocked()) << "the end itself is open";
  // A quota answer on the next day moves the end on by a day.
  now = DateTime::utc(2024, 6, 2, 0, 0, 1);
  EXPECT_EQ(blockForecastQuotaUntilNextUtcDay(), DateTime::utc(2024, 6, 3));
  EXPECT_EQ(quotaBlockedUntil(), DateTime::utc(2024, 6, 3));
  // The last second of a year ends the block at the next year's first midnight.
  now = DateTime::utc(2024, 12, 31, 23, 59, 59);
  EXPECT_EQ(blockForecastQuotaUntilNextUtcDay(), DateTime::utc(2025, 1, 1));
}

TEST_F(ForecastRequestLogTest, QuotaMessageNamesTheEndInLocalTime) {
  const testing::ScopedTimeZone zone("Europe/Berlin");
  const auto cards = root::lookupCardMessages(common::parseLocaleName("en"));
  const l10n::cards::Messages messages(*cards);
  // With no block set, the message uses a fixed wording with the reset time in UTC.
  EXPECT_EQ(quotaMessage(messages),
            "Today's free Open Meteo weather quota is used up. It resets at 00:00 UTC — try again after that.");
  // The block ends at 00:00 UTC on 2 June, which is 02:00 in Berlin, two hours ahead in summer.
  now = DateTime::utc(2024, 6, 1, 20);
  blockForecastQuotaUntilNextUtcDay();
  EXPECT_EQ(quotaMessage(messages),
            "Rate-limited: Open Meteo's free daily quota is used up. Paused until it resets ~6/2 02:00; pull to "
            "refresh after that.");
}

}  // namespace
}  // namespace orvane::weather
