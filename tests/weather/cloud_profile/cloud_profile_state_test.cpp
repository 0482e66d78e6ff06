/*
 * Tests the card's state object without widgets: which requests it makes, what it keeps from the
 * answers and when it loads again. A load takes the point forecast, finds the subject's event or
 * time, then asks for a profile along that sight line and for the terrain under it. Changes of
 * subject, date, slider or planning time go through the state's handlers, which decide between a
 * repaint, a delayed reload and an immediate one. Tests follow this through the revision counter,
 * the loading flags and the number of profile requests the server has seen.
 */
#include "weather/cloud_profile/cloud_profile_state.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>

#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "profile_test_server.h"
#include "root/locales/message_classes.h"
#include "common/l10n/message_lookup.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "weather/forecast/cloud_profile_service.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/point_forecast_service.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using orvane::testing::runLoopUntil;
using Response = testing::LocalHttpServer::Response;

Response json(std::string body, int status = 200, std::chrono::milliseconds delay = {}) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = std::move(body), .delay = delay};
}

class CloudProfileStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cached answers would hide requests, and the tests count them, so the shared caches and logs
    // are emptied before a state exists.
    resetProfileRequestCacheForTesting();
    resetPointForecastServiceForTesting();
    resetForecastRequestsForTesting();
    weatherModelChoice().setValue(std::nullopt);
    const std::string base = server.baseUrl();
    forecastServiceSettings() = ForecastServiceSettings{.hosts = {base, base, base, base, base, base, base, base}};
    setForecastClockForTesting([] { return DateTime::utc(2027, 3, 20, 12, 10); });
    app.messages = root::lookupCardMessages(common::parseLocaleName("en"));
    // Both kinds of request share one path, so the handler tells them apart by content. It reads
    // the fixture's fields as a request arrives, which lets a test switch to failures halfway
    // through. A profile is delayed by 400 ms only when its number of points matches
    // `slowProfilesOf`, so one subject can be slowed and another not.
    server.routeHandler("GET", "/v1/forecast", [this](const testing::RecordedRequest& request) {
      if (!testing::isProfileRequest(request)) return forecast;
      const std::size_t points = testing::pointCount(request);
      if (profileFailure) return *profileFailure;
      return json(testing::profileAnswer(points, profileHours), 200,
                  slowProfilesOf == points ? std::chrono::milliseconds(400) : std::chrono::milliseconds(0));
    });
    state = std::make_unique<CloudProfileState>(app.services());
  }
  void TearDown() override {
    // The state goes before the microtasks are drained, so work it left queued runs out here and
    // not in the next test.
    state.reset();
    platform::drainMicrotasks();
    setForecastClockForTesting(nullptr);
    forecastServiceSettings() = ForecastServiceSettings{};
    resetProfileRequestCacheForTesting();
    resetPointForecastServiceForTesting();
    resetForecastRequestsForTesting();
  }

  std::string issuesText() const {
    std::string out;
    for (const common::IssueLogEntry& e : state->issueLog.issueLogEntries()) out += "; " + e.message;
    return out;
  }
  // Leaves out point forecast requests, which arrive at the same server.
  std::size_t profileRequests() const {
    const auto& all = server.requests();
    return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), testing::isProfileRequest));
  }
  // Runs the load to its end, so a test can check the result on the next line.
  void load(bool refresh = false) { orvane::testing::runTask(state->loadCloudProfile(refresh)); }
  // Until the state's loads are over and `requests` profile requests were made.
  void waitForLoads(std::size_t requests) {
    // The count must match exactly. A reload that never starts and one request too many both end
    // in a timeout, whose message lists the counts and the logged issues.
    ASSERT_TRUE(runLoopUntil([&] {
      platform::drainMicrotasks();
      return !state->loading && !state->reloadPending() && profileRequests() == requests;
    })) << "profile requests " << profileRequests() << " of " << requests << issuesText();
  }

  testing::LocalHttpServer server;
  Response forecast = json(testing::forecastAnswer());
  // While this is empty, profile requests get a normal answer.
  std::optional<Response> profileFailure;
  int profileHours = 48;
  // Subjects differ in their number of points, 17 for a sunset and 21 for a time subject, and so
  // the count picks whose answer is slow.
  std::size_t slowProfilesOf = 0;
  testing::ProfileTestApp app;
  std::unique_ptr<CloudProfileState> state;
};

