/*
 * Runs refreshFirefall against a local HTTP server and checks what a load leaves in
 * FirefallForecastState: the forecast, its cached-at time, the error, the busy flag and the issue
 * log. The fixture points the shared service hosts at that server, which replies with a member
 * that a test may swap between loads. A test sets the reply, runs a load to its end, then reads
 * the state. An unforced load may use the saved answer; a forced one asks the server and falls
 * back to the saved answer when the reply is an error or does not read.
 */
#include "weather/firefall/firefall_forecast_load.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/format/date_formatters.h"
#include "common/net/card_cache_test_support.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "weather/firefall/firefall_answer_fixture.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::weather {
namespace {

using orvane::testing::LocalHttpServer;

// The content type is JSON whatever the body holds, so an HTML page or an empty body sent through
// here can only be told apart by reading it.
LocalHttpServer::Response json(int status, std::string body) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = std::move(body)};
}

// Members are destroyed in reverse order, so the state, whose message lookup uses the host widget,
// goes before the host does.
class FirefallForecastLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::LocalizationScope::provide(&host, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    const std::string base = server.baseUrl();
    forecastServiceSettings().hosts = forecastHostsAt(base);
    // The handler copies the answer member at each request, so assigning to it changes the next
    // reply without registering the route again.
    server.route("GET", "/v1/forecast", [this](const orvane::testing::RecordedRequest&) { return answer; });
    state->messages = [this](std::string_view key) { return common::viewMessage(&host, key).toStdString(); };
  }
  // The settings outlive the fixture, so they go back to their defaults; otherwise a later test
  // would call the port of a server that is gone.
  void TearDown() override { forecastServiceSettings() = ForecastServiceSettings{}; }

  void load(bool force) { orvane::testing::runTask(refreshFirefall(state, force), std::chrono::seconds(60)); }
  // The newest entry's message, or an empty string when the log is empty, since back() needs at
  // least one entry.
  std::string lastIssue() const {
    const std::vector<common::IssueLogEntry> entries = state->issues.issueLogEntries();
    return entries.empty() ? std::string() : entries.back().message;
  }

  QWidget host;
  LocalHttpServer server;
  LocalHttpServer::Response answer =
      json(200, weather::testing::firefallAnswer(base::DateTime::now(), 16, 20).dump());
  std::shared_ptr<FirefallForecastState> state = std::make_shared<FirefallForecastState>();
};

// The range holds sixteen dates, today and the fifteen after it. One value of today feeds both the
// call and the expected text, so the two cannot fall on different days.
TEST_F(FirefallForecastLoadTest, AskForTheFallsHoursAndDaysInLosAngelesTimeFromTodayOn) {
  const base::DateTime today = base::DateTime::now();
  EXPECT_EQ(firefallForecastUrl(today),
            server.baseUrl() +
                "/v1/forecast?latitude=37.7294&longitude=-119.6377"
                "&hourly=cloud_cover,precipitation,temperature_2m,snowfall"
                "&daily=precipitation_sum,snowfall_sum,temperature_2m_max&timezone=America/Los_Angeles"
                "&start_date=" +
                common::formatIsoDate(today) + "&end_date=" +
                common::formatIsoDate(today.add(base::Duration::days(15))));
  // A fixed date makes the range cross a month end: February 2027 has 28 days, so 20 February plus
  // 15 days is 8 days to the 28th and 7 more to 7 March.
  const std::string february = firefallForecastUrl(base::DateTime::local(2027, 2, 20, 9));
  // The substring runs to the end of the URL, so this also requires the two dates to be its last
  // parameters.
  EXPECT_EQ(february.substr(february.find("start_date")), "start_date=2027-02-20&end_date=2027-03-07")
      << "fifteen days on";
}

