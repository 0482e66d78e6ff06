// The aircraft feed poller on a manual clock against a local feed server that
// counts requests: its timer, single-flight fetches, transit page holds,
// source fallback, settings and published state.
#include "aerospace/aircraft/aircraft_feed_poller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "aerospace/aircraft/aircraft_feed_request_log.h"
#include "aerospace/aircraft/aircraft_nearby_fetch.h"
#include "aerospace/aircraft/core/aircraft_ground_geometry.h"
#include "aerospace/aircraft/core/aircraft_poll_schedule.h"
#include "common/context/planning_context.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using namespace std::chrono_literals;
using testing::LocalHttpServer;
using testing::runLoopUntil;

// One aircraft near (0, 0), flying east.
constexpr const char* kOneAircraft =
    R"({"ac":[{"hex":"abc123","flight":"TEST1","lat":0.2,"lon":0.1,"alt_baro":30000,"alt_geom":30500,)"
    R"("gs":400,"track":90,"seen_pos":1}]})";

// Two kinds of time meet here: the poller's timers and wall clock follow the manual clock, while
// requests to the local server take real time. A test therefore moves the clock with advance and
// waits for answers with settle; moving the clock alone does not bring an answer in.
class AircraftFeedPollerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Preferences& prefs = platform::Preferences::instance();
    // Each source gets a path of its own on the one server, so the request count of a path tells
    // which source was asked and how often.
    prefs.setString(kAirplanesLiveUrlKey, server.url("/airplanes?lat={lat}&lon={lon}&dist={radius}"));
    prefs.setString(kAdsbFiUrlKey, server.url("/adsbfi?lat={lat}&lon={lon}&dist={radius}"));
    prefs.setString(kAdsbLolUrlKey, server.url("/adsblol?lat={lat}&lon={lon}&dist={radius}"));
    for (const char* path : {"/airplanes", "/adsbfi", "/adsblol"}) serve(path, kOneAircraft);
    poller = std::make_unique<AircraftFeedPoller>(AircraftFeedPoller::Clock{
        .now = [this] { return wallNow(); },
        .timers = &clock,
    });
    // Noon at (0, 0): the Sun stands high.
    poller->observer = [] { return TransitObserver{0, 0, 0}; };
  }

  // The order matters: a running fetch still works on the poller, so it ends before the poller
  // goes. The transit watch is an application-wide switch and would otherwise stay on for the next
  // test. Microtasks still queued are run last, while the clock and the server exist.
  void TearDown() override {
    settle();
    transitWatchEnabled().setValue(false);
    poller.reset();
    platform::drainMicrotasks();
  }

  // Serving a path again changes what its later requests get, which is how a test lets a source
  // fail or recover halfway. A delay passes in real time and keeps a fetch running while the test
  // acts.
  void serve(const std::string& path, std::string body, int status = 200,
             std::chrono::milliseconds delay = 0ms) {
    server.route("GET", path,
                 {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = std::move(body),
                  .delay = delay});
  }

  // Wall time is the start plus what the manual clock has moved, so after advance(6s) it is
  // 12:00:06. Retry times and poll timers thus stay in step.
  base::DateTime wallNow() const {
    return start.add(base::Duration({.microseconds = clock.now().count()}));
  }

  // Lets running fetches end.
  void settle() {
    ASSERT_TRUE(runLoopUntil([this] { return !poller || !poller->fetchRunning; }));
  }

  // Moves the clock a second at a time, letting each poll's fetch end
  // before the next second.
  void advance(std::chrono::seconds span) {
    for (std::chrono::seconds moved{0}; moved < span; ++moved) {
      clock.advance(1s);
      // Work queued by the tick has to run before settle looks at fetchRunning, or a fetch about
      // to start could be missed.
      platform::drainMicrotasks();
      settle();
    }
  }

  std::size_t requests(std::string_view path) const { return server.requestCount(path); }

  // Members are destroyed in reverse order, so the poller, declared last, goes before the clock it
  // points to, the start time its now callback reads and the server it asks.
  LocalHttpServer server;
  platform::ui::ManualAnimationClock clock;
  // A fixed moment puts the Sun and the Moon in the same places on each run, so predictions do not
  // depend on the day the test is run.
  base::DateTime start = base::DateTime::utc(2026, 12, 29, 12, 0, 0);
  std::unique_ptr<AircraftFeedPoller> poller;
};

