/*
 * Runs the loads and the summit choice of the cloud-sea card against a local HTTP server and
 * checks the CloudSeaCardState they leave behind. The preferences point both the backend and the
 * forecast service at that server, whose handlers count or record the requests, so a test can tell
 * a stored answer from a new one. A second fixture builds on the first and puts a recording
 * horizon rater into the global port, to see how rated light gets into the forecast and what a
 * failed rating leaves.
 */
#include "planning/summits/cloud_sea_card_state.h"

#include <QUuid>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>
#include <nlohmann/json.hpp>
#include <string>

#include "common/backend/backend_settings.h"
#include "planning/summits/cloud_sea_forecast_fetch.h"
#include "planning/summits/core/cloud_sea_day.h"
#include "planning/summits/ports.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "platform/core/async.h"

namespace orvane::planning {
namespace {

using common::CardSeverity;
using common::FetchOutcome;
using orvane::testing::LocalHttpServer;
using orvane::testing::RecordedRequest;
using orvane::testing::runTask;

// The latitude also tells the summits apart later: it is what the tests look for in a recorded
// forecast query.
nlohmann::json summitObject(const char* id, double latitude) {
  return {{"mountainId", id}, {"nameEn", id},  {"countryEn", "China"},     {"regionEn", "Anhui"},
          {"lat", latitude},  {"lng", 118.16}, {"viewElevationM", 1800}};
}

// Both hours fall on one date, so buildCloudSeaDays yields a single day and the rater is asked
// about one sunrise and one sunset.
std::string hoursAnswer() {
  return nlohmann::json{{"elevation", 200},
                        {"hourly",
                         {{"time", {"2025-06-21T05:00", "2025-06-21T06:00"}},
                          {"temperature_2m", {6, 7}},
                          {"dew_point_2m", {5, 5}},
                          {"relative_humidity_2m", {95, 90}},
                          {"cloud_cover_low", {20, 20}}}}}
      .dump();
}

class CloudSeaCardStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh address each test: no cache entry of another test answers.
    prefix = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.url(prefix));
    prefs.setString(kCloudSeaForecastBaseUrlKey, server.url(prefix));
    prefs.remove(kCloudSeaSummitIdKey);
    // The handlers read listBody and forecastStatus at each request, so a test can change the next
    // answer without a new route.
    server.route("GET", prefix + "/classes/CloudSeaMountain", [this](const RecordedRequest&) {
      ++listRequests;
      return LocalHttpServer::Response{.body = listBody};
    });
    server.route("GET", prefix + "/v1/forecast", [this](const RecordedRequest& request) {
      forecastQueries.push_back(request.query);
      // Any status but 200 comes with an empty body, so the outcome under test follows from the
      // status alone.
      return LocalHttpServer::Response{.status = forecastStatus,
                                       .body = forecastStatus == 200 ? hoursAnswer() : std::string()};
    });
    // Echoes the key instead of a translation, so the log checks name message keys and do not
    // depend on a language.
    state->messages = [](std::string_view key) { return "text:" + std::string(key); };
    // Captures the fixture and not the state: a state that held itself would outlive the reset in
    // AClosedCardLoadsNothing.
    state->rebuild = [this] { ++rebuilds; };
  }
  // The preferences are one shared instance, while the server ends with the fixture. Keys left
  // behind would send later tests to an address that no longer answers.
  void TearDown() override {
    auto& prefs = platform::Preferences::instance();
    prefs.remove(common::kBackendEndpointKey);
    prefs.remove(kCloudSeaForecastBaseUrlKey);
    prefs.remove(kCloudSeaSummitIdKey);
  }

  LocalHttpServer server;
  std::string prefix;
  std::string listBody =
      nlohmann::json{{"results", {summitObject("huangshan", 30.13), summitObject("emei", 29.52)}}}.dump();
  int listRequests = 0;
  int forecastStatus = 200;
  std::vector<std::string> forecastQueries;
  // The fixture's strong reference keeps the state alive during the loads, which themselves also
  // take a weak one.
  std::shared_ptr<CloudSeaCardState> state = std::make_shared<CloudSeaCardState>();
  int rebuilds = 0;
};