TEST_F(FirefallForecastLoadTest, ALoadShowsTheScoredForecastAndTheNextUsesTheFreshCopy) {
  load(false);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].path, "/v1/forecast");
  ASSERT_NE(state->forecast, nullptr);
  EXPECT_FALSE(state->busy);
  EXPECT_EQ(state->error, std::nullopt);
  // An empty time means that the forecast came straight from the server; a load that falls back to
  // the saved answer sets it.
  EXPECT_EQ(state->forecastCachedAt, std::nullopt);
  EXPECT_TRUE(state->issues.issueLogEntries().empty());
  EXPECT_EQ(firefallCandidatesOfKind(*state->forecast, FirefallKind::sun).size(), 19u);
  // Starts at 1 to compare neighbours; equal scores may stand in either order.
  for (std::size_t i = 1; i < state->forecast->candidates.size(); ++i) {
    EXPECT_GE(state->forecast->candidates[i - 1].score, state->forecast->candidates[i].score) << "best first";
  }
  load(false);
  EXPECT_EQ(server.requests().size(), 1u) << "an answer younger than 30 minutes is used without a request";
  // Set between the loads, so the check after the forced one shows that only the forecast was
  // replaced, not the user's choice.
  state->selectedKind = FirefallKind::moon;
  load(true);
  EXPECT_EQ(server.requests().size(), 2u) << "a forced load bypasses the cache";
  EXPECT_EQ(state->selectedKind, FirefallKind::moon) << "a new forecast keeps the chosen kind";
}

TEST_F(FirefallForecastLoadTest, AFailedForcedLoadShowsTheSavedAnswerWithAWarning) {
  load(false);
  // With this entry in place, a log of one entry after the load proves that the old entry was
  // removed and the warning added. Without it, a load that never empties the log would pass too.
  state->issues.addIssueWarning("an earlier entry");
  answer = json(503, "{}");
  load(true);
  EXPECT_EQ(server.requests().size(), 2u);
  ASSERT_NE(state->forecast, nullptr);
  // The saved forecast counts as a shown result: its time is set and the error stays empty, so
  // only the warning tells of the failed request.
  EXPECT_NE(state->forecastCachedAt, std::nullopt);
  EXPECT_EQ(state->error, std::nullopt);
  ASSERT_EQ(state->issues.issueLogEntries().size(), 1u) << "the forced load emptied the log first";
  EXPECT_EQ(lastIssue(), "Showing saved Firefall forecast.");
}

// An answer that does not read never replaces the saved one: a forced load
// shows the saved forecast with its age and a warning, and the saved answer
// stays as it was.
TEST_F(FirefallForecastLoadTest, AnUnreadableAnswerShowsTheSavedForecastWithItsAge) {
  // Copied first because the loop overwrites answer; it serves both as the reply that refills the
  // cache and as the text the saved entry must still hold.
  const std::string good = answer.body;
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"cut short", good.substr(0, good.size() / 2)},
      {"an error page served with 200", "<html>quota</html>"},
      {"an empty body", ""},
      {"an answer of another shape", R"({"daily": {}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case begins with a good forced load, so it has a newly saved entry and an empty
    // cached-at time, whatever the case before it left behind.
    answer = json(200, good);
    load(true);
    ASSERT_NE(state->forecast, nullptr);
    ASSERT_EQ(state->forecastCachedAt, std::nullopt);
    // The saved entry is found by the full request URL, dates included, so the lookup builds the
    // same URL as the load.
    const std::string url = firefallForecastUrl(base::DateTime::now());
    const auto kept = orvane::testing::storedCardEntry(kFirefallCacheKind, url);
    ASSERT_TRUE(kept);

    answer = json(200, c.body);
    load(true);
    ASSERT_NE(state->forecast, nullptr);
    EXPECT_EQ(state->error, std::nullopt);
    ASSERT_TRUE(state->forecastCachedAt);
    // The age shown is that of the saved answer, not the time of the failed load.
    EXPECT_EQ(state->forecastCachedAt->millisecondsSinceEpoch(), kept->fetchedAt.millisecondsSinceEpoch());
    EXPECT_EQ(lastIssue(), "Showing saved Firefall forecast.");
    // Read again after the bad reply: the same body and the same fetch time show that the entry
    // was neither overwritten nor renewed.
    const auto after = orvane::testing::storedCardEntry(kFirefallCacheKind, url);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->body, good);
    EXPECT_EQ(after->fetchedAt, kept->fetchedAt);
  }
}

