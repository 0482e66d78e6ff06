/*
 * Follows a forecast card's state through its loads: first load, refresh, model change, cached
 * answer, failure, and a card that goes away too early. The fixture replaces the network by a
 * fetch that suspends until the test answers or fails it, so the state can be checked while a
 * request is pending and requests can be answered in any order. Pending requests are kept in the
 * order they were made, which is why the tests address them by index or take the newest. A state
 * must reach its final form before its load returns control to the test.
 */
#include "weather/forecast/forecast_card_state.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <coroutine>
#include <deque>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/net/connectivity.h"
#include "common/net/fetch_outcome.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "root/locales/message_classes.h"
#include "pending_fetch.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/forecast_errors.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/sight_line_card_load.h"

namespace orvane::weather {
namespace {

using base::DateTime;

using testing::awaitAnswer;
using testing::PendingFetch;

// The hours are empty because the tests only count them: the count travels through to the rows and
// shows which answer was applied. Only a cached forecast gets a fetch time.
PointForecast forecastWithHours(int count, bool fromCache = false) {
  PointForecast forecast;
  for (int i = 0; i < count; ++i) forecast.hours.emplace_back();
  forecast.fromCache = fromCache;
  if (fromCache) forecast.fetchedAt = DateTime::local(2026, 6, 15, 8, 0);
  return forecast;
}

using TestCardState = ForecastCardState<int>;

class ForecastCardStateTest : public ::testing::Test {
 protected:
  // The request log is shared by the whole process, so entries from an earlier test could
  // otherwise change what this one sees.
  void SetUp() override { resetForecastRequestsForTesting(); }
  void TearDown() override {
    // A load left suspended would never finish, so each one still waiting is ended with an error.
    // The states declared in the test body are already destroyed by then, which means the loads
    // must cope with a missing card here too.
    for (const auto& pending : fetches) {
      if (pending->waiter) fail(pending, std::make_exception_ptr(std::runtime_error("test over")));
    }
  }

  ForecastCardServices services() {
    ForecastCardServices s;
    s.currentPlace = [this] { return place; };
    // Planning time and now differ by an hour on purpose, so a card that reads the wrong one gives
    // a different answer.
    s.planningTimeInDisplayZone = [] { return DateTime::local(2026, 6, 15, 21); };
    s.nowInDisplayZone = [] { return DateTime::local(2026, 6, 15, 20); };
    // Each call adds its own entry with the force flag it was given. The coordinates are ignored.
    // The entry is shared between the list and the suspended fetch, so either may let go of it
    // first.
    s.fetchLive = [this](double, double, bool force) {
      auto pending = std::make_shared<PendingFetch>();
      pending->force = force;
      fetches.push_back(pending);
      return awaitAnswer(pending);
    };
    s.messages = [this] { return cards; };
    return s;
  }

  // The card's load with rows: the number of hours of the forecast.
  QCoro::Task<> load(TestCardState& state, bool force) {
    return loadForecastCard<int>(state, services(), force, [](const PointForecast& forecast, const common::GeoPoint&) {
      return std::vector<int>{static_cast<int>(forecast.hours.size())};
    });
  }

  // The result has to be in place before the fetch is resumed, because resuming runs the load
  // straight away. The waiter is emptied in the same step, as resuming a coroutine twice is
  // undefined, and an empty waiter also tells TearDown that nothing is pending. The events
  // processed at the end let queued follow-up work finish before the test checks the state.
  void answer(const std::shared_ptr<PendingFetch>& pending, PointForecast result) {
    pending->result = std::move(result);
    ASSERT_TRUE(pending->waiter);
    std::exchange(pending->waiter, {}).resume();
    QCoreApplication::processEvents();
  }
  // Works like answer(), but the fetch ends by throwing the given error inside the load.
  void fail(const std::shared_ptr<PendingFetch>& pending, std::exception_ptr error) {
    pending->error = std::move(error);
    ASSERT_TRUE(pending->waiter);
    std::exchange(pending->waiter, {}).resume();
    QCoreApplication::processEvents();
  }

