// The viewfinder scene's air state from the weather forecast sources, the
// forecast service being a local server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "platform/core/preferences.h"
#include "root/startup/weather_to_viewfinder.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene_loading/ports.h"
#include "viewfinder/scene_loading/scene_air_state.h"
#include "viewfinder/scene_loading/scene_load_host.h"
#include "viewfinder/sky/ports.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/point_forecast_service.h"

namespace orvane::root {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::RecordedRequest;
using orvane::testing::runTask;
using viewfinder::ViewfinderPageState;

// The page side of a scene load: the state, and a count of its changes.
class AirTestHost final : public viewfinder::SceneLoadHost {
 public:
  ViewfinderPageState& loadState() override { return state; }
  // Counts calls, not fields: a load that sets several fields in one call adds 1, so the tests can
  // tell one page update from two.
  void changeLoadState(const std::function<void(ViewfinderPageState&)>& change) override {
    change(state);
    ++changes;
  }
  std::optional<common::GeoPoint> cameraLocation() const override { return state.sceneLocation; }
  std::string contentKey() const override { return "air"; }
  std::string loadText(viewfinder::SceneLoadText, int, int) const override { return ""; }
  viewfinder::CameraGroundSettings groundSettings() const override { return {}; }
  double aerialAltitude() const override { return 0; }
  // Runs the callback at once, since no frames are drawn here to wait for.
  void afterNextFrame(std::function<void()> callback) override { callback(); }
  bool backgroundAllowsLoad() const override { return true; }
  bool keepsThreeDTiles() const override { return false; }
  bool takeStreetViewWalk() override { return false; }
  void applyViewSettings(bool) override {}

  ViewfinderPageState state;
  int changes = 0;
};

// Gives text such as 2026-06-01T21:00, which is 16 characters and a terminator, so the buffer of
// 20 holds it. The minutes are fixed at 00 because the callers pass whole hours.
std::string hourText(const base::DateTime& utc) {
  char text[20];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:00", static_cast<long long>(utc.year()), utc.month(),
                utc.day(), utc.hour());
  return text;
}

// Three hours around `hour` (UTC, whole), at the place's offset 0: 2 m
// temperatures 3, 4.5 and 6 degrees C, 900 hPa at the ground, 1010 hPa at sea level.
LocalHttpServer::Response hoursAround(const base::DateTime& hour) {
  // The offsets -1, 0 and 1 put the asked hour in the middle, so it reads 4.5 degrees and the hour
  // after it reads 6.
  nlohmann::json times = nlohmann::json::array();
  for (int i = -1; i <= 1; ++i) times.push_back(hourText(hour.add(base::Duration::hours(i))));
  // Pairs that begin with a string become JSON objects and the lists of numbers become arrays. The
  // four hourly arrays run in parallel: entry i of each belongs to times[i].
  const nlohmann::json body = {{"utc_offset_seconds", 0},
                               {"hourly",
                                {{"time", times},
                                 {"temperature_2m", {3.0, 4.5, 6.0}},
                                 {"surface_pressure", {900, 900, 900}},
                                 {"pressure_msl", {1010, 1010, 1010}}}},
                               {"daily", {{"time", {hourText(hour).substr(0, 10)}}, {"weather_code", {3}}}}};
  return {.headers = {{"Content-Type", "application/json"}}, .body = body.dump()};
}

// Saves a port and puts it back as the test found it.
template <typename Services>
class SavedPort {
 public:
  // Exchanging with nullopt takes the present content out and leaves the port empty, so a test
  // starts with nothing filled by earlier ones.
  explicit SavedPort(common::Port<Services>& port) : port_(port), saved_(port.exchange(std::nullopt)) {}
  ~SavedPort() { port_.exchange(std::move(saved_)); }
  // Two copies would both write to the same port when destroyed, so copying is ruled out.
  SavedPort(const SavedPort&) = delete;
  SavedPort& operator=(const SavedPort&) = delete;

 private:
  common::Port<Services>& port_;
  std::optional<Services> saved_;
};

