/*
 * Runs the opening of a plan against recording ports and checks which calls arrive and in what
 * order. Recorder fills the opening, pins and tides ports and also supplies the planning time
 * setter, so calls from different features land in one list. Some tests apply plan JSON directly
 * with applyPlanJson; others go through openStoredPlan with a test store, which also covers the
 * active plan, the opened shot and the snapshots. Each opening takes a number from
 * nextPlanGeneration, and an opening whose number has been overtaken stops after its current wait.
 * Later tests replace or empty ports to show that a failing, slow or absent feature does not stop
 * the opening.
 */
#include "user_data/plans/plan_opening.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>

#include <memory>
#include <stdexcept>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/items/open_plan_snapshots.h"
#include "user_data/plans/ports.h"
#include "user_data/store/user_data_writes.h"
#include "../store/store_test_files.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;

// Cuts each number to seven characters, sign and point included, so the decimals shown depend on
// the value: 46.5 gives 46.5000, 8.25 gives 8.25000 and -70.5 gives -70.500. Expected strings have
// to be written in this cut form.
std::string pointText(const std::optional<common::GeoPoint>& point) {
  return point ? std::to_string(point->latitude).substr(0, 7) + "," + std::to_string(point->longitude).substr(0, 7)
               : "none";
}

// Records every call of the port in order; setActivePlan can be held open
// until the test releases it, to let a newer opening overtake.
struct Recorder {
  std::vector<std::string> calls;
  // Shared ownership lets a waiting setActivePlan keep the flag alive by itself.
  std::shared_ptr<bool> holdActivePlan = std::make_shared<bool>(false);

  void fill(PlanOpeningPort& port) {
    port.setActivePlan = [this](std::string sid, std::string title, std::int64_t) -> QCoro::Task<> {
      calls.push_back("active " + sid + " " + title);
      // The loop reads only this copy, so after a wait the coroutine no longer goes through the
      // lambda or the recorder.
      const auto hold = holdActivePlan;
      // Polls in 5 ms steps through the event loop, which leaves the test free to run and clear
      // the flag. While the flag is set, every setActivePlan call waits here, not just the first.
      while (*hold) {
        QTimer step;
        step.setSingleShot(true);
        step.start(std::chrono::milliseconds(5));
        co_await step;
      }
    };
    port.clearActivePlan = [this]() -> QCoro::Task<> {
      calls.push_back("clear active");
      co_return;
    };
    port.restorePlanCamera = [this](std::optional<common::GeoPoint> target, std::optional<double> zoom,
                                    double bearing, double tilt) -> QCoro::Task<> {
      // An absent zoom is recorded as z-1.0. Bearing and tilt lose their decimals in the cast to
      // int.
      calls.push_back("camera " + pointText(target) + " z" + std::to_string(zoom.value_or(-1)).substr(0, 4) + " b" +
                      std::to_string(int(bearing)) + " t" + std::to_string(int(tilt)));
      co_return;
    };
    // Stands in for the lens lookup by reading focalLength straight from the tools. The recorded
    // "lens" shows when the lookup ran, apart from the "focal" call that uses its result.
    port.planFocalLength = [this](const json& tools) -> QCoro::Task<std::optional<double>> {
      calls.push_back("lens");
      co_return tools.contains("focalLength") ? std::optional<double>(tools["focalLength"].get<double>())
                                              : std::nullopt;
    };
    port.restoreExposureSettings = [this] { calls.push_back("exposure restored"); };
    port.setExposureApertureSnapped = [this](double f) { calls.push_back("aperture " + std::to_string(f).substr(0, 3)); };
    port.setShutterTime = [this](double s) { calls.push_back("shutter " + std::to_string(s).substr(0, 4)); };
    port.setIsoSetting = [this](std::int64_t iso) { calls.push_back("iso " + std::to_string(iso)); };
  }