// No load succeeds in this test, so there is no saved answer to fall back on and the failure
// reaches state->error. A 404 and an unreadable 200 both count as badData, a 503 as server; the
// log line adds the exact cause.
TEST_F(FirefallForecastLoadTest, FailuresKeepTheShownForecastAndReportTheirOutcome) {
  struct Case {
    LocalHttpServer::Response reply;
    common::FetchOutcome outcome;
    const char* logged;
  };
  const Case cases[] = {
      {json(404, "{}"), common::FetchOutcome::badData, "(badData): not found"},
      {json(503, "{}"), common::FetchOutcome::server, "(server): firefall forecast failed (HTTP 503)"},
      {json(200, "<html>quota</html>"), common::FetchOutcome::badData,
       "(badData): firefall forecast: the answer is no JSON"},
      {json(200, ""), common::FetchOutcome::badData, "(badData): firefall forecast: the answer is empty"},
      {json(200, R"({"hourly": {"time": "soon"}})"), common::FetchOutcome::badData,
       "(badData): firefall forecast: \"hourly.time\" is not a list"},
      {json(200, R"({"daily": {}})"), common::FetchOutcome::badData,
       "(badData): firefall forecast: \"hourly\" is not a map"},
  };
  for (const Case& c : cases) {
    // Created anew for each case and before its load, so a line logged by an earlier case cannot
    // satisfy the check.
    orvane::testing::LogCapture log;
    // A new state starts with an empty error and issue log, but also without a message lookup,
    // which is why the lookup is set again.
    state = std::make_shared<FirefallForecastState>();
    state->messages = [this](std::string_view key) { return common::viewMessage(&host, key).toStdString(); };
    auto shown = std::make_shared<const FirefallForecast>(FirefallForecast{{FirefallDay{}}});
    state->forecast = shown;
    answer = c.reply;
    load(true);
    EXPECT_EQ(state->error, c.outcome) << c.reply.status << " " << c.reply.body;
    EXPECT_TRUE(log.contains(std::string("[firefall] forecast not loaded ") + c.logged)) << c.logged;
    // Compares pointers, so the very same forecast object must remain, not an equal copy.
    EXPECT_EQ(state->forecast, shown) << "the earlier forecast stays";
    EXPECT_FALSE(state->busy);
    ASSERT_EQ(state->issues.issueLogEntries().size(), 1u);
    EXPECT_EQ(state->issues.issueLogEntries()[0].level, common::CardSeverity::error);
    const base::MessageLookup messages = state->messages;
    // The card's log gets the general text for the outcome, while the technical detail goes to the
    // program log checked above.
    EXPECT_EQ(lastIssue(), common::describeFetchOutcome(messages, c.outcome));
  }
}

TEST_F(FirefallForecastLoadTest, AnUnreachableServerIsReportedAsSuch) {
  // The server is destroyed when the lambda returns, after its URL has been copied out, which
  // leaves an address where nothing listens.
  const std::string closed = [] {
    LocalHttpServer gone;
    return gone.baseUrl();
  }();
  forecastServiceSettings().hosts = forecastHostsAt(closed);
  load(true);
  EXPECT_EQ(state->error, common::FetchOutcome::unreachable);
}

TEST_F(FirefallForecastLoadTest, ALoadUnderWayTakesNoSecondAndACardThatWentGetsNothing) {
  answer.delay = std::chrono::milliseconds(200);
  bool firstDone = false;
  // The state and the flag are parameters, not captures: the lambda object dies at the end of this
  // statement, while parameters live on in the coroutine's frame. The flag is a reference to a
  // local, so the test has to wait for it before returning.
  platform::runDetached([](std::shared_ptr<FirefallForecastState> s, bool& done) -> QCoro::Task<> {
    co_await refreshFirefall(s, false);
    done = true;
  }(state, firstDone));
  // Already true without running the event loop, because the coroutine runs up to its first
  // suspension inside the call.
  ASSERT_TRUE(state->busy);
  load(true);  // returns at once
  EXPECT_TRUE(state->busy);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return firstDone; }, std::chrono::seconds(60)));
  // One request in total: the forced load made meanwhile was dropped, not queued.
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_NE(state->forecast, nullptr);

  // The card goes while its load runs: nothing is left to change.
  std::weak_ptr<FirefallForecastState> weak = state;
  bool secondDone = false;
  // This coroutine holds only a weak pointer. A shared one, as in the first half, would keep the
  // state alive in the frame, and the reset below would destroy nothing.
  platform::runDetached([](std::weak_ptr<FirefallForecastState> s, bool& done) -> QCoro::Task<> {
    co_await refreshFirefall(s, true);
    done = true;
  }(weak, secondDone));
  // Gives up the fixture's ownership while the reply is still held back by the 200 ms delay, so
  // the load resumes with no state to write to.
  state.reset();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return secondDone; }, std::chrono::seconds(60)));
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace orvane::weather