TEST_F(CloudProfileStateTest, SunsetLoadsTheEventsSightLineAndChartData) {
  EXPECT_TRUE(state->loading) << "a card starts loading";
  load();
  ASSERT_TRUE(state->event);
  EXPECT_EQ(state->event->direction, RiseSet::set);
  EXPECT_TRUE(isSameDay(state->event->localTime, testing::kNow));
  EXPECT_GT(state->event->azimuth, 260);
  EXPECT_LT(state->event->azimuth, 280) << "an equinox sunset sets in the west";
  // The order is that of the request: the observer at 0, then 13 points ahead, then 3 behind as
  // negative distances, 17 in all. Heights and profile answers are matched to it by index.
  EXPECT_EQ(state->distances,
            (std::vector<double>{0, 10, 25, 45, 70, 100, 150, 220, 320, 450, 650, 900, 1200, 1500, -150, -300, -500}));
  ASSERT_EQ(profileRequests(), 1u);
  EXPECT_EQ(testing::pointCount(server.requests().back()), 17u);
  EXPECT_EQ(state->profileSubject, CloudProfileSubject::sunset);
  EXPECT_FALSE(state->loading);

  const std::optional<CloudProfileChartData> data = state->chartData();
  ASSERT_TRUE(data);
  // The chart's data is sorted from the farthest point behind to the farthest ahead, unlike
  // `distances`.
  EXPECT_EQ(data->distancesKm.front(), -500);
  EXPECT_EQ(data->distancesKm.back(), 1500);
  EXPECT_EQ(data->observerElevation, 420);
  EXPECT_FALSE(data->subject);
  EXPECT_EQ(data->drawingTime, testing::kNow) << "the planning time falls on the event's day";
  // Index 0 is now the point 500 km behind, so its expected height is 420 + 500000 / 2000 = 670.
  EXPECT_EQ(data->terrainHeights[0], 420 + 500000 / 2000.0);
  EXPECT_TRUE(state->eventHour()) << "an hourly forecast lies within an hour of every event";
}

TEST_F(CloudProfileStateTest, SlidingATimeSubjectReloadsOnlyInAnotherHour) {
  load();
  state->onProfileSubjectChanged(CloudProfileSubject::sun);
  // The sunset's load made the first profile request and the new subject makes the second.
  waitForLoads(2);
  EXPECT_EQ(state->lastRefreshTime, DateTime::local(2027, 3, 20, 12));
  EXPECT_EQ(testing::pointCount(server.requests().back()), 21u) << "finer points near the observer";
  ASSERT_TRUE(state->chartData());
  EXPECT_EQ(state->chartData()->subject, CloudProfileSubject::sun);

  const int revision = state->revision.value();
  // 12:45 is in the hour that was loaded for 12:10, so the data still fits and only the drawing
  // changes.
  state->onProfileSliderChanged(DateTime::local(2027, 3, 20, 12, 45));
  EXPECT_EQ(state->revision.value(), revision + 1) << "a drag step repaints";
  EXPECT_FALSE(state->reloadPending()) << "within the loaded hour";
  EXPECT_FALSE(state->loading);

  // 13:05 needs another hour's data, yet nothing is requested at this point: the reload is only
  // pending, so that a drag across many hours doesn't load them all.
  state->onProfileSliderChanged(DateTime::local(2027, 3, 20, 13, 5));
  EXPECT_TRUE(state->reloadPending()) << "the next hour waits for the drag to rest";
  EXPECT_EQ(profileRequests(), 2u);
  waitForLoads(3);
  EXPECT_EQ(state->lastRefreshTime, DateTime::local(2027, 3, 20, 13));

  // Hour 13 is already loaded by now, so releasing at 13:20 stores the time without a request.
  state->onProfileSliderEnd(DateTime::local(2027, 3, 20, 13, 20));
  EXPECT_EQ(state->localTime, DateTime::local(2027, 3, 20, 13, 20)) << "no planning context: the card keeps it";
  EXPECT_TRUE(app.planningTimesSet.empty());
  EXPECT_FALSE(state->loading) << "the same hour";

  state->onProfileSliderEnd(DateTime::local(2027, 3, 20, 16, 0));
  EXPECT_FALSE(state->reloadPending()) << "a release reloads at once";
  EXPECT_TRUE(state->loading);
  waitForLoads(4);
  EXPECT_EQ(state->lastRefreshTime, DateTime::local(2027, 3, 20, 16));
}

