/*
 * Runs the flare forecast fetch against a local HTTP server and checks what the caller gets when
 * the service answers, sends rubbish or is gone. A readable text is returned and stored; when a
 * later fetch fails, the stored text is parsed in its place and marked as coming from the cache,
 * with its original fetch time. With nothing stored, the failure itself comes back with an outcome
 * that names its kind.
 */
#include "weather/sun_imagery/flare_forecast_source.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/net/card_cache_test_support.h"
#include "sun_data_test_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "weather/sun_imagery/core/flare_forecast_fixture.h"

namespace orvane::weather {
namespace {

using common::FetchOutcome;
using orvane::testing::runTask;
using Response = orvane::testing::LocalHttpServer::Response;

constexpr const char* kPath = "/swpc/text/3-day-forecast.txt";

class FlareForecastSourceTest : public ::testing::Test {
 protected:
  // Optional so that a test can stop the server midway with reset() or start a new one with
  // emplace(). It is already running when the test body begins.
  std::optional<testing::SunDataTestServer> server_{std::in_place};
};

TEST_F(FlareForecastSourceTest, TheBlackoutTableAndTheStoredTextWhenTheServiceStops) {
  server_->route(kPath, Response{.headers = {{"Content-Type", "text/plain"}}, .body = fixtures::kThreeDayForecast});
  const auto forecast = runTask(fetchFlareForecast());
  ASSERT_TRUE(forecast.ok()) << forecast.error().text();
  ASSERT_EQ(forecast->value.size(), 3u);
  EXPECT_EQ(forecast->value.at(0).r1r2Percent, 75);
  EXPECT_EQ(forecast->value.at(2).r3Percent, 20);
  ASSERT_TRUE(forecast->value.at(0).date);
  EXPECT_EQ(forecast->value.at(0).date->month(), 5);
  EXPECT_EQ(forecast->value.at(0).date->day(), 11);
  EXPECT_FALSE(forecast->fromCache);

  // With the server gone, the second fetch can succeed only from the text stored by the first.
  server_.reset();
  const auto stored = runTask(fetchFlareForecast());
  ASSERT_TRUE(stored.ok()) << stored.error().text();
  EXPECT_TRUE(stored->fromCache);
  EXPECT_EQ(stored->value, forecast->value);
  ASSERT_TRUE(stored->fetchedAt);
  // The stored forecast reports when it was downloaded, not when it was read back.
  EXPECT_EQ(stored->fetchedAt->millisecondsSinceEpoch(), forecast->fetchedAt->millisecondsSinceEpoch());
}

// A text without the blackout table never replaces the stored one: the card
// gets the stored forecast with its age, and the entry stays as it was.
TEST_F(FlareForecastSourceTest, AnUnreadableTextGivesTheStoredForecastWithItsAge) {
  const std::string good = fixtures::kThreeDayForecast;
  // The card cache files the text under its full URL, so the test looks up the entry with the same
  // URL that the source requests.
  const std::string url = swpcProductUrl(kThreeDayForecastPath);
  // Three kinds of damage, all sent with a success status: the text cut off before its blackout
  // table, an HTML page, and an empty body.
  for (const std::string& broken : {good.substr(0, good.find("R1-R2")), std::string("<html>Bad gateway</html>"),
                                    std::string()}) {
    SCOPED_TRACE(broken);
    // Each round stores the good text again, so the comparison starts from an entry written in
    // this round.
    server_->route(kPath, Response{.body = good});
    const auto fresh = runTask(fetchFlareForecast());
    ASSERT_TRUE(fresh.ok()) << fresh.error().text();
    const auto kept = orvane::testing::storedCardEntry("sun", url);
    ASSERT_TRUE(kept);

    server_->route(kPath, Response{.body = broken});
    const auto stored = runTask(fetchFlareForecast());
    ASSERT_TRUE(stored.ok()) << stored.error().text();
    EXPECT_EQ(stored->value, fresh->value);
    EXPECT_TRUE(stored->fromCache);
    ASSERT_TRUE(stored->fetchedAt);
    EXPECT_EQ(stored->fetchedAt->millisecondsSinceEpoch(), kept->fetchedAt.millisecondsSinceEpoch());
    const auto after = orvane::testing::storedCardEntry("sun", url);
    ASSERT_TRUE(after);
    // Both body and time must be unchanged: a rewritten time would make the old forecast look
    // fresh.
    EXPECT_EQ(after->body, good);
    EXPECT_EQ(after->fetchedAt, kept->fetchedAt);
  }
}

// Only 404 counts as not found; 403 is grouped with the server errors. The last case arrives with
// a success status and has an R1-R2 row, yet still fails as bad data.
TEST_F(FlareForecastSourceTest, FailuresAreNeverFromTheCache) {
  const struct {
    Response answer;
    FetchOutcome outcome;
  } cases[] = {
      {Response{.status = 404}, FetchOutcome::notFound},
      {Response{.status = 503}, FetchOutcome::server},
      {Response{.status = 403}, FetchOutcome::server},
      {Response{.body = ":Product: 3-Day Forecast\nR1-R2 10% 10% 10%\n"}, FetchOutcome::badData},
  };
  for (const auto& c : cases) {
    // emplace() destroys the previous server before it starts the next, so each case has its own
    // routes.
    server_.emplace();
    server_->route(kPath, c.answer);
    const auto forecast = runTask(fetchFlareForecast());
    ASSERT_FALSE(forecast.ok()) << c.answer.status;
    EXPECT_EQ(forecast.error().outcome(), c.outcome) << c.answer.status;
  }
  server_.reset();
  // The base URL now points at a loopback port where no listener is expected, so the connection
  // itself fails and no HTTP status is involved.
  platform::Preferences::instance().setString(kSwpcBaseUrlKey, "http://127.0.0.1:9");
  orvane::testing::LogCapture log;
  const auto unreachable = runTask(fetchFlareForecast());
  ASSERT_FALSE(unreachable.ok());
  EXPECT_EQ(unreachable.error().outcome(), FetchOutcome::unreachable);
  EXPECT_TRUE(log.contains("flare forecast fetch failed: "));
}

}  // namespace
}  // namespace orvane::weather