  void fill(PlanPinsPort& pins) {
    pins.placeHomeMapPin = [this](common::HomeMapPinKind kind,
                                  std::optional<common::GeoPoint> point) -> QCoro::Task<> {
      calls.push_back(std::string(kind == common::HomeMapPinKind::camera ? "camera pin " : "scene pin ") +
                      pointText(point));
      co_return;
    };
    // The height keeps six characters and the surface three, enough to show 5.6576 and 2.0 in the
    // ordered test.
    pins.setCameraHeight = [this](double height, double surface) {
      calls.push_back("camera height " + std::to_string(height).substr(0, 6) + " on " +
                      std::to_string(surface).substr(0, 3));
    };
    pins.saveSceneHeight = [this](double height) { calls.push_back("scene height " + std::to_string(int(height))); };
    pins.setCameraPortrait = [this](bool portrait) { calls.push_back(portrait ? "portrait" : "landscape"); };
    pins.setCameraGroundElevation = [this](std::optional<double> m) {
      calls.push_back("camera ground " + (m ? std::to_string(int(*m)) : std::string("none")));
    };
    pins.setSceneGroundElevation = [this](std::optional<double> m) {
      calls.push_back("scene ground " + (m ? std::to_string(int(*m)) : std::string("none")));
    };
    // Altitude comes before azimuth, so a plan with centerElevation 3 and centerBearing 95 is
    // recorded as "aim 3/95". The callback is ignored, so these tests do not show when an aim
    // would be given up.
    pins.aimCameraAt = [this](double altitude, double azimuth, std::function<bool()>) -> QCoro::Task<> {
      calls.push_back("aim " + std::to_string(int(altitude)) + "/" + std::to_string(int(azimuth)));
      co_return;
    };
    pins.setCameraFocalMm = [this](double mm) { calls.push_back("focal " + std::to_string(int(mm))); };
  }

  void fill(PlanTidesPort& tides) {
    tides.selectTideStation = [this](std::optional<TideStationRecord> station) -> QCoro::Task<> {
      calls.push_back("tide " + (station ? station->id : std::string("none")));
      co_return;
    };
    tides.selectNearestTideStation = [this](common::GeoPoint near) -> QCoro::Task<> {
      calls.push_back("tide near " + pointText(std::optional<common::GeoPoint>(near)));
      co_return;
    };
  }

  // The returned setter keeps a pointer to this recorder, which must outlive any opening that uses
  // it.
  PlanningTimeSetter setter() {
    return [this](base::DateTime time) -> QCoro::Task<> {
      calls.push_back("time " + std::to_string(time.millisecondsSinceEpoch()));
      co_return;
    };
  }
};

class PlanOpeningTest : public ::testing::Test {
 protected:
  // The snapshot table and the opened shot are reached through global functions, so what one test
  // leaves there would otherwise be seen by the next.
  void SetUp() override {
    openPlanSnapshotTable() = {};
    openedShotSid().setValue("");
  }
  // Declared before the fillings because their lambdas point to it. Members are destroyed in
  // reverse order, so the fillings go first and the recorder last.
  Recorder recorder;
  orvane::testing::ScopedPortFill<PlanOpeningPort> fill{planOpeningPort,
                                                        [this](PlanOpeningPort& port) { recorder.fill(port); }};
  orvane::testing::ScopedPortFill<PlanPinsPort> pinsFill{planPinsPort,
                                                         [this](PlanPinsPort& port) { recorder.fill(port); }};
  orvane::testing::ScopedPortFill<PlanTidesPort> tidesFill{planTidesPort,
                                                           [this](PlanTidesPort& port) { recorder.fill(port); }};
};