TEST_F(CloudProfileStateTest, WithAPlanningContextACommittedTimeBecomesThePlanningTime) {
  app.planningTime = DateTime::local(2027, 3, 20, 9, 30);
  // Fields are set directly instead of through the handlers, so no load starts. The 08:00 is there
  // to show that a commit clears the card's own time.
  state->subject = CloudProfileSubject::moon;
  state->localTime = DateTime::local(2027, 3, 20, 8);
  state->commitProfileTime(DateTime::local(2027, 3, 20, 22, 15));
  EXPECT_FALSE(state->localTime);
  ASSERT_EQ(app.planningTimesSet.size(), 1u);
  EXPECT_EQ(app.planningTimesSet[0], DateTime::utc(2027, 3, 20, 22, 15)) << "read on the display zone's clock";
  // The test app records the time it was given but doesn't apply it, so the state still reads
  // 09:30 from the planning context.
  EXPECT_EQ(state->selectedProfileTime(), DateTime::local(2027, 3, 20, 9, 30)) << "until the planning clock follows";
}

TEST_F(CloudProfileStateTest, NewerLoadWinsOverAnOlderOneThatAnswersLater) {
  slowProfilesOf = 17;  // the sunset's request
  // Started without waiting, so that a second load can overtake it.
  platform::runDetached(state->loadCloudProfile(false));
  // The first request must have reached the server before the subject changes; otherwise the older
  // load might never have an answer to deliver late.
  ASSERT_TRUE(runLoopUntil([&] { return profileRequests() == 1; }));
  state->onProfileSubjectChanged(CloudProfileSubject::moon);
  // Two cached answers mean the slow one is in as well. The lines below let the older load resume,
  // which is the moment it could overwrite the newer result.
  ASSERT_TRUE(runLoopUntil([&] { return profileRequestCache().answers.size() == 2; })) << "both answers landed";
  platform::drainMicrotasks();
  QCoreApplication::processEvents();
  EXPECT_EQ(state->profileSubject, CloudProfileSubject::moon);
  // 21 points belong to a time subject; the late sunset answer would have left 17.
  EXPECT_EQ(state->distances.size(), 21u);
  EXPECT_EQ(state->event->body, SkyBody::moon);
  EXPECT_FALSE(state->loading);
}

TEST_F(CloudProfileStateTest, FailedProfileIsReportedAndThePreviousOneStays) {
  load();
  ASSERT_TRUE(state->profile);
  // From here on profile requests fail while point forecasts still succeed.
  profileFailure = json("{}", 500);
  orvane::testing::runTask(state->refreshCloudProfile());
  EXPECT_FALSE(state->loading);
  EXPECT_FALSE(state->refreshing);
  ASSERT_FALSE(state->issueLog.issueLogEntries().empty());
  EXPECT_EQ(state->issueLog.issueLogEntries().back().message, "Server error, try again later");
  EXPECT_TRUE(state->chartData()) << "the sunset's profile is still shown";

  // The forecast is reused; the new subject's profile fails too.
  state->onProfileSubjectChanged(CloudProfileSubject::milkyWayCenter);
  // The third request follows the first load and the failed refresh. Failed requests count too.
  waitForLoads(3);
  EXPECT_EQ(state->issueLog.issueLogEntries().back().message, "Server error, try again later");
  // A profile is shown only for the subject it was loaded for, so the sunset's data isn't drawn
  // for the new one.
  EXPECT_FALSE(state->chartData()) << "the kept profile is another subject's";
}