TEST_F(AircraftFeedPollerTest, PollingFetchesAtOnceAndThenEveryIdlePeriod) {
  poller->setPolling(true);
  settle();
  EXPECT_EQ(requests("/airplanes"), 1u);
  const AircraftWatchState state = poller->currentWatchState();
  ASSERT_EQ(state->aircraft->size(), 1u);
  EXPECT_EQ(state->aircraft->front().icao, "abc123");
  ASSERT_TRUE(state->aircraft->front().geometricAltitudeMsl) << "corrected over the geoid";
  // The feed's alt_geom of 30500 is a height over the ellipsoid. The tolerance leaves room for the
  // geoid correction without tying the test to its exact size.
  EXPECT_NEAR(*state->aircraft->front().geometricAltitudeMsl, 30500, 200);
  EXPECT_FALSE(state->loading);
  EXPECT_EQ(state->radiusNm, 80) << "the live feed's floor";
  EXPECT_TRUE(state->predictions);
  EXPECT_EQ(state->fetchedAt, wallNow());
  EXPECT_EQ(poller->countdown.value(), 6);

  // The countdown goes from 6 to 1 in the first five seconds. The sixth second brings the second
  // request, and six more bring the third.
  advance(5s);
  EXPECT_EQ(requests("/airplanes"), 1u);
  EXPECT_EQ(poller->countdown.value(), 1);
  advance(1s);
  EXPECT_EQ(requests("/airplanes"), 2u);
  advance(6s);
  EXPECT_EQ(requests("/airplanes"), 3u);
  EXPECT_NE(poller->currentWatchState()->aircraft, state->aircraft) << "each fetch is a new list";

  poller->setPolling(false);
  advance(30s);
  EXPECT_EQ(requests("/airplanes"), 3u) << "stopped: no timer runs";
  EXPECT_EQ(poller->countdown.value(), 0);
}

TEST_F(AircraftFeedPollerTest, StoppingClearsTheAlertBookkeepingAndTheChosenTransit) {
  int cancels = 0;
  poller->alertHooks.cancelTransitAlerts = [&](AircraftFeedPoller&) { ++cancels; };
  poller->setPolling(true);
  settle();
  cancels = 0;  // the first settings load changed the targets and reset the watch
  // These are filled in by hand, so no real transit is needed: stopping has to clear each of them,
  // whatever put it there.
  poller->fastPolling = true;
  poller->imminentAircraft.setValue({"abc123"});
  poller->imminentTransit.setValue(std::make_shared<AircraftTransitPrediction>());
  setChosenTransit(std::make_shared<AircraftTransitPrediction>());
  poller->setPolling(false);
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(poller->fastPolling);
  EXPECT_TRUE(poller->imminentAircraft.value().empty());
  EXPECT_FALSE(poller->imminentTransit.value());
  EXPECT_FALSE(chosenTransitPrediction().value());
  EXPECT_FALSE(hasChosenTransit().value());
}

TEST_F(AircraftFeedPollerTest, AMovedPlanningPlaceFetchesAgainWhilePolling) {
  poller->setPolling(true);
  settle();
  ASSERT_EQ(requests("/airplanes"), 1u);
  // The state turns to loading within this call, before the new answer is in, so a reader can tell
  // that the aircraft shown belong to the old place.
  common::setPlanningLocation({1.5, 2.5});
  EXPECT_TRUE(poller->currentWatchState()->loading);
  settle();
  EXPECT_EQ(requests("/airplanes"), 2u);
  EXPECT_EQ(poller->countdown.value(), 6) << "the timer starts over";
}

