#include "aerospace/corridors/aircraft_corridor_controller.h"

#include <gtest/gtest.h>

#include <QThreadPool>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "aerospace/corridors/aircraft_corridor_bands.h"
#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/core/corridor_json.h"
#include "aerospace/corridors/corridor_analysis_client.h"
#include "aerospace/corridors/corridor_test_sites.h"
#include "common/backend/backend_settings.h"
#include "common/backend/ports.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/services/app_lifecycle.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/loopback_tls.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::RecordedRequest;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using std::chrono::milliseconds;
using B = CorridorAltitudeBand;

constexpr double kLatitude = 47.37;
constexpr double kLongitude = 8.54;
constexpr const char* kRegion = "v1_189_34_7";
constexpr const char* kQueryPath = "/classes/AircraftCorridorAnalysis";
constexpr const char* kRequestPath = "/functions/orvaneRequestAircraftCorridors";
constexpr const char* kArchivePath = "/archives/site.json.gz";
constexpr const char* kRevision = "row1_2026-12-29T01:00:00.000Z";

platform::Preferences& prefs() { return platform::Preferences::instance(); }

// The controller against the backend's query and request function on a
// local server and the archives on a local HTTPS server; a staff user is
// signed in, the map is centred on the observer, time limits are short.
class AircraftCorridorControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetBackend();
    archives.route("GET", kArchivePath, LocalHttpServer::Response{.body = corridorTestSiteArchive(kLatitude, kLongitude)});
    account.emplace(common::backendUserDataPort, [this](common::BackendUserDataPort& port) {
      port.signedInUser = [this] { return user; };
    });
    map::HomeMapController::instance().resetForTesting();
    map::homeMapCamera().setCameraTarget(common::GeoPoint{kLatitude, kLongitude});
    map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
    platform::services::AppLifecycle::instance().report(platform::services::AppLifecycleState::resumed);
  }
  void TearDown() override {
    // Requests still in flight (a refresh past its limit goes on) end first.
    runLoopUntil([] { return platform::httpRequestsInFlight() == 0; }, std::chrono::seconds(5));
    settle();
    controller.reset();
    settle();
    account.reset();
    map::HomeMapController::instance().resetForTesting();
  }

  // Runs the loop until the work in flight and its background jobs end.
  void settle() {
    for (int round = 0; round < 6; ++round) {
      QThreadPool::globalInstance()->waitForDone(2000);
      runLoopUntil([] { return false; }, milliseconds(5));
      platform::drainMicrotasks();
    }
  }

  AircraftCorridorController& make() {
    controller = std::make_unique<AircraftCorridorController>(CorridorControllerDependencies{
        .staffToolsEnabled = [this] { return staff; },
        .createAnalysisClient =
            [this] {
              ++clientsMade;
              return std::make_shared<CorridorAnalysisClient>(platform::HttpClient{},
                                                              [] { return std::optional<std::string>("r:token"); });
            },
        .lookupGroundElevation = [this](double latitude, double longitude) -> QCoro::Task<std::optional<double>> {
          lookups.push_back({latitude, longitude});
          co_return ground;
        },
        .now = [this] { return now; },
        .timings = {.userRefreshLimit = milliseconds(3000),
                    .refreshLimit = milliseconds(3000),
                    .refreshGroundLookupLimit = milliseconds(500),
                    .recomputeGroundLookupLimit = milliseconds(500),
                    .pollPeriod = milliseconds(150),
                    .pinDebounce = milliseconds(20)},
    });
    return *controller;
  }

  // An empty store that knows the backend, which answers from `stored`,
  // `queryDelay` and `requestReply`, and the map centred on the observer.
  void resetBackend() {
    prefs().clear();
    prefs().setString(common::kBackendEndpointKey, backend.baseUrl());
    prefs().setString(common::kBackendApplicationIdKey, "app-id");
    prefs().setString(common::kBackendRestKeyKey, "rest-key");
    stored = true;
    requestReply = {.body = R"({"result":{"state":"pending"}})"};
    backend.route("GET", kQueryPath, [this](const RecordedRequest&) { return queryReply(); });
    backend.route("POST", kRequestPath, [this](const RecordedRequest&) { return requestReply; });
    map::homeMapCamera().setCameraTarget(common::GeoPoint{kLatitude, kLongitude});
  }

  LocalHttpServer::Response queryReply() const {
    json rows = json::array();
    if (stored) {
      rows.push_back({{"objectId", "row1"},
                      {"updatedAt", "2026-12-29T01:00:00.000Z"},
                      {"regionKey", kRegion},
                      {"endDay", "2026-12-29"},
                      {"archive", {{"url", archives.url(kArchivePath)}}}});
    }
    return {.body = json{{"results", rows}}.dump(), .delay = queryDelay};
  }
  std::size_t requestsOf(const char* path) const { return backend.requestCount(path); }
  void storePending(const std::string& key = kRegion, const std::string& revision = kRevision) {
    prefs().setDouble(kCorridorObserverLatKey, kLatitude);
    prefs().setDouble(kCorridorObserverLonKey, kLongitude);
    prefs().setString(kCorridorPendingKeyKey, key);
    prefs().setString(kCorridorPendingRevisionKey, revision);
  }

 public:
  LocalHttpServer backend;
  LocalHttpServer archives{LocalHttpServer::Scheme::https};
  orvane::testing::ScopedLoopbackTlsTrust trust;
  std::optional<common::SignedInUser> user = common::SignedInUser{"u1", "r:token", 30};
  std::optional<orvane::testing::ScopedPortFill<common::BackendUserDataPort>> account;
  bool staff = true;
  bool stored = true;
  milliseconds queryDelay{0};
  LocalHttpServer::Response requestReply{.body = R"({"result":{"state":"pending"}})"};
  std::optional<double> ground = 420;
  std::vector<common::GeoPoint> lookups;
  int clientsMade = 0;
  base::DateTime now = base::DateTime::utc(2026, 12, 15, 12, 0);
  std::unique_ptr<AircraftCorridorController> controller;
};