TEST_F(CloudSeaCardStateTest, SelectsTheRememberedSummitAndLoadsItsForecast) {
  platform::Preferences::instance().setString(kCloudSeaSummitIdKey, "emei");
  runTask(loadCloudSeaSummits(state));
  ASSERT_EQ(state->summits.size(), 2u);
  ASSERT_TRUE(state->selectedSummit);
  EXPECT_EQ(state->selectedSummit->id, "emei");
  ASSERT_TRUE(state->forecast);
  EXPECT_EQ(state->forecast->summit.id, "emei");
  ASSERT_EQ(forecastQueries.size(), 1u);
  // rfind from position 0 is a prefix check: the latitude 29.52 has to be the first parameter,
  // written with four decimals.
  EXPECT_EQ(forecastQueries[0].rfind("latitude=29.5200&", 0), 0u) << forecastQueries[0];
  EXPECT_FALSE(state->loading);
  EXPECT_FALSE(state->outcome);
  EXPECT_FALSE(state->cachedAt);
  EXPECT_TRUE(state->issueLog.issueLogEntries().empty());
  EXPECT_GT(rebuilds, 0);

  // An ordinary reload reuses the list and the young forecast; the refresh asks again.
  runTask(loadCloudSeaSummits(state));
  EXPECT_EQ(listRequests, 1);
  EXPECT_EQ(forecastQueries.size(), 1u);
  runTask(loadCloudSeaSummits(state, true, true));
  EXPECT_EQ(listRequests, 2);
  EXPECT_EQ(forecastQueries.size(), 2u);
}

TEST_F(CloudSeaCardStateTest, AGoneSavedIdSelectsTheFirstSummit) {
  platform::Preferences::instance().setString(kCloudSeaSummitIdKey, "removed");
  runTask(loadCloudSeaSummits(state));
  ASSERT_TRUE(state->selectedSummit);
  EXPECT_EQ(state->selectedSummit->id, "huangshan");
}

// The list request itself succeeds with status 200, so notFound stems from the missing summit and
// not from a failed fetch. Without a summit there is no place to ask a forecast for, hence no
// query.
TEST_F(CloudSeaCardStateTest, NoSummitIsNotFoundWithAnError) {
  listBody = R"({"results":[]})";
  runTask(loadCloudSeaSummits(state));
  EXPECT_FALSE(state->selectedSummit);
  EXPECT_EQ(state->outcome, FetchOutcome::notFound);
  EXPECT_FALSE(state->loading);
  EXPECT_TRUE(forecastQueries.empty());
  const auto entries = state->issueLog.issueLogEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, CardSeverity::error);
  EXPECT_EQ(entries[0].message, "text:sun_err_not_found");
}

TEST_F(CloudSeaCardStateTest, AServerDownShowsTheSavedForecastWithAWarning) {
  // Has to run while the status is still 200: it leaves the stored answer that the 503 falls back
  // on.
  runTask(loadCloudSeaSummits(state));
  ASSERT_TRUE(state->forecast);
  forecastStatus = 503;
  runTask(loadCloudSeaForecast(state, true));
  EXPECT_EQ(forecastQueries.size(), 2u) << "forced past the young stored answer";
  ASSERT_TRUE(state->forecast);
  EXPECT_TRUE(state->cachedAt);
  // A saved forecast counts as something to show, so the failure appears only as cachedAt and a
  // warning. Without one the same 503 sets the outcome and logs an error, as the next test shows.
  EXPECT_FALSE(state->outcome);
  const auto entries = state->issueLog.issueLogEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, CardSeverity::warning);
  EXPECT_EQ(entries[0].message, "text:cloud_sea_saved_forecast");
}