// Compares the whole list, so an extra, missing or moved call fails. The camera height is 12 ft,
// or 3.6576 m, plus the surface height of 2, giving 5.6576. Fields the plan lacks still produce
// calls: bearing and tilt arrive as 0 and the scene ground as none.
TEST_F(PlanOpeningTest, APlanIsAppliedInItsFixedOrder) {
  const json plan = json::parse(R"({
    "map": {"latW": 46.5, "lngW": 8.25, "zoom": 12},
    "tools": {"lat1W": 46.51, "lng1W": 8.01, "lat2W": 46.6, "lng2W": 8.1,
              "cameraHeightAdjustment": "12 ft", "cameraSurfaceHeight": 2, "sceneHeight": 40,
              "cameraOrientation": true, "cameraGroundElevation": 1200,
              "centerBearing": 95, "centerElevation": 3, "tideStation": {"id": "s1", "provider": "noaa"},
              "focalLength": 85, "aperture": 5.6, "shutter": 0.25, "iso": 800},
    "ephemeris": {"currentTime": 1700000000000}
  })");
  const std::int64_t generation = nextPlanGeneration();
  // With true as the last argument the plan's orientation reaches the pins port as "portrait". The
  // old-plan test below leaves the argument out and finds the orientation remembered instead.
  orvane::testing::runTask(applyPlanJson(plan, generation, recorder.setter(), true));
  const std::vector<std::string> expected = {
      "camera 46.5000,8.25000 z12.0 b0 t0",
      "tide s1",
      "camera pin 46.5100,8.01000",
      "scene pin 46.6000,8.10000",
      "camera height 5.6576 on 2.0",
      "scene height 40",
      "portrait",
      "camera ground 1200",
      "scene ground none",
      "aim 3/95",
      "time 1700000000000",
      "lens",
      "focal 85",
      "exposure restored",
      "aperture 5.6",
      "shutter 0.25",
      "iso 800",
  };
  EXPECT_EQ(recorder.calls, expected);
  EXPECT_TRUE(planOpenedThisRun());
}

// Every case expects the camera pin and the tide station to be cleared, even when the JSON is an
// array and not a plan object. Otherwise the pin and station of the plan opened before would stay
// on the map.
TEST_F(PlanOpeningTest, EmptyValuesClearAndTheClockIsLeftAlone) {
  struct Case {
    const char* plan;
    bool timeSet;
  };
  // The first case carries a valid currentTime, but autoUpdateTime keeps it from being applied.
  // The last shows that a time stored as a numeric string is accepted like a number.
  const Case cases[] = {
      {R"({"tools":{"lat1":0,"lng1":0},"ephemeris":{"autoUpdateTime":true,"currentTime":1700000000000}})", false},
      {R"({"ephemeris":{"currentTime":0}})", false},
      {R"(["not a plan"])", false},
      {R"({"ephemeris":{"currentTime":"1700000000000"}})", true},
  };
  for (const auto& c : cases) {
    // The recorder is shared by the cases, so calls left from one would satisfy the searches of
    // the next.
    recorder.calls.clear();
    orvane::testing::runTask(applyPlanJson(json::parse(c.plan), nextPlanGeneration(), recorder.setter()));
    const auto& calls = recorder.calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "camera pin none"), calls.end()) << c.plan;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "tide none"), calls.end()) << c.plan;
    const bool timeSet = std::find(calls.begin(), calls.end(), "time 1700000000000") != calls.end();
    EXPECT_EQ(timeSet, c.timeSet) << c.plan;
  }
}

// The old tide site is one tab-separated string. Its fifth field, -70.5, is the longitude and its
// sixth, 41.5, the latitude, so the order is swapped when the point is built. Without a
// tideStation object the opening asks for the station nearest to that point.
TEST_F(PlanOpeningTest, AnOldPlanSelectsTheStationNearItsTideSiteAndRemembersItsOrientation) {
  const json plan = {{"tools", {{"cameraOrientation", true}}},
                     {"ephemeris", {{"tideSiteName", "a\tb\tc\td\t-70.5\t41.5\tg\th\ti"}}}};
  orvane::testing::runTask(applyPlanJson(plan, nextPlanGeneration(), recorder.setter()));
  EXPECT_NE(std::find(recorder.calls.begin(), recorder.calls.end(), "tide near 41.5000,-70.500"),
            recorder.calls.end())
      << ::testing::PrintToString(recorder.calls);
  // The orientation must not be applied here, only kept in rememberedPlanOrientation for a later
  // decision.
  EXPECT_EQ(std::find(recorder.calls.begin(), recorder.calls.end(), "portrait"), recorder.calls.end());
  ASSERT_TRUE(rememberedPlanOrientation());
  EXPECT_TRUE(rememberedPlanOrientation()->planPortrait);
  ASSERT_TRUE(legacyPlanTideSite());
  EXPECT_EQ(legacyPlanTideSite()->point, (common::GeoPoint{41.5, -70.5}));
}