TEST_F(AircraftCorridorControllerTest, ARefreshLoadsTheAnalysisAndShowsTheCorridorsNearTheObserver) {
  AircraftCorridorController& c = make();
  int notified = 0;
  const auto listening = c.addListener([&notified] { ++notified; });
  runTask(c.refreshCorridors());
  ASSERT_NE(c.siteResult(), nullptr);
  EXPECT_FALSE(c.refreshing());
  EXPECT_EQ(c.status(), std::nullopt);
  ASSERT_EQ(c.displayedCorridors()->size(), 1u);
  EXPECT_NE(c.highlightFlagsOf(c.displayedCorridors()->front()), nullptr);
  EXPECT_EQ(c.visibilityRevision(), 1);
  EXPECT_EQ(c.analysedObserver(), (common::GeoPoint{kLatitude, kLongitude}));
  EXPECT_GT(notified, 2);
  EXPECT_EQ(requestsOf(kRequestPath), 0u) << "an automatic refresh never asks for a new analysis";
  EXPECT_EQ(c.groundElevationM(), 420);
  EXPECT_TRUE(c.groundElevationKnown());

  // The stored preferences of a refresh.
  EXPECT_EQ(prefs().getDouble(kCorridorObserverLatKey), kLatitude);
  EXPECT_EQ(prefs().getDouble(kCorridorObserverLonKey), kLongitude);
  EXPECT_EQ(prefs().getDouble(kCorridorGroundKey), 420);
  EXPECT_EQ(prefs().getBool(kCorridorGroundKnownKey), true);

  // The nearest section of the shown corridor lies 20 km south of the observer.
  const CorridorSection nearest = c.nearestCorridorSection(*c.displayedCorridors()->front());
  EXPECT_NEAR(corridorDistanceKm(kLatitude, kLongitude, nearest.latitude, nearest.longitude), 20, 0.1);
}