TEST_F(AircraftFeedPollerTest, CameraHalfAnglesNeedACameraAndAFocalLength) {
  poller->captureCamera = [] { return std::optional<AircraftCaptureCamera>{}; };
  EXPECT_EQ(poller->cameraHalfAngles(), (std::pair<std::optional<double>, std::optional<double>>{}));
  // A focal length of 0 means it is not known. It must give no angle, since the formula divides by
  // it.
  poller->captureCamera = [] { return std::optional(AircraftCaptureCamera{36, 24, 0}); };
  EXPECT_FALSE(poller->cameraHalfAngles().first);
  poller->captureCamera = [] { return std::optional(AircraftCaptureCamera{36, 24, 50}); };
  // Half the frame over the focal length is the tangent of the half angle: atan(18 / 50) = 19.8
  // degrees across and atan(12 / 50) = 13.5 degrees high.
  const auto [half, halfHigh] = poller->cameraHalfAngles();
  // A full frame behind 50 mm sees 39.6 by 27.0 degrees.
  EXPECT_NEAR(*half, 19.8, 0.05);
  EXPECT_NEAR(*halfHigh, 13.5, 0.05);
}

TEST_F(AircraftFeedPollerTest, ThePollingNotifierFollowsOnlyAfterTheCall) {
  std::vector<bool> seen;
  auto handle = poller->pollingNotifier.addListener([&] { seen.push_back(poller->pollingNotifier.value()); });
  // The notifier's change waits in the microtask queue, so listeners do not run in the middle of
  // setPolling, and draining the queue delivers one change.
  poller->setPolling(true);
  EXPECT_TRUE(seen.empty());
  platform::drainMicrotasks();
  EXPECT_EQ(seen, std::vector<bool>{true});
}

TEST_F(AircraftFeedPollerTest, OneCycleRunsAndOneMoreIsQueuedWithTheAgainFlag) {
  // Setting the field makes the poller active without the fetch and the timer that setPolling
  // starts, so the requests counted below are only those the test asks for.
  poller->polling = true;
  serve("/airplanes", kOneAircraft, 200, 300ms);
  bool firstDone = false;
  // The lambda needs a name: its coroutine reaches the captures through the lambda object, which
  // must still exist when the answer resumes it. The same goes for the one below.
  auto first = [&]() -> QCoro::Task<> {
    co_await poller->fetchAircraftNow();
    firstDone = true;
  };
  platform::runDetached(first());
  ASSERT_TRUE(poller->fetchRunning);
  testing::runTask(poller->fetchAircraftNow());  // returns at once
  EXPECT_FALSE(firstDone);
  int againDone = 0;
  auto again = [&]() -> QCoro::Task<> {
    co_await poller->fetchAircraftNow(true);
    ++againDone;
  };
  // Two callers ask for another cycle while the first still runs. Both wait for the same queued
  // one, so three waiting callers cost two requests, and a caller who passes the flag gets data
  // fetched after the call.
  platform::runDetached(again());
  platform::runDetached(again());
  ASSERT_TRUE(runLoopUntil([&] { return requests("/airplanes") == 1 && !poller->rerunWaiters.empty(); }));
  EXPECT_EQ(againDone, 0) << "the queued cycle is still to run";
  ASSERT_TRUE(runLoopUntil([&] { return againDone == 2 && firstDone; }));
  EXPECT_EQ(requests("/airplanes"), 2u) << "one running, one queued";
  EXPECT_FALSE(poller->fetchRunning);
}

TEST_F(AircraftFeedPollerTest, TransitPageHoldsFetchOnTheFirstHoldAndTheLastRelease) {
  // The hold is counted even though the poller is inactive, so it is released again before the
  // active part starts from zero.
  poller->holdTransitPage();
  settle();
  EXPECT_EQ(requests("/airplanes"), 0u) << "an inactive poller does not fetch";
  poller->releaseTransitPage();

  poller->polling = true;
  poller->holdTransitPage();
  settle();
  EXPECT_EQ(requests("/airplanes"), 1u);
  EXPECT_LT(poller->currentWatchState()->radiusNm, 80) << "no floor while a transit page is open";
  // This hold takes the count from 1 to 2 and the release brings it back to 1. Only the steps
  // between 0 and 1 fetch, because there the radius floor goes away or comes back.
  poller->holdTransitPage();
  poller->releaseTransitPage();
  settle();
  EXPECT_EQ(requests("/airplanes"), 1u);
  poller->releaseTransitPage();
  settle();
  EXPECT_EQ(requests("/airplanes"), 2u);
  EXPECT_EQ(poller->currentWatchState()->radiusNm, 80);
  poller->releaseTransitPage();
  EXPECT_EQ(poller->transitPageHolds, 0) << "a release without a hold is ignored";
}