TEST_F(CloudSeaCardStateTest, AFailureWithoutASavedForecastSetsItsOutcome) {
  const struct {
    int status;
    FetchOutcome outcome;
  } cases[] = {{404, FetchOutcome::badData}, {400, FetchOutcome::unknown}, {503, FetchOutcome::unknown}};
  for (const auto& c : cases) {
    // Each case at a summit of its own, so that no stored answer stands in.
    const std::string id = "s" + std::to_string(c.status);
    // The status also gives the latitude: 404 becomes 40.4, 400 becomes 40.0 and 503 becomes 50.3,
    // so the queries differ along with the ids.
    listBody = nlohmann::json{{"results", {summitObject(id.c_str(), c.status / 10.0)}}}.dump();
    // A new state drops the outcome and log of the case before; otherwise the check for exactly
    // one entry would count older ones too.
    state = std::make_shared<CloudSeaCardState>();
    forecastStatus = c.status;
    // Forced past the list stored for this same address, so that each case sees its own listBody.
    runTask(loadCloudSeaSummits(state, true));
    EXPECT_FALSE(state->forecast) << c.status;
    EXPECT_EQ(state->outcome, c.outcome) << c.status;
    ASSERT_EQ(state->issueLog.issueLogEntries().size(), 1u);
    EXPECT_EQ(state->issueLog.issueLogEntries()[0].level, CardSeverity::error);
  }
  // Nobody listens on an unused port, so there is no HTTP status at all. That is told apart as
  // unreachable, where an answered 503 was unknown.
  platform::Preferences::instance().setString(kCloudSeaForecastBaseUrlKey,
                                              "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
  runTask(loadCloudSeaForecast(state, true));
  EXPECT_EQ(state->outcome, FetchOutcome::unreachable);
}

TEST_F(CloudSeaCardStateTest, AFailedReloadKeepsTheShownForecast) {
  runTask(loadCloudSeaSummits(state));
  ASSERT_TRUE(state->forecast);
  // The new address sets this apart from the 503 test: no stored answer steps in and the outcome
  // is set, yet the forecast already in the state stays.
  platform::Preferences::instance().setString(kCloudSeaForecastBaseUrlKey,
                                              "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
  runTask(loadCloudSeaForecast(state, true));
  EXPECT_TRUE(state->forecast);
  EXPECT_EQ(state->outcome, FetchOutcome::unreachable);
}

TEST_F(CloudSeaCardStateTest, ChoosingASummitRemembersItAndLoadsItsForecast) {
  runTask(loadCloudSeaSummits(state));
  ASSERT_EQ(forecastQueries.size(), 1u);
  // Choosing what is already selected must not start a load, so the query count stays at 1.
  runTask(selectCloudSeaSummit(state, state->summits[0]));
  EXPECT_EQ(forecastQueries.size(), 1u) << "the selected summit again changes nothing";

  // Planted to show that the load after a real change of summit starts with a cleared log.
  state->issueLog.addIssueError("old");
  runTask(selectCloudSeaSummit(state, state->summits[1]));
  EXPECT_EQ(state->selectedSummit->id, "emei");
  EXPECT_EQ(platform::Preferences::instance().getString(kCloudSeaSummitIdKey), "emei");
  ASSERT_EQ(forecastQueries.size(), 2u);
  ASSERT_TRUE(state->forecast);
  EXPECT_EQ(state->forecast->summit.id, "emei");
  EXPECT_TRUE(state->issueLog.issueLogEntries().empty());
}

TEST_F(CloudSeaCardStateTest, ASummitChosenWhileALoadRunsGetsItsForecastAfterIt) {
  runTask(loadCloudSeaSummits(state));
  ASSERT_EQ(state->selectedSummit->id, "huangshan");
  // Runs up to its first wait and comes back with loading set, which the next check needs. With
  // runTask the load would be over before the choice is made.
  platform::runDetached(loadCloudSeaForecast(state, true));
  ASSERT_TRUE(state->loading);
  // The choice's own load is skipped while the first runs; the first drops
  // its result for the old summit and loads the new one.
  platform::runDetached(selectCloudSeaSummit(state, state->summits[1]));
  // All three conditions are needed: loading alone could be false while the forecast still belongs
  // to the old summit.
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return !state->loading && state->forecast && state->forecast->summit.id == "emei"; }));
  EXPECT_EQ(state->selectedSummit->id, "emei");
  EXPECT_EQ(forecastQueries.back().rfind("latitude=29.5200&", 0), 0u);
}

// A horizon rater that records what it was asked and answers fair for
// every event, with a detail for the first, or fails when told to.
struct RaterLog {
  // Holds the events of the latest call only, whereas forced grows by one entry per call and so
  // also counts the calls.
  std::vector<BodyRiseSetEvent> events;
  std::vector<bool> forced;
  bool fail = false;
};

// Carries no data: the tests only ask whether a detail is there.
struct SeenClouds : CloudSeaHorizonDetail {};

// The events come by value, so the coroutine owns them across a suspension. The log is a bare
// pointer and has to outlive the task; here it is a member of the fixture.
QCoro::Task<std::vector<CloudSeaSunRating>> recordedRating(RaterLog* log, std::vector<BodyRiseSetEvent> events,
                                                           bool force) {
  log->events = events;
  log->forced.push_back(force);
  // Thrown inside a coroutine, this is kept in the task and reaches the caller where it awaits the
  // result.
  if (log->fail) throw std::runtime_error("profiles unreadable");
  // One rating per event in the same order, since the caller matches them by position. Only index
  // 0, the sunrise, gets a detail, so the test can see that it does not spill over to the sunset.
  std::vector<CloudSeaSunRating> ratings(events.size(), CloudSeaSunRating{0.6, {}});
  if (!ratings.empty()) ratings[0].horizonDetail = std::make_shared<SeenClouds>();
  co_return ratings;
}