// Runs the real weather edge against a local HTTP server. The ports are emptied as the members are
// built, then SetUp points the forecast service at the server and fills the ports. Each test pins
// a planning time, adds a route and refreshes the air state of the host.
class SceneAirWeatherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The service and its request log outlast a test; a forecast held from an earlier one could
    // answer without reaching this server.
    weather::resetPointForecastServiceForTesting();
    weather::resetForecastRequestsForTesting();
    platform::Preferences::instance().setString(weather::kForecastBaseUrlKey, server.baseUrl());
    // Comes after the SavedPort members have emptied the ports, so that this fill is what the
    // scene reads.
    connectWeatherToViewfinder();
    host.state.scene = std::make_shared<viewfinder::ScenePreview>();
    // The eye stands 1100 - 1000 = 100 m above the ground, which is the height the surface
    // pressure has to be carried up.
    host.state.scene->groundElevation = 1000;
    host.state.scene->eyeAltitude = 1100;
    host.state.sceneLocation = common::GeoPoint{47.33, 8.53};
    // A scene that has not been shown asks for no weather, unless it is sky-only or street view;
    // the last test covers these cases.
    host.state.sceneShownOnce = true;
  }
  void TearDown() override {
    // The planning time is shared by the whole process and would otherwise stay pinned for later
    // tests.
    common::context::PlanningContext::instance().clearPlanningTime();
    platform::Preferences::instance().remove(weather::kForecastBaseUrlKey);
    weather::resetPointForecastServiceForTesting();
    weather::resetForecastRequestsForTesting();
  }

  // Pins the planning time `days` before now, on a whole UTC hour.
  base::DateTime planDaysBack(int days) {
    // Whole-number division drops the part of the hour: 5,400,000 ms (01:30) / 3,600,000 gives 1,
    // and multiplied back gives 01:00. The planning time then equals an entry of the hourly answer
    // exactly, and no test has to reckon with a value between two hours.
    const std::int64_t hourMs = 3'600'000;
    const std::int64_t ms = base::DateTime::now().subtract(base::Duration::days(days)).millisecondsSinceEpoch();
    const base::DateTime hour = base::DateTime::fromMillisecondsSinceEpoch(ms / hourMs * hourMs, true);
    common::context::PlanningContext::instance().applyPlanningTime(hour);
    return hour;
  }

  void refresh() { runTask(viewfinder::refreshAirState(host, alive)); }

  // Counts the requests that ask for the 2 m temperature, so other queries to the same path are
  // left out. The comparison adds 0 or 1 for each request.
  std::size_t mainForecasts() const {
    std::size_t n = 0;
    for (const RecordedRequest& r : server.requests()) {
      n += r.path == "/v1/forecast" && r.query.find("temperature_2m") != std::string::npos;
    }
    return n;
  }

  // These are declared before the server and the host, so they are destroyed after them: the ports
  // get their old content back once both are gone.
  SavedPort<viewfinder::SceneAirWeatherPort> airPort{viewfinder::sceneAirWeatherPort};
  SavedPort<viewfinder::GfsGridSourcePort> gfsPort{viewfinder::gfsGridSourcePort};
  SavedPort<viewfinder::ProviderCloudGridPort> providerPort{viewfinder::providerCloudGridPort};
  SavedPort<viewfinder::SkyWeatherModelChoicePort> modelPort{viewfinder::skyWeatherModelChoicePort};
  SavedPort<viewfinder::SkyCloudLightPort> lightPort{viewfinder::skyCloudLightPort};
  SavedPort<viewfinder::SkySunImagePort> sunPort{viewfinder::skySunImagePort};
  SavedPort<viewfinder::SkyAerosolPort> aerosolPort{viewfinder::skyAerosolPort};
  LocalHttpServer server;
  AirTestHost host;
  // Its value is not used. Loads hold it weakly, and resetting it stands for the owner of the
  // loads having gone away.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

TEST_F(SceneAirWeatherTest, FiveDaysBackTheForecastGivesTheAirAtTheEye) {
  const base::DateTime hour = planDaysBack(5);
  server.route("GET", "/v1/forecast", [hour](const RecordedRequest&) { return hoursAround(hour); });
  refresh();

  EXPECT_EQ(mainForecasts(), 1u);
  // Five days back still belongs to the forecast endpoint; the next test shows that seven days
  // back goes to the archive.
  EXPECT_EQ(server.requestCount("/v1/archive"), 0u);
  ASSERT_TRUE(host.state.airState);
  // 900 hPa at a ground of 1000 m carried up to an eye at 1100 m.
  EXPECT_NEAR(host.state.airState->pressureHpa, 889.1, 0.05);
  // This is the middle entry of the answer unchanged: the pressure is carried up to the eye, but
  // the temperature is not lowered for the extra 100 m.
  EXPECT_DOUBLE_EQ(host.state.airState->temperatureC, 4.5);
  // The numbers are the cell of the place in steps of 0.05 degrees: 47.33 / 0.05 = 946.6 and 8.53
  // / 0.05 = 170.6, to the nearest whole 947 and 171.
  EXPECT_EQ(host.state.airForecastKey, "forecast|947|171|");
  EXPECT_EQ(host.changes, 1);
  // The sky refracts through that air, seen from the eye.
  const astro::RefractionModelPtr model = viewfinder::skyRefractionModel(host.state);
  ASSERT_TRUE(model);
  EXPECT_NEAR(model->pressure, 889.1, 0.05);
  EXPECT_DOUBLE_EQ(model->temperature, 4.5);
  // The observer height is the eye's altitude of 1100 m, not its 100 m above the ground.
  EXPECT_DOUBLE_EQ(model->observerHeight, 1100);
}