// Opens A, holds it inside setActivePlan, then opens B and lets both finish. A may leave its first
// call behind but no pins and no snapshot.
TEST_F(PlanOpeningTest, ANewerOpeningStopsTheOlderAtItsNextWait) {
  auto store = testing::openTestStore();
  const UserDataItem a = writeUserDataItem(store, R"({"title":"A","tools":{"lat1W":1,"lng1W":1}})",
                                           OrvaneUserDataKind::plan, "planA", std::nullopt);
  const UserDataItem b = writeUserDataItem(store, R"({"title":"B","tools":{"lat1W":2,"lng1W":2}})",
                                           OrvaneUserDataKind::plan, "planB", std::nullopt);
  *recorder.holdActivePlan = true;
  auto first = openStoredPlan(store, nextPlanGeneration(), a, recorder.setter());
  // Runs the loop until A has recorded its active call, which proves that A is inside the held
  // step before B starts.
  orvane::testing::runLoopUntil([&] { return !recorder.calls.empty(); });
  *recorder.holdActivePlan = false;
  // The hold has to be released before this call, since B's own setActivePlan polls the same flag
  // and would never return. B takes its generation number before the event loop runs again, so A
  // is already outdated when its 5 ms timer wakes it.
  orvane::testing::runTask(openStoredPlan(store, nextPlanGeneration(), b, recorder.setter()));
  // A is run to its end before the checks; otherwise a late pin call from it could go unnoticed.
  orvane::testing::runTask(std::move(first));
  const auto& calls = recorder.calls;
  // Recorded before the hold began, so it is the one trace of A that is expected.
  EXPECT_EQ(calls.front(), "active planA A");
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "camera pin 1.00000,1.00000"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "camera pin 2.00000,2.00000"), calls.end());
  EXPECT_FALSE(openPlanSnapshotTable().openPlanSnapshots.contains("planA"));
  EXPECT_EQ(openPlanSnapshotTable().openPlanTitles.at("planB"), "B");
}

// Three openings in a row: a shot with a stored parent, the same shot with a parent that does not
// exist, and the parent itself. The active plan takes the parent's sid in both shot cases, while
// the opened shot keeps the shot's own.
TEST_F(PlanOpeningTest, AShotMakesItsParentActiveAndIsStoredAsTheOpenedShot) {
  auto store = testing::openTestStore();
  writeUserDataItem(store, R"({"title":"Lofoten"})", OrvaneUserDataKind::plan, "parent1", std::nullopt);
  UserDataItem shot = writeUserDataItem(store, R"({"title":"Reine at dusk","parentSid":"parent1"})",
                                        OrvaneUserDataKind::plan, "shot1", std::nullopt);
  orvane::testing::runTask(openStoredPlan(store, nextPlanGeneration(), shot, recorder.setter()));
  EXPECT_EQ(recorder.calls.front(), "active parent1 Lofoten");
  EXPECT_EQ(openedShotSid().value(), "shot1");
  // The sid is kept twice, in the live value and in the preferences, and the two have to change
  // together.
  EXPECT_EQ(platform::Preferences::instance().getString(kOpenedShotSidKey), "shot1");

  // A missing parent still opens the shot, under the shot's own title.
  recorder.calls.clear();
  shot.data = R"({"title":"Orphan","parentSid":"gone"})";
  // The column is changed along with the document because a parent named in the column takes
  // precedence over the one in the document.
  shot.parentSid = "gone";
  orvane::testing::runTask(openStoredPlan(store, nextPlanGeneration(), shot, recorder.setter()));
  EXPECT_EQ(recorder.calls.front(), "active gone Orphan");

  // Opening the plan itself clears the opened shot.
  const UserDataItem parent = *readStoredItem(store, OrvaneUserDataKind::plan, "parent1");
  orvane::testing::runTask(openStoredPlan(store, nextPlanGeneration(), parent, recorder.setter()));
  EXPECT_EQ(openedShotSid().value(), "");
  // The key is removed, not stored with an empty value.
  EXPECT_EQ(platform::Preferences::instance().getString(kOpenedShotSidKey), std::nullopt);
}