TEST_F(AircraftFeedPollerTest, AFailingNetworkIsBackedOffAndTheNextOneAnswers) {
  serve("/airplanes", "nope", 500);
  const std::size_t logged = AircraftFeedRequestLog::instance().entries().size();
  poller->setPolling(true);
  settle();
  EXPECT_EQ(requests("/airplanes"), 1u);
  EXPECT_EQ(requests("/adsbfi"), 1u);
  EXPECT_EQ(poller->currentWatchState()->aircraft->size(), 1u);
  const auto& entries = AircraftFeedRequestLog::instance().entries();
  // The log is shared by the whole application and may hold entries of earlier tests, so the three
  // new ones are read from its end: the failure, the removal of that source, then the answer of
  // the next source.
  ASSERT_GE(entries.size(), logged + 3);
  const auto& failed = entries[entries.size() - 3];
  EXPECT_EQ(failed.label, "airplanes.live");
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.text, "HTTP 500");
  const auto& removed = entries[entries.size() - 2];
  EXPECT_EQ(removed.action, AirplaneAutoSourceAction::temporarilyRemoved);
  EXPECT_EQ(removed.retryTime, wallNow().add(base::Duration({.minutes = 1})));
  EXPECT_EQ(entries.back().label, "adsb.fi");
  EXPECT_TRUE(entries.back().ok);
  EXPECT_EQ(entries.back().text, "1 ac");

  advance(6s);
  EXPECT_EQ(requests("/airplanes"), 1u) << "backed off for a minute";
  EXPECT_EQ(requests("/adsbfi"), 2u);

  // The source would answer again from here on, but its retry time is 60 s after the first poll.
  // The clock stands at 6 s, and 53 more make 59, so the polls up to 54 s still pass it by.
  serve("/airplanes", kOneAircraft);
  advance(53s);
  EXPECT_EQ(requests("/airplanes"), 1u);
  advance(1s);  // the poll at 60 s, when the retry time has come
  EXPECT_EQ(requests("/airplanes"), 2u) << "due again, offered first";
  EXPECT_TRUE(poller->sourceRotation.backoffs.empty()) << "recovered";
}

TEST_F(AircraftFeedPollerTest, EveryNetworkFailingIsAnIssueAndKeepsTheAircraft) {
  poller->setPolling(true);
  settle();
  const LiveAircraftList before = poller->currentWatchState()->aircraft;
  // The status stays 200, so only the error member of the body shows the refusal. An answer like
  // this must count as a failure and not as a sky without aircraft.
  for (const char* path : {"/airplanes", "/adsbfi", "/adsblol"}) serve(path, "{\"error\":\"quota\"}");
  advance(6s);
  EXPECT_EQ(poller->currentWatchState()->aircraft, before);
  EXPECT_FALSE(poller->currentWatchState()->loading);
  const auto issues = poller->issueLog.issueLogEntries();
  ASSERT_FALSE(issues.empty());
  // The sources are tried in order and the last issue comes from the last one, with the provider's
  // own word taken from the body.
  EXPECT_EQ(issues.back().message, "adsb.lol: provider rejected request: quota");
}

TEST_F(AircraftFeedPollerTest, AlertsRunOnlyWhileTheWatchIsOnAndTheChimeAfterEachFetch) {
  int alerts = 0;
  int chimes = 0;
  poller->alertHooks.raiseTransitAlerts = [&](AircraftFeedPoller&, const TransitPredictionResult&) { ++alerts; };
  poller->alertHooks.playDataChime = [&](AircraftFeedPoller&) { ++chimes; };
  poller->setPolling(true);
  settle();
  EXPECT_EQ(alerts, 0);
  EXPECT_EQ(chimes, 1);
  // From here each fetch counts for both hooks. Switching the watch on makes 1 alert call and 2
  // chimes, and the timer's fetch after the feed is stopped makes 2 and 3.
  transitWatchEnabled().setValue(true);
  settle();
  EXPECT_EQ(alerts, 1) << "switching the watch on fetches";
  poller->setPolling(false);
  advance(6s);
  EXPECT_EQ(alerts, 2) << "the watch keeps the timer running without the feed";
  EXPECT_EQ(chimes, 3);
}