TEST_F(AircraftCorridorControllerTest, FailuresBecomeTheirStatusWords) {
  struct Case {
    const char* name;
    std::function<void(AircraftCorridorControllerTest&)> arrange;
    CorridorRefreshFlags flags;
    std::optional<std::string> status;
  };
  const Case cases[] = {
      {"nothing stored, automatic", [](auto& t) { t.stored = false; }, {}, "no_data"},
      {"nothing stored, asked", [](auto& t) { t.stored = false; }, {.userRequest = true}, "pending"},
      {"monthly limit",
       [](auto& t) {
         t.stored = false;
         t.requestReply = {.body = R"({"result":{"state":"monthly_limit"}})"};
       },
       {.userRequest = true},
       "monthly_limit"},
      {"sign in",
       [](auto& t) {
         t.stored = false;
         t.requestReply = {.status = 400, .body = R"({"code":209,"error":"Invalid session token"})"};
       },
       {.userRequest = true},
       "sign_in"},
      {"server not ready",
       [](auto& t) {
         t.backend.route("GET", kQueryPath,
                         LocalHttpServer::Response{.status = 400, .body = R"({"error":"non-existent class"})"});
       },
       {},
       "server_not_ready"},
      {"unavailable",
       [](auto& t) {
         t.stored = false;
         t.requestReply = {.body = R"({"result":{"state":"odd"}})"};
       },
       {.userRequest = true},
       "unavailable"},
      {"schema", [](auto& t) { t.backend.route("GET", kQueryPath, LocalHttpServer::Response{.body = "{}"}); }, {},
       "schema"},
      {"http status", [](auto& t) { t.backend.route("GET", kQueryPath, LocalHttpServer::Response{.status = 503}); }, {},
       "http_503"},
      {"network",
       [](auto&) {
         prefs().setString(common::kBackendEndpointKey,
                           "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
       },
       {},
       "network"},
      {"location",
       [](auto&) { map::homeMapCamera().setCameraTarget(std::nullopt); },
       {},
       "location"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetBackend();
    c.arrange(*this);
    AircraftCorridorController& controller = make();
    runTask(controller.refreshCorridors(c.flags));
    EXPECT_EQ(controller.status(), c.status);
    EXPECT_FALSE(controller.refreshing());
    EXPECT_EQ(controller.siteResult(), nullptr);
  }
}

TEST_F(AircraftCorridorControllerTest, AUserRequestFoundPendingIsRememberedAcrossARestart) {
  stored = false;
  AircraftCorridorController& first = make();
  runTask(first.refreshCorridors({.userRequest = true}));
  EXPECT_EQ(first.status(), "pending");
  EXPECT_EQ(first.pendingRegionKey(), kRegion);
  EXPECT_EQ(first.pendingRevision(), std::nullopt);
  EXPECT_EQ(requestsOf(kRequestPath), 1u);
  EXPECT_EQ(prefs().getString(kCorridorPendingKeyKey), kRegion);
  EXPECT_FALSE(prefs().containsKey(kCorridorPendingRevisionKey));
  // No next-request time came with it: the first of next month, local time.
  ASSERT_TRUE(first.nextRequestAt());
  EXPECT_EQ(first.nextRequestAt()->microsecondsSinceEpoch(), base::DateTime::local(2027, 1, 1).microsecondsSinceEpoch());
  EXPECT_EQ(prefs().getString(std::string(kCorridorNextRequestKeyPrefix) + "u1"),
            first.nextRequestAt()->toIso8601String());

  // A new controller reads it back: pending before any network call.
  const std::size_t queries = requestsOf(kQueryPath);
  const std::int64_t nextRequest = first.nextRequestAt()->microsecondsSinceEpoch();
  AircraftCorridorController& second = make();
  runTask(second.ensureCorridorSettingsLoaded());
  EXPECT_EQ(second.status(), "pending");
  EXPECT_EQ(second.pendingRegionKey(), kRegion);
  EXPECT_EQ(second.observer(), (common::GeoPoint{kLatitude, kLongitude}));
  ASSERT_TRUE(second.nextRequestAt());
  EXPECT_EQ(second.nextRequestAt()->microsecondsSinceEpoch(), nextRequest);
  EXPECT_EQ(requestsOf(kQueryPath), queries);

  // An automatic refresh in that region keeps "pending" and asks nothing new.
  runTask(second.refreshCorridors());
  EXPECT_EQ(second.status(), "pending");
  EXPECT_EQ(requestsOf(kRequestPath), 1u);
}

TEST_F(AircraftCorridorControllerTest, ALaterStoredNextRequestTimeIsKept) {
  stored = false;
  requestReply = {.body = R"({"result":{"state":"monthly_limit","nextRequestAt":"2027-03-04T05:00:00Z"}})"};
  AircraftCorridorController& c = make();
  runTask(c.refreshCorridors({.userRequest = true}));
  EXPECT_EQ(c.status(), "monthly_limit");
  ASSERT_TRUE(c.nextRequestAt());
  EXPECT_EQ(c.nextRequestAt()->toUtc().toIso8601String(), "2027-03-04T05:00:00.000Z");
  EXPECT_EQ(c.pendingRegionKey(), std::nullopt) << "a refused request leaves nothing pending";
}

TEST_F(AircraftCorridorControllerTest, TheStoredSettingsAreReadAtLoadAndTheSwitchKeyIsRemoved) {
  prefs().setBool(kCorridorEnabledKey, true);
  prefs().setStringList(kCorridorVisibleBandsKey, {"cruise", "any", "nearGround", "bogus"});
  prefs().setDouble(kCorridorObserverLatKey, 10);
  prefs().setDouble(kCorridorGroundKey, 55);
  prefs().setBool(kCorridorGroundKnownKey, true);
  prefs().setBool(kCorridorRotorcraftKey, true);
  prefs().setString(std::string(kCorridorNextRequestKeyPrefix) + "u1", "not a date");
  AircraftCorridorController& c = make();
  runTask(c.ensureCorridorSettingsLoaded());
  EXPECT_FALSE(c.enabled());
  EXPECT_FALSE(prefs().containsKey(kCorridorEnabledKey));
  EXPECT_EQ(c.visibleBands(), (std::vector<B>{B::nearGround, B::cruise})) << "declaration order, any ignored";
  EXPECT_EQ(c.observer(), std::nullopt) << "both observer keys are needed";
  EXPECT_EQ(c.groundElevationM(), 55);
  EXPECT_TRUE(c.groundElevationKnown());
  EXPECT_TRUE(c.rotorcraftSetting());
  EXPECT_EQ(c.nextRequestAt(), std::nullopt);
  EXPECT_EQ(c.status(), std::nullopt);
  prefs().setBool(kCorridorEnabledKey, true);
  runTask(c.setCorridorLayerEnabled(false));
  EXPECT_FALSE(prefs().containsKey(kCorridorEnabledKey)) << "never written, removed by every switch";

  prefs().setStringList(kCorridorVisibleBandsKey, {});
  AircraftCorridorController& empty = make();
  runTask(empty.ensureCorridorSettingsLoaded());
  EXPECT_TRUE(empty.visibleBands().empty()) << "an empty stored list gives an empty set";
}

TEST_F(AircraftCorridorControllerTest, TheBandChipsToggleStoreAndCountAllFour) {
  AircraftCorridorController& c = make();
  EXPECT_TRUE(c.corridorAllBandsVisible());
  struct Step {
    B band;
    std::vector<B> visible;
    bool all;
  };
  const Step steps[] = {
      {B::any, {}, false},
      {B::cruise, {B::cruise}, false},
      {B::nearGround, {B::cruise, B::nearGround}, false},
      {B::any, {B::nearGround, B::lowerAirspace, B::upperAirspace, B::cruise}, true},
      {B::lowerAirspace, {B::nearGround, B::upperAirspace, B::cruise}, false},
      {B::any, {B::nearGround, B::lowerAirspace, B::upperAirspace, B::cruise}, true},
  };
  int notified = 0;
  const auto listening = c.addListener([&notified] { ++notified; });
  for (const Step& step : steps) {
    toggleCorridorBand(c, step.band);
    EXPECT_EQ(c.visibleBands(), step.visible);
    EXPECT_EQ(c.corridorAllBandsVisible(), step.all);
    std::vector<std::string> names;
    for (B band : step.visible) names.emplace_back(corridorBandName(band));
    EXPECT_EQ(prefs().getStringList(kCorridorVisibleBandsKey), names);
  }
  EXPECT_EQ(notified, 6);
  EXPECT_EQ(prefs().getBool(kCorridorShowRotorcraftKey), false);
}

TEST_F(AircraftCorridorControllerTest, PollsOnlyWhileAViewIsOpenAndTheAppIsInTheForeground) {
  storePending(kRegion, "row0_2026-12-20T00:00:00.000Z");  // the analysis has arrived under a new revision
  AircraftCorridorController& c = make();
  runTask(c.ensureCorridorSettingsLoaded());
  ASSERT_EQ(c.status(), "pending");
  platform::services::AppLifecycle::instance().report(platform::services::AppLifecycleState::paused);
  c.attachCorridorPage();
  EXPECT_EQ(c.openViewCount(), 1);
  ASSERT_TRUE(runLoopUntil([&] { return c.pollTimerRunning(); }, milliseconds(2000)));
  runLoopUntil([] { return false; }, milliseconds(400));
  EXPECT_EQ(requestsOf(kQueryPath), 0u) << "no poll in the background";

  platform::services::AppLifecycle::instance().report(platform::services::AppLifecycleState::resumed);
  ASSERT_TRUE(runLoopUntil([&] { return c.analysisCompleted() && !c.displayedCorridors()->empty(); },
                           milliseconds(5000)));
  EXPECT_EQ(c.status(), std::nullopt);
  EXPECT_EQ(c.pendingRegionKey(), std::nullopt);
  EXPECT_FALSE(prefs().containsKey(kCorridorPendingKeyKey));
  EXPECT_FALSE(prefs().containsKey(kCorridorPendingRevisionKey));
  EXPECT_EQ(c.displayedCorridors()->size(), 1u);

  c.detachCorridorPage();
  c.detachCorridorPage();
  EXPECT_EQ(c.openViewCount(), 0) << "never below 0";
  EXPECT_FALSE(c.pollTimerRunning());
}

TEST_F(AircraftCorridorControllerTest, APollWhileTheRevisionIsUnchangedKeepsWaiting) {
  storePending(kRegion, kRevision);
  AircraftCorridorController& c = make();
  c.attachCorridorPage();
  ASSERT_TRUE(runLoopUntil([&] { return requestsOf(kQueryPath) >= 2; }, milliseconds(5000)))
      << "at once, then every period";
  EXPECT_EQ(c.status(), "pending");
  EXPECT_FALSE(c.analysisCompleted());
  EXPECT_EQ(requestsOf(kRequestPath), 0u);
  c.detachCorridorPage();
  settle();
  const std::size_t polled = requestsOf(kQueryPath);
  runLoopUntil([] { return false; }, milliseconds(400));
  EXPECT_EQ(requestsOf(kQueryPath), polled) << "no view, no poll";
}

TEST_F(AircraftCorridorControllerTest, SwitchingOffDuringARefreshDropsItsOutcome) {
  queryDelay = milliseconds(300);
  AircraftCorridorController& c = make();
  runTask(c.setCorridorLayerEnabled(true));  // starts a refresh and waits for it
  ASSERT_TRUE(c.enabled());
  ASSERT_NE(c.siteResult(), nullptr);

  // A forced refresh elsewhere drops the result at once; then the layer goes off.
  map::homeMapCamera().setCameraTarget(common::GeoPoint{10, 10});
  bool done = false;
  platform::runDetached([](AircraftCorridorController& c, bool& done) -> QCoro::Task<> {
    co_await c.refreshCorridors({.reload = true, .userRequest = true});
    done = true;
  }(c, done));
  ASSERT_TRUE(runLoopUntil([&] { return c.refreshing(); }, milliseconds(2000)));
  EXPECT_EQ(c.siteResult(), nullptr) << "not covered: dropped before the fetch";
  runTask(c.setCorridorLayerEnabled(false));
  EXPECT_FALSE(c.refreshing());
  const std::optional<std::string> status = c.status();
  ASSERT_TRUE(runLoopUntil([&] { return done; }, milliseconds(5000)));
  settle();
  EXPECT_EQ(c.status(), status) << "the stale refresh changes nothing";
  EXPECT_EQ(c.siteResult(), nullptr);
  EXPECT_FALSE(c.refreshing());
}

TEST_F(AircraftCorridorControllerTest, ARefreshPastItsLimitTimesOutAndItsLateResultIsDiscarded) {
  queryDelay = milliseconds(600);
  controller = std::make_unique<AircraftCorridorController>(CorridorControllerDependencies{
      .staffToolsEnabled = [] { return true; },
      .createAnalysisClient = [] { return std::make_shared<CorridorAnalysisClient>(); },
      .lookupGroundElevation = {},
      .now = {},
      .timings = {.refreshLimit = milliseconds(200)},
  });
  AircraftCorridorController& c = *controller;
  runTask(c.refreshCorridors());
  EXPECT_EQ(c.status(), "timeout");
  EXPECT_FALSE(c.refreshing());
  runLoopUntil([] { return false; }, milliseconds(800));
  settle();
  EXPECT_EQ(c.siteResult(), nullptr);
  EXPECT_EQ(c.status(), "timeout");
}

TEST_F(AircraftCorridorControllerTest, TheGroundElevationIsKeptWithin50Metres) {
  AircraftCorridorController& c = make();
  runTask(c.refreshCorridors());
  ASSERT_EQ(lookups.size(), 1u);
  // 40 m from the stored observer keeps it; 60 m further on looks it up again.
  common::GeoPoint at{kLatitude, kLongitude};
  for (const auto& [metres, count] : {std::pair{40.0, 1u}, std::pair{60.0, 2u}}) {
    at = corridorDestinationPoint(metres / 1000, at.latitude, at.longitude, 0);
    map::homeMapCamera().setCameraTarget(at);
    runTask(c.refreshCorridors({.reload = true, .userRequest = true}));
    EXPECT_EQ(c.observer(), at);
    EXPECT_EQ(lookups.size(), count) << metres << " m";
    EXPECT_TRUE(c.groundElevationKnown());
  }
}

TEST_F(AircraftCorridorControllerTest, WithoutStaffToolsNothingRunsAndTheLayerStaysOff) {
  AircraftCorridorController& c = make();
  runTask(c.refreshCorridors());
  ASSERT_NE(c.siteResult(), nullptr);
  runTask(c.setCorridorLayerEnabled(true));
  ASSERT_TRUE(c.enabled());

  staff = false;
  runTask(c.setCorridorLayerEnabled(true));
  EXPECT_FALSE(c.enabled()) << "switching on without staff tools switches off";
  const std::size_t queries = requestsOf(kQueryPath);
  runTask(c.refreshCorridors({.reload = true}));
  runTask(c.showCorridorsOnMap());
  c.attachCorridorPage();
  settle();
  EXPECT_EQ(requestsOf(kQueryPath), queries);
  EXPECT_EQ(c.openViewCount(), 0);
  EXPECT_FALSE(c.enabled());
}

TEST_F(AircraftCorridorControllerTest, TheSelectionFollowsTheCorridorAndTellsTheNewestMapView) {
  AircraftCorridorController& c = make();
  runTask(c.refreshCorridors());
  ASSERT_EQ(c.displayedCorridors()->size(), 1u);
  std::vector<std::pair<int, int>> taps;
  int first = 0, second = 0;
  c.attachCorridorMapView(&first, [&taps](int i) { taps.push_back({1, i}); });
  c.attachCorridorMapView(&second, [&taps](int i) { taps.push_back({2, i}); });
  c.selectCorridor(5);
  EXPECT_EQ(c.selectedIndex(), -1) << "an index past the list is ignored";
  c.selectCorridor(0, true);
  EXPECT_EQ(c.selectedIndex(), 0);
  EXPECT_EQ(taps, (std::vector<std::pair<int, int>>{{2, 0}}));

  // The same corridor object stays displayed: the selection survives.
  runTask(c.recomputeDisplayedCorridors());
  EXPECT_EQ(c.selectedIndex(), 0);
  c.clearCorridorSelection();
  EXPECT_EQ(c.selectedIndex(), -1);
  c.detachCorridorMapView(&second);
  c.detachCorridorMapView(&first);
  EXPECT_FALSE(c.hasMapView());
}

TEST_F(AircraftCorridorControllerTest, SwitchingOnWithAResultForTheCurrentObserverDoesNotRecompute) {
  AircraftCorridorController& c = make();
  runTask(c.refreshCorridors());
  const std::int64_t analysis = c.analysisGeneration();
  runTask(c.setCorridorLayerEnabled(true));
  EXPECT_EQ(c.analysisGeneration(), analysis);

  // With the camera pin elsewhere it recomputes for the pin.
  runTask(c.setCorridorLayerEnabled(false));
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{kLatitude, kLongitude + 0.05});
  const std::int64_t before = c.analysisGeneration();
  runTask(c.setCorridorLayerEnabled(true));
  EXPECT_GT(c.analysisGeneration(), before);
  EXPECT_EQ(c.analysedObserver(), (common::GeoPoint{kLatitude, kLongitude + 0.05}));
}

}  // namespace
}  // namespace orvane::aerospace