class CloudSeaSunLightTest : public CloudSeaCardStateTest {
 protected:
  void SetUp() override {
    CloudSeaCardStateTest::SetUp();
    // The lambda is no coroutine itself but passes its arguments on to one, so no suspended frame
    // depends on the closure or its captures.
    saved = cloudSeaHorizonLightPort.exchange(CloudSeaHorizonLightPort{
        .rateSunEventLight = [log = &log](std::vector<BodyRiseSetEvent> events, bool force, double, double) {
          return recordedRating(log, std::move(events), force);
        }});
  }
  void TearDown() override {
    // The rater points at this fixture's log, so the earlier port has to be back before the
    // fixture goes.
    cloudSeaHorizonLightPort.exchange(saved);
    CloudSeaCardStateTest::TearDown();
  }

  RaterLog log;
  std::optional<CloudSeaHorizonLightPort> saved;
};

TEST_F(CloudSeaSunLightTest, TheRatedLightReplacesTheEstimateAndTheRefreshForcesTheRater) {
  runTask(loadCloudSeaSummits(state));
  ASSERT_TRUE(state->forecast);
  ASSERT_EQ(log.events.size(), 2u) << "the day's sunrise and sunset";
  EXPECT_EQ(log.events[0].kind, RiseSetKind::rise);
  EXPECT_EQ(log.events[1].kind, RiseSetKind::set);
  EXPECT_EQ(log.forced, std::vector<bool>{false});
  const std::vector<CloudSeaDay> days = buildCloudSeaDays(*state->forecast);
  ASSERT_EQ(days.size(), 1u);
  ASSERT_TRUE(days[0].sunriseLight && days[0].sunsetLight);
  // The rater's 0.6 has passed through the forecast into the built day; an estimate from the
  // weather would stand here otherwise.
  EXPECT_DOUBLE_EQ(days[0].sunriseLight->score, 0.6);
  EXPECT_TRUE(days[0].sunriseLight->horizonDetail);
  EXPECT_DOUBLE_EQ(days[0].sunsetLight->score, 0.6);
  EXPECT_FALSE(days[0].sunsetLight->horizonDetail);

  runTask(loadCloudSeaSummits(state, true, true));
  EXPECT_EQ(log.forced, (std::vector<bool>{false, true}));
}

// A rating is an extra on top of the forecast: when it throws, the scores stay empty, and neither
// outcome nor log shows anything.
TEST_F(CloudSeaSunLightTest, AFailedRatingKeepsTheEstimateAndFailsNothing) {
  log.fail = true;
  runTask(loadCloudSeaSummits(state));
  ASSERT_TRUE(state->forecast);
  EXPECT_FALSE(state->outcome);
  EXPECT_TRUE(state->issueLog.issueLogEntries().empty());
  EXPECT_TRUE(state->forecast->sunriseScores.empty());
  const std::vector<CloudSeaDay> days = buildCloudSeaDays(*state->forecast);
  ASSERT_EQ(days.size(), 1u);
  ASSERT_TRUE(days[0].sunriseLight);
  // Works out the estimate a second time from the same hours, so the test compares with the
  // weather-based score without a fixed number.
  const std::optional<SunEventWithWeather> sunrise = findSunEventInSamples(state->forecast->hours, true);
  ASSERT_TRUE(sunrise);
  EXPECT_DOUBLE_EQ(days[0].sunriseLight->score, sunEventLightScore(sunrise->nearest));
}

TEST_F(CloudSeaCardStateTest, AClosedCardLoadsNothing) {
  std::weak_ptr<CloudSeaCardState> gone = state;
  // Drops the only strong reference, so the weak one is expired before either load starts.
  state.reset();
  // Both loads are forced, so an empty query list cannot be owed to a stored answer.
  runTask(loadCloudSeaSummits(gone, true, true));
  runTask(loadCloudSeaForecast(gone, true));
  EXPECT_TRUE(forecastQueries.empty());
}

}  // namespace
}  // namespace orvane::planning