// The first block makes the camera move throw and the second makes it outlast the time limit. Both
// must end in the same log line, with only the reason differing.
TEST_F(PlanOpeningTest, AFailingOrHungCameraMoveIsLoggedAndTheOpeningGoesOn) {
  const json plan = json::parse(R"({"map":{"zoom":5},"tools":{"lat1W":1,"lng1W":1}})");
  {
    orvane::testing::ScopedPortFill<PlanOpeningPort> failing{planOpeningPort, [](PlanOpeningPort& port) {
      port.restorePlanCamera = [](auto, auto, double, double) -> QCoro::Task<> {
        throw std::runtime_error("engine gone");
        // Never reached, but it makes the lambda a coroutine. The exception is then kept in the
        // task and thrown where the task is awaited, not at the call itself.
        co_return;
      };
    }};
    orvane::testing::LogCapture log;
    orvane::testing::runTask(applyPlanJson(plan, nextPlanGeneration(), recorder.setter()));
    EXPECT_TRUE(log.contains("[plan] camera restore failed, continuing: engine gone"));
  }
  {
    auto finished = std::make_shared<bool>(false);
    orvane::testing::ScopedPortFill<PlanOpeningPort> hung{planOpeningPort, [finished](PlanOpeningPort& port) {
      port.restorePlanCamera = [finished](auto, auto, double, double) -> QCoro::Task<> {
        QTimer slow;
        slow.setSingleShot(true);
        // Half a second beyond the 3000 ms limit, so the timeout comes first while the move still
        // ends soon enough to wait for.
        slow.start(std::chrono::milliseconds(3500));
        co_await slow;
        *finished = true;
      };
    }};
    orvane::testing::LogCapture log;
    recorder.calls.clear();
    orvane::testing::runTask(applyPlanJson(plan, nextPlanGeneration(), recorder.setter()));
    EXPECT_TRUE(log.contains("[plan] camera restore failed, continuing: Timed out after 3000 ms"));
    // Shows that the opening went on at the timeout and did not wait for the move.
    EXPECT_FALSE(*finished);
    EXPECT_NE(std::find(recorder.calls.begin(), recorder.calls.end(), "camera pin 1.00000,1.00000"),
              recorder.calls.end());
    // The move ends on its own afterwards.
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return *finished; }));
  }
}

// Uses no fixture, so no recorder is behind the ports. The opening has to run to its end with
// empty ports, logging a skipped step for each absent feature checked here.
TEST(PlanOpeningWithoutFeatures, StepsWithoutTheirFeatureAreLoggedAsNotAvailable) {
  orvane::testing::ScopedPortFill<PlanOpeningPort> empty{planOpeningPort, [](PlanOpeningPort& port) { port = {}; }};
  orvane::testing::ScopedPortFill<PlanPinsPort> noPins{planPinsPort, [](PlanPinsPort& port) { port = {}; }};
  orvane::testing::LogCapture log;
  // The iso value is text that is no number. It is skipped with a log line of its own, which
  // quotes the value as JSON, and does not end the opening.
  const json plan = json::parse(R"({"map":{"zoom":3},"tools":{"lat1W":1,"lng1W":1,"iso":"x"}})");
  orvane::testing::runTask(applyPlanJson(plan, nextPlanGeneration(), usualPlanningTimeSetter()));
  EXPECT_TRUE(log.contains("[plan] the map camera not available, skipped"));
  EXPECT_TRUE(log.contains("[plan] the camera and scene pins not available, skipped"));
  EXPECT_TRUE(log.contains("[plan] skipped tools.iso: not a number: \"x\""));
}

// The angle is 2 * atan(side / (2 * focal length)) in degrees. At 50 mm the landscape side of 36
// gives 2 * atan(0.36) = 39.5978, and the portrait side of 24 gives 2 * atan(0.24) = 26.9915.
TEST(HorizontalAngleOfView, UsesTheSensorSideOfTheOrientation) {
  EXPECT_NEAR(horizontalAngleOfView(50, 36, 24, false), 39.5978, 1e-4);
  EXPECT_NEAR(horizontalAngleOfView(50, 36, 24, true), 26.9915, 1e-4);
}

}  // namespace
}  // namespace orvane::user_data
