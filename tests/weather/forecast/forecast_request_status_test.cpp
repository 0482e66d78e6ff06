/*
 * Checks how the outcome of a forecast request becomes entries in an issue log. A failure arrives
 * as an exception pointer and is mapped by its type and kind to one message; a later success
 * clears it or leaves an offline warning. The tests compare severity and text, and take the
 * expected wording from the same catalogue that they pass to the status.
 */
#include "weather/forecast/forecast_request_status.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "common/net/fetch_outcome.h"
#include "l10n/generated/cards_messages.h"
#include "root/locales/message_classes.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/forecast_errors.h"
#include "weather/forecast/forecast_request_log.h"

namespace orvane::weather {
namespace {

class ForecastRequestStatusTest : public ::testing::Test {
 protected:
  // Looks the outcome's wording up by key in the fixture's catalogue, so a reworded message
  // doesn't break the expectations.
  std::string outcomeText(common::FetchOutcome outcome) const {
    return common::describeFetchOutcome([this](std::string_view key) { return cards->message(key); }, outcome);
  }
  // Copies level and message into plain pairs, so a result can be compared directly and doesn't
  // change with the status.
  static std::vector<std::pair<common::CardSeverity, std::string>> entries(const ForecastRequestStatus& status) {
    std::vector<std::pair<common::CardSeverity, std::string>> out;
    for (const auto& entry : status.issues().issueLogEntries()) out.emplace_back(entry.level, entry.message);
    return out;
  }

  std::shared_ptr<const common::AppLocalizations> cards = root::lookupCardMessages(common::parseLocaleName("en"));
};

TEST_F(ForecastRequestStatusTest, EachFailureKindAddsItsOwnMessage) {
  const l10n::cards::Messages messages(*cards);
  struct Case {
    std::exception_ptr error;
    bool archive;
    std::string expected;
  };
  // The no-coverage error appears twice: with the archive flag set it reads as an unknown failure
  // instead of the coverage message. An exception of an unrelated type ends as unknown as well.
  const Case cases[] = {
      {std::make_exception_ptr(ForecastServiceError(ForecastServiceError::Kind::quota, "limit")), false,
       quotaMessage(messages)},
      {std::make_exception_ptr(ForecastServiceError(ForecastServiceError::Kind::noCoverage, "no")), false,
       messages.weatherModelNoCoverage()},
      {std::make_exception_ptr(ForecastServiceError(ForecastServiceError::Kind::noCoverage, "no")), true,
       outcomeText(common::FetchOutcome::unknown)},
      {std::make_exception_ptr(FetchOutcomeError(common::FetchOutcome::timeout, "slow")), false,
       outcomeText(common::FetchOutcome::timeout)},
      {std::make_exception_ptr(FetchOutcomeError(common::FetchOutcome::unreachable, "down")), false,
       outcomeText(common::FetchOutcome::unreachable)},
      {std::make_exception_ptr(ForecastAnswerError(ForecastAnswerError::Kind::format, "bad")), false,
       outcomeText(common::FetchOutcome::badData)},
      {std::make_exception_ptr(std::logic_error("odd")), false, outcomeText(common::FetchOutcome::unknown)},
  };
  for (const Case& c : cases) {
    // A fresh status per case, so the single entry must come from this failure.
    ForecastRequestStatus status;
    status.reportFailure(*cards, c.error, c.archive);
    const auto got = entries(status);
    ASSERT_EQ(got.size(), 1u) << c.expected;
    EXPECT_EQ(got[0].first, common::CardSeverity::error);
    EXPECT_EQ(got[0].second, c.expected);
  }
}

TEST_F(ForecastRequestStatusTest, AGoodAnswerClearsTheMessagesAndACachedOneWarnsOffline) {
  ForecastRequestStatus status;
  int notified = 0;
  const auto listener = status.issues().addListener([&] { ++notified; });
  status.reportFailure(*cards, std::make_exception_ptr(std::logic_error("odd")));
  status.reportLoaded(*cards, false);
  EXPECT_TRUE(entries(status).empty());
  // One notice for the failure and one for the clearing.
  EXPECT_EQ(notified, 2);

  status.reportFailure(*cards, std::make_exception_ptr(std::logic_error("odd")));
  status.reportLoaded(*cards, true);
  const auto got = entries(status);
  // The cached answer replaces the error with a warning; the two don't stand side by side.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, common::CardSeverity::warning);
  EXPECT_EQ(got[0].second, outcomeText(common::FetchOutcome::offline));
}

}  // namespace
}  // namespace orvane::weather