TEST_F(CloudProfileStateTest, DaysBeyondTheForecastOrTheProfileHaveNoChart) {
  profileHours = 24;  // the profile ends before the second sunset
  state->onProfileDatePicked(DateTime::local(2027, 3, 21));
  // The one request is the profile for the 21st; it is answered, but with too few hours to reach
  // that evening.
  waitForLoads(1);
  ASSERT_TRUE(state->event);
  EXPECT_EQ(state->event->localTime.day(), 21);
  EXPECT_TRUE(state->beyondForecast());
  EXPECT_FALSE(state->chartData());
  EXPECT_FALSE(state->eventHour() && !state->profile) << "the forecast hour is there, the profile is not";

  state->onProfileDatePicked(DateTime::local(2027, 3, 27));
  // The count stays at 1: without an event there is no direction to look in, so no profile is
  // requested.
  waitForLoads(1);
  EXPECT_FALSE(state->event) << "the forecast has no sunset that day";
  EXPECT_FALSE(state->beyondForecast());
  EXPECT_FALSE(state->chartData());
}

TEST_F(CloudProfileStateTest, PickingTheShownDateDoesNothingAndAnotherKeepsTheClockTime) {
  load();
  const int revision = state->revision.value();
  // Only the day is compared, so 23:59 on the shown day is no change.
  state->onProfileDatePicked(DateTime::local(2027, 3, 20, 23, 59));
  EXPECT_EQ(state->revision.value(), revision);
  EXPECT_EQ(profileRequests(), 1u);

  state->subject = CloudProfileSubject::sun;
  state->localTime = DateTime::local(2027, 3, 20, 14, 35);
  // The picked date carries midnight, but the card combines its day with the old 14:35.
  state->onProfileDatePicked(DateTime::local(2027, 3, 21));
  EXPECT_EQ(state->localTime, DateTime::local(2027, 3, 21, 14, 35));
  EXPECT_EQ(state->profileBaseTime(), DateTime::local(2027, 3, 21));
  waitForLoads(2);
}

TEST_F(CloudProfileStateTest, TerrainIsAskedAheadAlongTheBearingAndBehindAlongItsOpposite) {
  struct Ask {
    std::vector<double> metres;
    double bearing;
  };
  std::vector<Ask> asks;
  CloudProfileServices services = app.services();
  // The replacement lookup records what it is asked and makes the height depend on the distance,
  // 1000 + m / 1000. A height can thus be traced to its point: 10 km gives 1010 and 500 km gives
  // 1500.
  services.terrainAlong = [&asks](std::vector<double> metres, double, double, double bearing)
      -> QCoro::Task<std::optional<std::vector<std::optional<double>>>> {
    asks.push_back({metres, bearing});
    std::vector<std::optional<double>> heights;
    for (const double m : metres) heights.push_back(1000 + m / 1000);
    co_return heights;
  };
  // The state made in SetUp holds the original services, so a new one is needed for the changed
  // lookup to be used.
  state = std::make_unique<CloudProfileState>(services);
  load();
  ASSERT_TRUE(state->event);
  const double bearing = state->event->azimuth;
  ASSERT_GT(bearing, 180) << "a western sunset: the opposite bearing wraps past 360";
  // One lookup goes ahead and one behind. The observer's own point is in neither, since its height
  // comes with the profile.
  ASSERT_EQ(asks.size(), 2u);
  EXPECT_EQ(asks[0].metres, (std::vector<double>{10000, 25000, 45000, 70000, 100000, 150000, 220000, 320000, 450000,
                                                 650000, 900000, 1200000, 1500000}));
  EXPECT_DOUBLE_EQ(asks[0].bearing, bearing);
  EXPECT_EQ(asks[1].metres, (std::vector<double>{150000, 300000, 500000}));
  EXPECT_DOUBLE_EQ(asks[1].bearing, bearing - 180);
  // The two answers are joined in the order of `distances`, so index 1 is the point 10 km ahead
  // and the last one 500 km behind.
  ASSERT_EQ(state->heights.size(), state->distances.size());
  EXPECT_EQ(state->heights.front(), 420) << "the place's own height is the profile's ground";
  EXPECT_EQ(state->heights[1], 1010);
  EXPECT_EQ(state->heights.back(), 1500);
}

