/*
 * Drives the tab model through fake ports and checks when it fetches launches, when it searches
 * for passes, and what its state holds after answers and failures. The fixture's port closures
 * count their calls and then throw or return the fixture's lists; a test sets those members, calls
 * refresh or refreshNextLaunch, and runs settle before it reads the state. Preferences, the port
 * and the device's network state are shared by the whole process, so they are cleared or put back
 * around the tests. The last test uses a real local HTTP request instead, to show what destroying
 * the model does to it.
 */
#include "planning/ephemeris/sky_objects/sky_objects_tab_model.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThreadPool>
#include <stdexcept>

#include "common/net/connectivity.h"
#include "common/net/online_flag.h"
#include "planning/ephemeris/sky_objects/ports.h"
#include "platform/core/completer.h"
#include "platform/core/listener_handle.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/core/http_client.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"

namespace orvane::planning::ephemeris {
namespace {

// A propagator with one visible pass and one transit, an hour from its start.
class OnePassEngine : public SatellitePassEngine {
 public:
  // The engine ignores which satellite it is asked about, so one return value serves for any row.
  int prepare(const StationPassRow&) override { return 0; }
  std::vector<PredictedPass> predictPasses(int, std::int64_t start, double, double, const std::vector<int>&) override {
    return {{start + 3'600'000, start + 3'660'000, start + 3'720'000}};
  }
  // These four answers together make the pass a visible one: Sun at -10, satellite sunlit,
  // elevation 45, magnitude -2. Changing one of them may leave nextPassTime empty.
  double sunAltitude(std::int64_t, double, double) override { return -10; }
  bool isSunlit(int, std::int64_t) override { return true; }
  double elevation(int, std::int64_t, double, double) override { return 45; }
  double magnitude(int, std::int64_t, double, double) override { return -2; }
  std::vector<PredictedTransit> findTransits(const std::vector<StationPassRow>&, int, std::int64_t start, double,
                                             double, double, int) override {
    return {{start + 7'200'000, "ISS", 0.4}};
  }
};

class SkyObjectsTabModelTest : public ::testing::Test {
 protected:
  SkyObjectsTabModelTest()
      : fill(skyObjectsAerospacePort, [this](SkyObjectsAerospacePort& port) {
          port.fetchUpcomingLaunches = [this](platform::HttpCancelToken) -> QCoro::Task<UpcomingLaunches> {
            // Counted before the throw, so a failed fetch counts too.
            ++launchFetches;
            if (launchesFail) throw std::runtime_error("launch list unreachable");
            UpcomingLaunches answer{launches, launchesFetchedAtMs};  // a copy: co_return of a member may move it
            co_return answer;
          };
          // The model's listener lands in the fixture's own list, which lets a test play a
          // settings change with filterListeners.notify().
          port.listenRocketLocationFilter = [this](std::function<void()> listener) {
            return filterListeners.add(std::move(listener));
          };
          port.passSatellites = [this](std::vector<int>) -> QCoro::Task<std::vector<StationPassRow>> {
            ++satelliteLoads;
            if (satellitesFail) throw std::runtime_error("element sets unreachable");
            std::vector<StationPassRow> answer = satellites;
            co_return answer;
          };
          port.makePassEngine = [] { return std::make_unique<OnePassEngine>(); };
        }) {
    // Preferences outlive a single test; without this the "Florida" filter and the 3 planning days
    // set below would carry over into later tests.
    for (const char* key : {"station_passes_magnitude", "station_passes_altitude_filter", "station_planning_days",
                            "station_planning_distance_km", "rocket_location_filter"}) {
      platform::Preferences::instance().remove(key);
    }
  }

  // Runs the loop until the background search has answered.
  void settle() {
    // Each round can move an answer one stage on: microtasks resume coroutines, the pool finishes
    // the search, and events bring its result back to this thread. The count is fixed because some
    // tests expect that nothing happens and so have no condition to wait for. An idle pool returns
    // at once, which keeps spare rounds cheap.
    for (int i = 0; i < 50; ++i) {
      platform::drainMicrotasks();
      QThreadPool::globalInstance()->waitForDone(50);
      QCoreApplication::processEvents();
    }
  }