TEST_F(AircraftFeedPollerTest, FastPollingRestartsTheTimerOnTheActivePeriod) {
  poller->setPolling(true);
  settle();
  TransitPredictionResult near;
  AircraftTransitPrediction best;
  best.secondsAhead = 60;
  // A separation of 1 degree lies outside the tolerance of 0.5, yet a pass this close and only 60
  // s ahead is enough for fast polling.
  best.separationDeg = 1;
  best.targetAltitudeDeg = 40;
  best.toleranceDeg = 0.5;
  near.set.best = best;
  // The running countdown is not waited out: it falls from 6 to 3, so the second request comes
  // three seconds after the first.
  poller->updateFastPolling(near);
  EXPECT_TRUE(poller->fastPolling);
  EXPECT_EQ(poller->pollPeriodSeconds(), 3);
  EXPECT_EQ(poller->countdown.value(), 3);
  advance(3s);
  EXPECT_EQ(requests("/airplanes"), 2u);
  // That fetch's own result (no transit) ends the fast polling.
  EXPECT_FALSE(poller->fastPolling);
}

// An aircraft at 35,000 ft that crosses the Sun about 30 s after the fetch,
// seen from (0, 0): flying east through the point under the Sun's line of sight.
std::string aircraftCrossingTheSunIn30s(const base::DateTime& at) {
  const TargetSkySample sun = targetSkySamples(0, 0, at.millisecondsSinceEpoch(), 1, {SkyTargetKind::sun}).front();
  const double heightM = 35000 * 0.3048;
  // The line of sight to the Sun reaches the aircraft's height at this ground distance. 35000 ft
  // are 10668 m, and with the Sun about 67 degrees up that is 10668 / 2.33, or some 4.6 km. A Sun
  // near the horizon would put the point very far away, which is why the tests start at noon.
  const double groundM = heightM / std::tan(*sun.sunAltitude * std::numbers::pi / 180);
  const auto [crossLat, crossLon] = destinationPointMetres(*sun.sunAzimuth, 0, 0, groundM);
  // The aircraft flies east, so it starts west of the crossing by 30 s of flight: 400 knots are
  // 205.8 m/s, which makes about 6170 m.
  const auto [lat, lon] = destinationPointMetres(270, crossLat, crossLon, 400 * 0.514444 * 30);
  return R"({"ac":[{"hex":"sun001","flight":"SUNNY","lat":)" + std::to_string(lat) + R"(,"lon":)" +
         std::to_string(lon) + R"(,"alt_baro":34800,"alt_geom":35000,"gs":400,"track":90,"seen_pos":0}]})";
}

TEST_F(AircraftFeedPollerTest, APredictedTransitRaisesTheAlertsAndPollsFast) {
  serve("/airplanes", aircraftCrossingTheSunIn30s(wallNow()));
  std::vector<AircraftTransitPrediction> handed;
  poller->alertHooks.raiseTransitAlerts = [&](AircraftFeedPoller&, const TransitPredictionResult& result) {
    if (result.set.best) handed.push_back(*result.set.best);
  };
  transitWatchEnabled().setValue(true);
  testing::runTask(poller->fetchAircraftNow());
  ASSERT_EQ(handed.size(), 1u);
  const AircraftTransitPrediction& best = handed.front();
  EXPECT_EQ(best.aircraft.icao, "sun001");
  EXPECT_EQ(best.target, SkyTargetKind::sun);
  // The crossing was laid out for the Sun's place at the fetch and for a height without geoid
  // correction, so the predicted time may be slightly off 30.
  EXPECT_NEAR(best.secondsAhead, 30, 3);
  EXPECT_TRUE(isTransitPrediction(best)) << best.separationDeg;
  const AircraftWatchState state = poller->currentWatchState();
  ASSERT_TRUE(state->best);
  EXPECT_EQ(state->best->aircraft.icao, "sun001");
  EXPECT_LT(state->radiusNm, 80) << "the watch alone has no floor";
  EXPECT_TRUE(poller->fastPolling);
  EXPECT_EQ(poller->pollPeriodSeconds(), 3);
  advance(3s);
  EXPECT_EQ(requests("/airplanes"), 2u) << "the next poll after the active period";
}