TEST_F(SceneAirWeatherTest, SevenDaysBackTheArchiveOfThePlanningDayIsAsked) {
  const base::DateTime hour = planDaysBack(7);
  server.route("GET", "/v1/archive", [hour](const RecordedRequest&) { return hoursAround(hour); });
  refresh();

  EXPECT_EQ(mainForecasts(), 0u);
  ASSERT_EQ(server.requestCount("/v1/archive"), 1u);
  // The archive is asked by calendar day in the selected time zone. Near midnight that day can
  // differ from the UTC day of the hour, so the expected date is worked out through the same zone.
  const base::WallClock day = platform::toSelectedTimeZone(hour).wallClock();
  char date[16];
  std::snprintf(date, sizeof date, "%04lld-%02lld-%02lld", static_cast<long long>(day.year),
                static_cast<long long>(day.month), static_cast<long long>(day.day));
  std::string query;
  for (const RecordedRequest& r : server.requests()) {
    if (r.path == "/v1/archive") query = r.query;
  }
  // Start and end are the same date, so a single day is fetched.
  EXPECT_NE(query.find(std::string("&start_date=") + date + "&end_date=" + date), std::string::npos) << query;
  ASSERT_TRUE(host.state.airState);
  EXPECT_NEAR(host.state.airState->pressureHpa, 889.1, 0.05);
  // rfind with position 0 matches at the start of the string alone, so this compares the prefix
  // and leaves the rest of the key open.
  EXPECT_EQ(host.state.airForecastKey.rfind("archive|947|171|", 0), 0u) << host.state.airForecastKey;
}

TEST_F(SceneAirWeatherTest, TheHeldWeatherServesTheSameCellWithoutAFetch) {
  const base::DateTime hour = planDaysBack(2);
  server.route("GET", "/v1/forecast", [hour](const RecordedRequest&) { return hoursAround(hour); });
  refresh();
  ASSERT_EQ(mainForecasts(), 1u);
  const double first = host.state.airState->pressureHpa;
  // The generation goes up with each new request key, even when held weather answers it, so it
  // tells a skipped refresh from one that was carried out.
  const std::int64_t generation = host.state.airGeneration;

  // 2 km away in the same 0.05-degree cell, at the same hour and eye altitude.
  host.state.sceneLocation = common::GeoPoint{47.345, 8.546};
  refresh();
  EXPECT_EQ(host.state.airGeneration, generation) << "the request key is the last one";
  EXPECT_EQ(host.changes, 1);

  // One metre higher: a new request key, the held weather applied again.
  host.state.scene->eyeAltitude = 1101;
  // The cell and the hour are unchanged, so the new altitude alters the request key but needs no
  // new forecast.
  refresh();
  EXPECT_EQ(mainForecasts(), 1u);
  EXPECT_EQ(host.state.airGeneration, generation + 1);
  // Air of about 1.1 kg/m3 weighs 0.108 hPa per metre.
  EXPECT_NEAR(first - host.state.airState->pressureHpa, 0.108, 0.003);
  EXPECT_EQ(host.changes, 2);

  // Another hour: the same held weather, its next hour read.
  common::context::PlanningContext::instance().applyPlanningTime(hour.add(base::Duration::hours(1)));
  refresh();
  EXPECT_EQ(mainForecasts(), 1u);
  // The last of the three entries, one hour after the planning time the forecast was fetched for.
  EXPECT_DOUBLE_EQ(host.state.airState->temperatureC, 6.0);
}

TEST_F(SceneAirWeatherTest, AFailedFetchClearsTheAirAndIsNotRepeatedForTheSameKey) {
  planDaysBack(1);
  server.route("GET", "/v1/forecast", LocalHttpServer::Response{.status = 503, .body = "busy"});
  // Old air is put in first, so that the nullopt below shows it was cleared and not just left
  // unset.
  host.state.airState = viewfinder::AirState{1000, 12};
  refresh();
  EXPECT_EQ(mainForecasts(), 1u);
  EXPECT_EQ(host.state.airState, std::nullopt);
  EXPECT_EQ(viewfinder::skyRefractionModel(host.state), nullptr) << "the sky's own defaults";
  EXPECT_EQ(host.changes, 1);
  // The request key stays in place after the failure, so an unchanged scene does not ask a failing
  // server again.
  refresh();
  EXPECT_EQ(mainForecasts(), 1u);
}