  std::vector<UpcomingLaunch> launches;
  std::optional<std::int64_t> launchesFetchedAtMs;
  bool launchesFail = false;
  bool satellitesFail = false;
  int launchFetches = 0;
  int satelliteLoads = 0;
  std::vector<StationPassRow> satellites{{"ISS", "1\n2\n3", 0.109, 25544}};
  platform::ListenerList<> filterListeners;
  // Declared after the lists, flags and counters its closures use, so it is destroyed before them.
  testing::ScopedPortFill<SkyObjectsAerospacePort> fill;
  int rebuilds = 0;
};

TEST_F(SkyObjectsTabModelTest, FetchesLaunchesOncePerHourAndPicksTheNextFromTheFilter) {
  const std::int64_t now = base::DateTime::now().millisecondsSinceEpoch();
  // "Old" would match the Florida filter as well, but its time has passed, so neither pick may
  // return it.
  launches = {{"Old", "LC-39A", "Florida", now - 1000},
              {"Electron", "LC-1", "New Zealand", now + 3'600'000},
              {"Falcon 9", "SLC-40", "Florida", now + 7'200'000}};
  SkyObjectsTabModel model([this] { ++rebuilds; });
  model.refreshNextLaunch();
  model.refreshNextLaunch();
  settle();
  EXPECT_EQ(launchFetches, 1);
  ASSERT_TRUE(model.state().nextLaunch);
  EXPECT_EQ(model.state().nextLaunch->name, "Electron");

  platform::Preferences::instance().setString("rocket_location_filter", "Florida");
  filterListeners.notify();  // a changed filter fetches again within the hour
  settle();
  EXPECT_EQ(launchFetches, 2);
  EXPECT_EQ(model.state().nextLaunch->name, "Falcon 9");
}

TEST_F(SkyObjectsTabModelTest, ALaunchFailureKeepsTheLaunchAndRetriesAtTheNextBuild) {
  launchesFail = true;
  int failures = 0;
  SkyObjectsTabModel model([this] { ++rebuilds; }, [&failures] { ++failures; });
  model.refreshNextLaunch();
  settle();
  // The hour key stays empty after a failure, which is what lets the next refresh ask again within
  // the same hour.
  EXPECT_FALSE(model.state().launchHourKey);
  EXPECT_EQ(model.state().launchFailure, common::FetchOutcome::unknown);
  EXPECT_EQ(failures, 1) << "the tiles are told of the failure";
  EXPECT_EQ(rebuilds, 0) << "without a build that would ask again at once";
  model.refreshNextLaunch();
  settle();
  EXPECT_EQ(launchFetches, 2);
  launchesFail = false;
  // The launches list is empty in this test, so an answer without a single launch also counts as a
  // success.
  model.refreshNextLaunch();
  settle();
  EXPECT_FALSE(model.state().launchFailure) << "an answer clears the failure";
}

// The device without network, for one test; the flag follows it.
class OfflineDevice {
 public:
  // The lambda reads offline, which is declared before previous_ and therefore already true when
  // this initialiser installs the probe. The probe holds this, so the object must not move until
  // the destructor has put the previous probe back.
  OfflineDevice() : previous_(common::setDeviceOfflineTest([this] { return offline; })) { common::refreshOnlineFlag(); }
  ~OfflineDevice() {
    common::setDeviceOfflineTest(std::move(previous_));
    common::refreshOnlineFlag();
  }
  void comeBack() {
    offline = false;
    common::refreshOnlineFlag();
  }
  bool offline = true;