  // Expected texts come from the same messages the card uses, so a change of wording does not
  // break the tests.
  std::string outcomeText(common::FetchOutcome outcome) const {
    return common::describeFetchOutcome([this](std::string_view key) { return cards->message(key); }, outcome);
  }
  // The newest entry is at the back; an empty log gives an empty string.
  static std::string lastIssue(const ForecastCardStatus& state) {
    const auto entries = state.issueLog.issueLogEntries();
    return entries.empty() ? std::string() : entries.back().message;
  }

  std::shared_ptr<const common::AppLocalizations> cards = root::lookupCardMessages(common::parseLocaleName("en"));
  std::optional<common::GeoPoint> place = common::GeoPoint{47.4, 8.5};
  std::deque<std::shared_ptr<PendingFetch>> fetches;
};

TEST_F(ForecastCardStateTest, ACardStartsLoadingWithNothing) {
  TestCardState state;
  EXPECT_TRUE(state.loading);
  EXPECT_FALSE(state.refreshing);
  EXPECT_FALSE(state.forecast);
  EXPECT_FALSE(state.cachedAt);
  EXPECT_TRUE(state.rows.empty());
  EXPECT_TRUE(state.issueLog.issueLogEntries().empty());
}

TEST_F(ForecastCardStateTest, WithoutAPlaceTheLoadEndsWithoutAnIssue) {
  place.reset();
  TestCardState state;
  int rebuilds = 0;
  const auto listening = state.addListener([&] { ++rebuilds; });
  // The refresh goes through the button's handler rather than the load alone, since that handler
  // is what turns the spinner on.
  platform::runDetached(onRefreshPressed(state, [&](bool force) { return load(state, force); }));
  QCoreApplication::processEvents();
  EXPECT_TRUE(fetches.empty());
  EXPECT_FALSE(state.loading);
  // A refresh pressed without a place does not leave its spinner turning.
  EXPECT_FALSE(state.refreshing);
  EXPECT_TRUE(state.issueLog.issueLogEntries().empty());
  EXPECT_EQ(rebuilds, 2);  // the refresh spinner, then the end
}

TEST_F(ForecastCardStateTest, ALoadAppliesTheForecastAndItsRows) {
  TestCardState state;
  // Left in the log so that the test can show a good load removing it.
  state.issueLog.addIssueError("an old failure");
  int rebuilds = 0;
  const auto listening = state.addListener([&] { ++rebuilds; });
  platform::runDetached(load(state, false));
  ASSERT_EQ(fetches.size(), 1u);
  EXPECT_FALSE(fetches[0]->force);
  answer(fetches[0], forecastWithHours(5));
  ASSERT_TRUE(state.forecast);
  EXPECT_EQ(state.rows, std::vector<int>{5});
  EXPECT_FALSE(state.loading);
  EXPECT_FALSE(state.cachedAt);
  // Forecast, rows and flags are announced together in a single change, so listeners never draw a
  // half-applied load.
  EXPECT_EQ(rebuilds, 1);
  EXPECT_TRUE(state.issueLog.issueLogEntries().empty());
}

TEST_F(ForecastCardStateTest, AForecastFromTheCacheKeepsItsTimeAndWarns) {
  TestCardState state;
  platform::runDetached(load(state, false));
  answer(fetches[0], forecastWithHours(3, true));
  ASSERT_TRUE(state.cachedAt);
  EXPECT_EQ(*state.cachedAt, DateTime::local(2026, 6, 15, 8, 0));
  EXPECT_EQ(state.rows, std::vector<int>{3});
  ASSERT_EQ(state.issueLog.issueLogEntries().size(), 1u);
  // An answer from the cache is usable, so it is logged as a warning and not as an error, in the
  // words for being offline.
  EXPECT_EQ(state.issueLog.issueLogWorstLevel(), common::CardSeverity::warning);
  EXPECT_EQ(lastIssue(state), outcomeText(common::FetchOutcome::offline));
  // A fresh forecast afterwards clears the cache time and the warning.
  platform::runDetached(load(state, true));
  answer(fetches[1], forecastWithHours(4));
  EXPECT_FALSE(state.cachedAt);
  EXPECT_TRUE(state.issueLog.issueLogEntries().empty());
}

TEST_F(ForecastCardStateTest, AFailedRefreshKeepsTheOldRowsAndReportsTheError) {
  TestCardState state;
  platform::runDetached(load(state, false));
  answer(fetches[0], forecastWithHours(6));
  platform::runDetached(onRefreshPressed(state, [&](bool force) { return load(state, force); }));
  // The flag is already set while the request is still pending; it must go off again when the load
  // fails.
  EXPECT_TRUE(state.refreshing);
  ASSERT_EQ(fetches.size(), 2u);
  EXPECT_TRUE(fetches[1]->force);
  fail(fetches[1], std::make_exception_ptr(FetchOutcomeError(common::FetchOutcome::timeout, "slow")));
  EXPECT_FALSE(state.refreshing);
  EXPECT_FALSE(state.loading);
  ASSERT_TRUE(state.forecast);
  // The six hours of the first load survive: a failure adds an issue but does not replace the
  // forecast.
  EXPECT_EQ(state.forecast->hours.size(), 6u);
  EXPECT_EQ(state.rows, std::vector<int>{6});
  EXPECT_EQ(state.issueLog.issueLogWorstLevel(), common::CardSeverity::error);
  EXPECT_EQ(lastIssue(state), outcomeText(common::FetchOutcome::timeout));
}

TEST_F(ForecastCardStateTest, TheModelChangeReloadsWithForceAndLeavesTheRefreshFlag) {
  TestCardState state;
  // The handler is given only the load and not the state, so it has no way to turn the refresh
  // spinner on.
  platform::runDetached(onModelChanged([&](bool force) { return load(state, force); }));
  ASSERT_EQ(fetches.size(), 1u);
  EXPECT_TRUE(fetches[0]->force);
  EXPECT_FALSE(state.refreshing);
  answer(fetches[0], forecastWithHours(2));
  EXPECT_EQ(state.rows, std::vector<int>{2});
}

TEST_F(ForecastCardStateTest, FailuresAreWordedByTheirKind) {
  const l10n::cards::Messages messages(*cards);
  struct Case {
    std::exception_ptr error;
    std::string expected;
  };
  // Each error type has its own route to a text, and the plain logic_error stands for anything the
  // card does not know, which is reported as unknown.
  const Case cases[] = {
      {std::make_exception_ptr(ForecastServiceError(ForecastServiceError::Kind::quota, "limit")),
       quotaMessage(messages)},
      {std::make_exception_ptr(ForecastServiceError(ForecastServiceError::Kind::noCoverage, "no")),
       messages.weatherModelNoCoverage()},
      {std::make_exception_ptr(ForecastAnswerError(ForecastAnswerError::Kind::format, "bad")),
       outcomeText(common::FetchOutcome::badData)},
      {std::make_exception_ptr(FetchOutcomeError(common::FetchOutcome::server, "500")),
       outcomeText(common::FetchOutcome::server)},
      {std::make_exception_ptr(std::logic_error("odd")), outcomeText(common::FetchOutcome::unknown)},
  };
  for (const Case& c : cases) {
    TestCardState state;
    platform::runDetached(load(state, false));
    // Each pass uses a new state but adds to the same list of fetches, so the newest one belongs
    // to this pass.
    fail(fetches.back(), c.error);
    EXPECT_FALSE(state.loading);
    EXPECT_FALSE(state.forecast);
    EXPECT_EQ(lastIssue(state), c.expected);
  }
}

TEST_F(ForecastCardStateTest, OfflineEveryFailureSaysTheForecastComesFromTheNetwork) {
  const l10n::cards::Messages messages(*cards);
  // The offline check is global, so the former one is kept and put back below; otherwise later
  // tests would run as if offline.
  const auto previous = common::setDeviceOfflineTest([] { return true; });
  // The second error would have its own wording when online. Being offline takes precedence over
  // it.
  for (const std::exception_ptr& error :
       {std::make_exception_ptr(FetchOutcomeError(common::FetchOutcome::unreachable, "refused")),
        std::make_exception_ptr(ForecastServiceError(ForecastServiceError::Kind::noCoverage, "no"))}) {
    TestCardState state;
    platform::runDetached(load(state, false));
    fail(fetches.back(), error);
    EXPECT_EQ(lastIssue(state), messages.weatherNeedsNetwork());
    EXPECT_EQ(forecastUnavailableText(*cards, state.issueLog), messages.weatherNeedsNetwork())
        << "the card's body says it too, not that the place has no forecast";
  }
  common::setDeviceOfflineTest(previous);
  // Online, a failure keeps its own words and a forecast without rows is still the place's.
  TestCardState failed;
  platform::runDetached(load(failed, false));
  fail(fetches.back(), std::make_exception_ptr(FetchOutcomeError(common::FetchOutcome::timeout, "slow")));
  EXPECT_EQ(forecastUnavailableText(*cards, failed.issueLog), outcomeText(common::FetchOutcome::timeout));
  // With an empty log there is no failure to name, so the text says that there is no data.
  EXPECT_EQ(forecastUnavailableText(*cards, common::IssueLog{}), messages.weatherNoData());
}

TEST_F(ForecastCardStateTest, EveryCardReadsTheForecastAtThePlanningTime) {
  // The planning time lies an hour after now in the services above.
  EXPECT_EQ(forecastCardReferenceTime(services()), DateTime::local(2026, 6, 15, 21));
  ForecastCardState<int> state;
  std::optional<DateTime> asked;
  platform::runDetached(loadSightLineCard<int>(
      state, services(), false,
      [&asked](PointForecast, DateTime reference, double, double, bool) -> QCoro::Task<std::vector<int>> {
        // Records the time handed to the row builder. It stays empty if the builder is never
        // called, which the assertion below catches.
        asked = reference;
        co_return std::vector<int>{1};
      }));
  answer(fetches.back(), forecastWithHours(2));
  ASSERT_TRUE(asked);
  EXPECT_EQ(*asked, DateTime::local(2026, 6, 15, 21)) << "the sight-line rows too, not now";
  EXPECT_EQ(state.rows, std::vector<int>{1});
}

// The state is destroyed while its request is still pending, and the request ends afterwards. One
// load ends with a forecast and the other with an error, so both ways out have to notice that the
// card is gone.
TEST_F(ForecastCardStateTest, ALoadEndingAfterTheCardIsGoneIsDropped) {
  auto state = std::make_unique<TestCardState>();
  platform::runDetached(load(*state, false));
  state.reset();
  answer(fetches[0], forecastWithHours(3));  // nothing to touch: no crash under the sanitizers
  auto failing = std::make_unique<ShootTonightCardState>();
  platform::runDetached(loadShootTonight(*failing, services()));
  failing.reset();
  fail(fetches[1], std::make_exception_ptr(FetchOutcomeError(common::FetchOutcome::offline, "down")));
}

TEST_F(ForecastCardStateTest, OverlappingLoadsEachApplyAndTheLastToEndWins) {
  TestCardState state;
  platform::runDetached(load(state, false));
  platform::runDetached(onRefreshPressed(state, [&](bool force) { return load(state, force); }));
  ASSERT_EQ(fetches.size(), 2u);
  // The later request is answered first and its eight hours are applied.
  answer(fetches[1], forecastWithHours(8));
  EXPECT_EQ(state.rows, std::vector<int>{8});
  // The older request is neither cancelled nor ignored: its four hours replace the eight, so the
  // order of the answers decides and not the order of the requests.
  answer(fetches[0], forecastWithHours(4));
  EXPECT_EQ(state.rows, std::vector<int>{4});
}

TEST_F(ForecastCardStateTest, ShootTonightRefreshesWithForceAndEndsItsSpinner) {
  ShootTonightCardState state;
  platform::runDetached(loadShootTonight(state, services()));
  answer(fetches[0], forecastWithHours(5));
  EXPECT_FALSE(state.loading);
  platform::runDetached(refreshShootTonight(state, services()));
  EXPECT_TRUE(state.refreshing);
  ASSERT_EQ(fetches.size(), 2u);
  EXPECT_TRUE(fetches[1]->force);
  // A forced refresh can still be answered from the cache. The new hours are applied, but the
  // fetch time and the offline warning show that they are not fresh.
  answer(fetches[1], forecastWithHours(7, true));
  EXPECT_FALSE(state.refreshing);
  EXPECT_EQ(state.forecast->hours.size(), 7u);
  EXPECT_TRUE(state.cachedAt);
  EXPECT_EQ(lastIssue(state), outcomeText(common::FetchOutcome::offline));
}

}  // namespace
}  // namespace orvane::weather