TEST_F(SceneAirWeatherTest, AnAnswerForAnOlderGenerationOrAClosedPageIsDropped) {
  const base::DateTime hour = planDaysBack(1);
  LocalHttpServer::Response answer = hoursAround(hour);
  // The delay leaves time to change the page's state while the answer is still on its way.
  answer.delay = std::chrono::milliseconds(300);
  server.route("GET", "/v1/forecast", answer);
  enum class Meanwhile { sceneReset, pageClosed, loadsGone };
  // The order matters: loadsGone drops the fixture's `alive`, which is not made again, so it has
  // to be the last round.
  for (const Meanwhile meanwhile : {Meanwhile::sceneReset, Meanwhile::pageClosed, Meanwhile::loadsGone}) {
    // Without this reset, a forecast held from the round before could answer at once, and the wait
    // for a new request would fail.
    weather::resetPointForecastServiceForTesting();
    // The place, hour and altitude are the same in each round, so the old key would make the
    // refresh return without asking.
    host.state.airRequestKey.clear();
    host.state.mounted = true;
    bool done = false;
    const std::size_t before = mainForecasts();
    // The coroutine gets everything as parameters because the lambda object is gone after this
    // statement, and captures would go with it. The weak pointer is copied into the coroutine's
    // frame, while `host` and `done` outlive the wait below. A QCoro task starts at once and runs
    // on although its result is discarded.
    [](AirTestHost& host, std::weak_ptr<const void> alive, bool& done) -> QCoro::Task<> {
      co_await viewfinder::refreshAirState(host, std::move(alive));
      done = true;
    }(host, alive, done);
    // The server has to have the request before the state changes; otherwise the refresh could
    // stop at its first checks and the late answer would go untested.
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return mainForecasts() > before; }));
    switch (meanwhile) {
      case Meanwhile::sceneReset:
        ++host.state.airGeneration;
        break;
      case Meanwhile::pageClosed:
        host.state.mounted = false;
        break;
      case Meanwhile::loadsGone:
        alive.reset();
        break;
    }
    // A dropped answer must still let the refresh finish, not leave it waiting.
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return done; }));
    EXPECT_EQ(host.state.airState, std::nullopt) << static_cast<int>(meanwhile);
    EXPECT_EQ(host.state.airForecast, std::nullopt) << static_cast<int>(meanwhile);
    // The count is not reset between rounds, so 0 here covers the earlier rounds as well.
    EXPECT_EQ(host.changes, 0);
  }
}

TEST_F(SceneAirWeatherTest, NothingIsAskedBeforeTheSkyIsShownOrWithoutAPlace) {
  const base::DateTime hour = planDaysBack(1);
  server.route("GET", "/v1/forecast", [hour](const RecordedRequest&) { return hoursAround(hour); });
  // Each case changes one ready state. The refusals take away a single condition, and the last two
  // cases show which scenes may ask before being shown.
  const struct {
    const char* name;
    std::function<void(ViewfinderPageState&)> setUp;
    bool asks;
  } cases[] = {
      {"not presented", [](ViewfinderPageState& s) { s.sceneShownOnce = false; }, false},
      {"origin 0, 0",
       [](ViewfinderPageState& s) {
         // Latitude and longitude 0 count as no place set, not as a point in the sea.
         s.sceneLocation = common::GeoPoint{0, 0};
       },
       false},
      {"no scene", [](ViewfinderPageState& s) { s.scene.reset(); }, false},
      {"closed", [](ViewfinderPageState& s) { s.mounted = false; }, false},
      {"sky only",
       [](ViewfinderPageState& s) {
         // Cleared so that the sky-only mode alone is what lets this case ask.
         s.sceneShownOnce = false;
         s.params.sceneMode = viewfinder::ViewfinderSceneMode::skyOnly;
       },
       true},
      {"street view",
       [](ViewfinderPageState& s) {
         s.sceneShownOnce = false;
         s.background = viewfinder::ViewfinderBackground::streetView;
       },
       true},
  };
  for (const auto& c : cases) {
    // A new host for each case keeps one change from reaching the next. The scene itself is
    // shared, and the reset in "no scene" gives up just this host's share.
    AirTestHost fresh;
    fresh.state.scene = host.state.scene;
    fresh.state.sceneLocation = host.state.sceneLocation;
    fresh.state.sceneShownOnce = true;
    c.setUp(fresh.state);
    runTask(viewfinder::refreshAirState(fresh, alive));
    // An empty key shows that the refresh stopped before it made a request, which missing air
    // alone would not prove, since a failed fetch leaves none either.
    EXPECT_EQ(fresh.state.airRequestKey.empty(), !c.asks) << c.name;
    EXPECT_EQ(fresh.state.airState.has_value(), c.asks) << c.name;
  }
}

}  // namespace
}  // namespace orvane::root
