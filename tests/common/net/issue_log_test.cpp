#include "common/net/issue_log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/net/fetch_outcome.h"
#include "support/uncaught_error_capture.h"

namespace orvane::common {
namespace {

using base::DateTime;
using base::Duration;

class IssueLogTest : public ::testing::Test {
 protected:
  IssueLog log;
  int notifications = 0;
  platform::ListenerHandle handle = log.addListener([this] { ++notifications; });
};

TEST_F(IssueLogTest, ARepeatOfTheLastEntryReplacesItWithTheLatestTime) {
  log.addIssueWarning("Forecast unavailable");
  log.addIssueWarning("Forecast unavailable");
  const DateTime beforeThird = DateTime::now();
  log.addIssueWarning("Forecast unavailable");

  const auto entries = log.issueLogEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_GE(entries[0].time, beforeThird);
  EXPECT_EQ(notifications, 3) << "listeners are told synchronously on every change";

  log.addIssueError("Forecast unavailable");
  ASSERT_EQ(log.issueLogEntries().size(), 2u) << "same text, other level: a new entry";
  EXPECT_EQ(log.issueLogEntries()[1].level, CardSeverity::error);
}

TEST_F(IssueLogTest, OkEntriesAndClearingAnEmptyLogAreSilent) {
  log.addIssueEntry(CardSeverity::ok, "All good");
  log.clearIssueLog();
  EXPECT_TRUE(log.issueLogEntries().empty());
  EXPECT_EQ(notifications, 0);

  log.addIssueWarning("Stale");
  log.clearIssueLog();
  EXPECT_TRUE(log.issueLogEntries().empty());
  EXPECT_EQ(notifications, 2);
}

TEST_F(IssueLogTest, HoldsTheNewestFiftyAndTheWorstLevelIsOfThose) {
  EXPECT_EQ(log.issueLogWorstLevel(), CardSeverity::ok);
  log.addIssueError("first");
  for (int i = 2; i <= 50; ++i) log.addIssueWarning("entry " + std::to_string(i));
  EXPECT_EQ(log.issueLogWorstLevel(), CardSeverity::error);

  log.addIssueWarning("entry 51");

  const auto entries = log.issueLogEntries();
  ASSERT_EQ(entries.size(), 50u);
  EXPECT_EQ(entries.front().message, "entry 2");
  EXPECT_EQ(entries.back().message, "entry 51");
  EXPECT_EQ(log.issueLogWorstLevel(), CardSeverity::warning);
}

TEST_F(IssueLogTest, AThrowingListenerIsReportedAndTheOthersStillRun) {
  testing::UncaughtErrorCapture errors;
  auto failing = log.addListener([] { throw std::runtime_error("card view failed"); });
  int later = 0;
  auto counting = log.addListener([&] { ++later; });

  log.addIssueError("Tides unavailable");

  EXPECT_EQ(later, 1);
  EXPECT_EQ(errors.messages(), std::vector<std::string>{"card view failed"});
}

TEST(StaleDataSince, GivesTheOldestTimeOnlyWhenItIsOlderThanSixHours) {
  const DateTime now = DateTime::local(2024, 6, 1, 12);
  const DateTime sevenHoursAgo = now - Duration::hours(7);
  const DateTime oneHourAgo = now - Duration::hours(1);
  EXPECT_EQ(staleDataSince({oneHourAgo, sevenHoursAgo}, now), sevenHoursAgo);
  EXPECT_EQ(staleDataSince({oneHourAgo}, now), std::nullopt);
  EXPECT_EQ(staleDataSince({now - Duration::hours(6)}, now), std::nullopt) << "exactly 6 h is not stale";
  EXPECT_EQ(staleDataSince({now - Duration::hours(6) - Duration::microseconds(1)}, now),
            now - Duration::hours(6) - Duration::microseconds(1));
  EXPECT_EQ(staleDataSince({}, now), std::nullopt);
}

TEST(DescribeFetchOutcome, LooksUpTheOutcomesMessage) {
  const MessageLookup messages = [](std::string_view key) { return "<" + std::string(key) + ">"; };
  const std::vector<std::pair<FetchOutcome, std::string>> table = {
      {FetchOutcome::offline, "<sun_err_offline>"},     {FetchOutcome::unreachable, "<sun_err_unreachable>"},
      {FetchOutcome::notFound, "<sun_err_not_found>"},  {FetchOutcome::server, "<sun_err_server>"},
      {FetchOutcome::badData, "<sun_err_bad_data>"},    {FetchOutcome::timeout, "<sun_err_timeout>"},
      {FetchOutcome::unknown, "<sun_err_unknown>"},
  };
  for (const auto& [outcome, text] : table) {
    EXPECT_EQ(describeFetchOutcome(messages, outcome), text) << outcome;
  }
}

}  // namespace
}  // namespace orvane::common