TEST_F(CloudProfileStateTest, AFailedTerrainLookupLeavesThePlacesHeightThenGaps) {
  CloudProfileServices services = app.services();
  services.terrainAlong = [](std::vector<double>, double, double,
                             double) -> QCoro::Task<std::optional<std::vector<std::optional<double>>>> {
    // An empty result means that the whole lookup failed, unlike a list with gaps in it.
    co_return std::nullopt;
  };
  state = std::make_unique<CloudProfileState>(services);
  load();
  ASSERT_EQ(state->heights.size(), 17u);
  EXPECT_EQ(state->heights.front(), 420);
  // The check skips index 0, the observer's height, which doesn't come from the lookup. The other
  // points keep empty entries, so the list still lines up with the distances.
  EXPECT_TRUE(std::all_of(state->heights.begin() + 1, state->heights.end(),
                          [](const std::optional<double>& h) { return !h; }));
  EXPECT_TRUE(state->chartData()) << "the profile is still shown";
  EXPECT_TRUE(state->issueLog.issueLogEntries().empty()) << "the terrain fails softly";
}

TEST_F(CloudProfileStateTest, ThePlanningTimeReloadsATimeSubjectOnlyInAnotherHour) {
  app.planningTime = DateTime::local(2027, 3, 20, 12, 10);
  state->subject = CloudProfileSubject::moon;
  load();
  EXPECT_EQ(state->lastRefreshTime, DateTime::local(2027, 3, 20, 12));
  ASSERT_EQ(profileRequests(), 1u);
  const int revision = state->revision.value();
  app.planningTime = DateTime::local(2027, 3, 20, 12, 30);
  state->scheduleProfileReload();
  EXPECT_EQ(state->revision.value(), revision + 1) << "the card still redraws";
  EXPECT_FALSE(state->loading) << "20 minutes on, within the loaded hour";
  // 13:00 exactly already belongs to the next hour. Unlike a slider drag, a changed planning time
  // does not wait before it reloads.
  app.planningTime = DateTime::local(2027, 3, 20, 13, 0);
  state->scheduleProfileReload();
  EXPECT_TRUE(state->loading) << "the next hour reloads at once";
  waitForLoads(2);
  EXPECT_EQ(state->lastRefreshTime, DateTime::local(2027, 3, 20, 13));
}

TEST_F(CloudProfileStateTest, ChoosingTheShownSubjectAgainChangesNothing) {
  load();
  const int revision = state->revision.value();
  state->onProfileSubjectChanged(CloudProfileSubject::sunset);
  EXPECT_EQ(state->revision.value(), revision);
  EXPECT_FALSE(state->loading);
  EXPECT_EQ(profileRequests(), 1u);
}

TEST_F(CloudProfileStateTest, WithoutAPlaceTheLoadOnlyStopsLoading) {
  // The place is removed after the state was created and is still noticed, so the load reads it
  // when it runs.
  app.place.reset();
  load();
  EXPECT_FALSE(state->loading);
  // This counts requests of both kinds: not even the point forecast is asked for.
  EXPECT_EQ(server.requests().size(), 0u);
  EXPECT_FALSE(state->chartData());
}

TEST_F(CloudProfileStateTest, NothingIsScheduledOnceTheCardIsGone) {
  load();
  state->subject = CloudProfileSubject::sun;
  state->shown = false;
  const int revision = state->revision.value();
  // 18:00 would need another hour's data and so schedule a reload, but a state that is no longer
  // shown ignores the change altogether.
  state->onProfileSliderChanged(DateTime::local(2027, 3, 20, 18));
  EXPECT_EQ(state->revision.value(), revision);
  EXPECT_FALSE(state->reloadPending());
}

}  // namespace
}  // namespace orvane::weather