 private:
  std::function<bool()> previous_;
};

TEST_F(SkyObjectsTabModelTest, OfflineFailuresSaySoAndTheNetworkComingBackBuildsAgain) {
  // Declared before the model and so destroyed after it: the flag change in the destructor no
  // longer meets a living model.
  OfflineDevice device;
  launchesFail = true;
  satellitesFail = true;
  SkyObjectsTabModel model([this] { ++rebuilds; });
  model.refresh(47.37, 8.54);
  settle();
  EXPECT_EQ(model.state().launchFailure, common::FetchOutcome::offline);
  EXPECT_EQ(model.state().passFailure, common::FetchOutcome::offline);
  EXPECT_FALSE(model.state().passesLoaded);
  EXPECT_EQ(rebuilds, 0);
  device.comeBack();
  // No settle is needed, as the rebuild callback runs within comeBack(). Two failed loads cause
  // one rebuild, and the test then calls refresh itself, in place of the view.
  EXPECT_EQ(rebuilds, 1) << "back online, the tab is built again and both loads retry";
  launchesFail = false;
  satellitesFail = false;
  model.refresh(47.37, 8.54);
  settle();
  EXPECT_FALSE(model.state().launchFailure);
  EXPECT_FALSE(model.state().passFailure);
  EXPECT_TRUE(model.state().passesLoaded);
}

TEST_F(SkyObjectsTabModelTest, AnAnswerOlderThanSixHoursIsMarkedAsKept) {
  const std::int64_t now = base::DateTime::now().millisecondsSinceEpoch();
  const std::int64_t hour = 3'600'000;
  struct Case {
    std::int64_t setAge, launchAge;
    bool setsKept, launchesKept;
  };
  // The oldest of the two sets counts; six hours and a minute is kept, five
  // hours and fifty-nine minutes is not.
  for (const Case& c : {Case{6 * hour + 60'000, 6 * hour - 60'000, true, false},
                        Case{6 * hour - 60'000, 6 * hour + 60'000, false, true}}) {
    // In the first case CSS is 21,660,000 ms old and ISS 3,600,000 ms; judged by the newer set,
    // the answer would not be marked.
    satellites = {{"ISS", "1\n2\n3", 0.109, 25544, now - hour}, {"CSS", "1\n2\n3", 0.055, 48274, now - c.setAge}};
    launches = {{"Electron", "LC-1", "New Zealand", now + hour}};
    launchesFetchedAtMs = now - c.launchAge;
    SkyObjectsTabModel model([this] { ++rebuilds; });
    model.refresh(47.37, 8.54);
    settle();
    ASSERT_TRUE(model.state().passesLoaded);
    EXPECT_EQ(model.state().passSetsKeptSince.has_value(), c.setsKept) << c.setAge;
    if (c.setsKept) EXPECT_EQ(model.state().passSetsKeptSince->millisecondsSinceEpoch(), now - c.setAge);
    ASSERT_TRUE(model.state().nextLaunch);
    EXPECT_EQ(model.state().launchesKeptSince.has_value(), c.launchesKept) << c.launchAge;
  }
}

TEST_F(SkyObjectsTabModelTest, PassSearchRunsOncePerKeyAndStoresItsAnswer) {
  SkyObjectsTabModel model([this] { ++rebuilds; });
  model.refresh(0, 0);
  settle();
  EXPECT_EQ(satelliteLoads, 0) << "no search at exactly 0°, 0°";
  model.refresh(47.37, 8.54);
  // 47.37 and 47.39 both round to 474 tenths, 8.54 and 8.52 to 85. The loop has not run in
  // between, so the key must already be taken when a search starts, not when it ends.
  model.refresh(47.39, 8.52);  // the same tenth of a degree
  settle();
  EXPECT_EQ(satelliteLoads, 1);
  const SkyObjectsTabState& state = model.state();
  EXPECT_TRUE(state.passesLoaded);
  EXPECT_EQ(state.passSatellite, "ISS");
  ASSERT_TRUE(state.nextPassTime);
  ASSERT_TRUE(state.nextTransitTime);
  // The engine's 0.4 does not count as crossing the disc, yet the time and name of the approach
  // are still stored.
  EXPECT_FALSE(state.transitCrossesDisc);
  EXPECT_EQ(state.transitName, "ISS");

  // The number of days is part of the key, so the same place now needs a new search.
  platform::Preferences::instance().setInt("station_planning_days", 3);
  model.refresh(47.37, 8.54);
  EXPECT_FALSE(model.state().passesLoaded) << "a new key discards the shown pass at once";
  settle();
  EXPECT_EQ(satelliteLoads, 2);
  EXPECT_EQ(model.state().daysAhead, 3);
  EXPECT_TRUE(model.state().passesLoaded);
}

TEST_F(SkyObjectsTabModelTest, WithoutSatellitesNothingLoads) {
  satellites.clear();
  SkyObjectsTabModel model([this] { ++rebuilds; });
  model.refresh(47.37, 8.54);
  settle();
  // The load did run; its empty answer leaves passesLoaded false, so it cannot be mistaken for a
  // search that found no pass.
  EXPECT_EQ(satelliteLoads, 1);
  EXPECT_FALSE(model.state().passesLoaded);
  EXPECT_FALSE(model.state().nextPassTime);
}

TEST(SkyObjectsTabModelEndTest, TheEndOfTheModelEndsItsLaunchRequest) {
  using namespace std::chrono_literals;
  testing::LocalHttpServer server;
  // Neither this delay nor the client's ten-minute timeout runs out during the test, so it is the
  // cancellation that ends the request.
  server.route("GET", "/launches", {.body = "{}", .delay = 1h});
  const std::string url = server.url("/launches");
  bool answered = false;
  testing::ScopedPortFill fill(skyObjectsAerospacePort, [&](SkyObjectsAerospacePort& port) {
    port.fetchUpcomingLaunches = [&url, &answered](platform::HttpCancelToken cancel) -> QCoro::Task<UpcomingLaunches> {
      // Taken before the wait: the closure may be a copy that is gone by the answer.
      bool* const noteAnswer = &answered;
      co_await platform::HttpClient().send({.url = url, .timeout = 10min, .cancelToken = std::move(cancel)});
      *noteAnswer = true;
      co_return UpcomingLaunches{};
    };
  });
  testing::LogCapture log;
  int rebuilds = 0;
  int failures = 0;
  auto model = std::make_unique<SkyObjectsTabModel>([&rebuilds] { ++rebuilds; }, [&failures] { ++failures; });
  model->refreshNextLaunch();
  // The request must have reached the server first, or the reset below would not meet an open
  // connection.
  ASSERT_TRUE(testing::runLoopUntil([&] { return server.requestCount("/launches") == 1; }));
  ASSERT_EQ(platform::httpRequestsInFlight(), 1u);

  model.reset();

  // Read without running the loop, so the model's destructor itself has to cancel the request. The
  // server notices the closed connection only after further loop turns.
  EXPECT_EQ(platform::httpRequestsInFlight(), 0u);
  EXPECT_TRUE(testing::runLoopUntil([&] { return server.openConnections() == 0; }))
      << "the server saw the request closed";
  EXPECT_FALSE(answered);
  EXPECT_EQ(rebuilds, 0);
  EXPECT_EQ(failures, 0) << "the cancelled fetch is dropped quietly";
  EXPECT_FALSE(log.contains("upcoming launches failed"));
}

}  // namespace
}  // namespace orvane::planning::ephemeris