TEST_F(AircraftFeedPollerTest, WithNoTargetUpTheWatchAloneSkipsTheFetch) {
  // With the Sun as the only target, a Moon above the horizon cannot call for a fetch. The
  // observer at longitude 180 has midnight when it is 12:00 UTC, so the Sun is down.
  platform::Preferences::instance().setStringList(kAircraftTargetsKey, {"sun"});
  poller->loadAircraftSourceSettings();
  poller->observer = [] { return TransitObserver{0, 180, 0}; };  // midnight
  transitWatchEnabled().setValue(true);
  testing::runTask(poller->fetchAircraftNow());
  EXPECT_EQ(requests("/airplanes"), 0u);
  EXPECT_TRUE(poller->currentWatchState()->targetsDown);
  EXPECT_FALSE(poller->currentWatchState()->loading);
}

TEST_F(AircraftFeedPollerTest, ACycleThatOutlivesASettingsLoadPublishesNothing) {
  poller->polling = true;
  serve("/airplanes", kOneAircraft, 200, 300ms);
  platform::runDetached(poller->fetchAircraftNow());
  // The load comes while the answer is still on its way. The request is counted on the server, but
  // its answer belongs to settings no longer in force and must not reach the published state.
  poller->loadAircraftSourceSettings();
  settle();
  EXPECT_EQ(requests("/airplanes"), 1u);
  EXPECT_TRUE(poller->currentWatchState()->aircraft->empty());
  EXPECT_FALSE(poller->currentWatchState()->fetchedAt);
}

TEST_F(AircraftFeedPollerTest, SettingsAreReadSnappedAndDamagedValuesFallBack) {
  platform::Preferences& prefs = platform::Preferences::instance();
  prefs.setString(kAircraftSourceKey, "custom");
  prefs.setString(kAircraftCustomSpecKey, R"({"urlTemplate":"http://x/{lat}","minPollSeconds":30})");
  prefs.setInt(kAircraftPollIdleKey, 7);
  prefs.setInt(kAircraftPollActiveKey, 0);
  prefs.setStringList(kAircraftTargetsKey, {"moon", "rainbow", "bogus", "moon"});
  prefs.setDouble(kAircraftChaseRadiusKey, 2500);
  prefs.setBool(kAircraftDataChimeKey, true);
  const long long generation = poller->settingsGeneration;
  poller->loadAircraftSourceSettings();
  EXPECT_EQ(poller->settingsGeneration, generation + 1);
  EXPECT_EQ(poller->source, AircraftSourceKind::custom);
  ASSERT_TRUE(poller->customEndpoint);
  // Stored periods are brought to permitted values, here 7 to 6 and 0 to 1, so the timer does not
  // get a period of zero.
  EXPECT_EQ(poller->idlePeriodSeconds, 6);
  EXPECT_EQ(poller->activePeriodSeconds, 1);
  // The longer of the two applies: the idle period is 6, but the endpoint's own 30 wins.
  EXPECT_EQ(poller->pollPeriodSeconds(), 30) << "the custom endpoint's minimum";
  // Four stored names give two targets. The repeated moon is kept once, at its first place, and
  // the Sun follows it.
  EXPECT_EQ(poller->targets, (std::vector<SkyTargetKind>{SkyTargetKind::moon, SkyTargetKind::sun}));
  EXPECT_EQ(airplaneChaseRadiusM().value(), 2500);
  EXPECT_TRUE(poller->dataChime);
  EXPECT_EQ(poller->configuredAircraftSources(), std::vector<AircraftSourceKind>{AircraftSourceKind::custom});

  // Each damaged or outdated setting falls back by itself: unreadable JSON leaves no custom
  // endpoint, and an empty target list becomes the Sun, so there is a target to predict for.
  prefs.setString(kAircraftCustomSpecKey, "{not json");
  prefs.setStringList(kAircraftTargetsKey, {});
  prefs.setString(kAircraftSourceKey, "adsbIq");
  poller->loadAircraftSourceSettings();
  EXPECT_FALSE(poller->customEndpoint);
  EXPECT_EQ(poller->targets, std::vector<SkyTargetKind>{SkyTargetKind::sun});
  EXPECT_FALSE(poller->source) << "a retired source means the automatic choice";
  EXPECT_EQ(poller->configuredAircraftSources(), std::vector<AircraftSourceKind>{AircraftSourceKind::adsbNetwork});
  // The chase radius belongs to the application and not to this poller, so the value loaded above
  // would otherwise last into later tests.
  airplaneChaseRadiusM().setValue(10000);
}

TEST_F(AircraftFeedPollerTest, ChangedTargetsResetTheWatchAndDropAChosenTransitOfAnotherTarget) {
  int cancels = 0;
  poller->alertHooks.cancelTransitAlerts = [&](AircraftFeedPoller&) { ++cancels; };
  // This bookkeeping belongs to alerts raised for the old targets. If it outlived a change, it
  // could hold back alerts for the new ones.
  poller->lastAlertTimeByHex["abc123"] = wallNow();
  poller->finalAlertedKeys.insert("abc123");
  poller->imminentAircraft.setValue({"abc123"});
  auto moonTransit = std::make_shared<AircraftTransitPrediction>();
  moonTransit->target = SkyTargetKind::moon;
  setChosenTransit(moonTransit);
  ASSERT_TRUE(hasChosenTransit().value());

  platform::Preferences::instance().setStringList(kAircraftTargetsKey, {"sun"});
  poller->loadAircraftSourceSettings();
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(poller->lastAlertTimeByHex.empty());
  EXPECT_TRUE(poller->finalAlertedKeys.empty());
  EXPECT_TRUE(poller->imminentAircraft.value().empty());
  EXPECT_FALSE(hasChosenTransit().value());
  EXPECT_FALSE(poller->currentWatchState()->loading) << "loading follows whether the poller is active";

  // A settings load may come for reasons that have nothing to do with targets, and alerts already
  // raised must survive it.
  poller->loadAircraftSourceSettings();
  EXPECT_EQ(cancels, 1) << "same targets: no reset";
}

TEST_F(AircraftFeedPollerTest, APinnedViewMovesTheQueryTowardsIt) {
  poller->feedPinnedViewDirection = [] { return std::pair{90.0, 35.0}; };
  poller->setPolling(true);
  settle();
  ASSERT_EQ(server.requests().size(), 1u);
  // viewQueryOffset(50, 80) = (51.4, 61.3): 51.4 NM east, radius 71.3.
  EXPECT_NEAR(poller->currentWatchState()->radiusNm, 71.3, 0.05);
  const std::string query = server.requests().front().query;
  // One nautical mile along the equator is one minute of arc, so 51.4 miles east are 51.4 / 60 =
  // 0.857 degrees. Only the leading digits are matched, here and for the radius of 71.3.
  EXPECT_NE(query.find("lon=0.85"), std::string::npos) << query;
  EXPECT_NE(query.find("dist=71"), std::string::npos) << query;

  poller->holdTransitPage();
  EXPECT_FALSE(poller->pinnedViewDirection()) << "ignored while a transit page is open";
  poller->releaseTransitPage();
  settle();
}

TEST_F(AircraftFeedPollerTest, RoundRobinStartsEachCycleWithTheNextNetwork) {
  platform::Preferences::instance().setString(kAircraftStrategyKey, "roundRobin");
  poller->setPolling(true);
  settle();
  // Polls at 0, 6 and 12 s make three cycles over three sources, so each source is asked once and
  // the counter reaches 3. Without this strategy all three requests would go to the first source,
  // as it answers each time.
  advance(6s);
  advance(6s);
  EXPECT_EQ(requests("/adsbfi"), 1u);
  EXPECT_EQ(requests("/adsblol"), 1u);
  EXPECT_EQ(requests("/airplanes"), 1u);
  EXPECT_EQ(poller->rotationCounter, 3);
}

}  // namespace
}  // namespace orvane::aerospace
