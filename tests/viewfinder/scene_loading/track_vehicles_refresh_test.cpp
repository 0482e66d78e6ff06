/*
 * Checks that overlapping calls to refresh a page's track vehicles share one running loop, and
 * that a finished build is published only if the page has not moved on since it began. Each build
 * waits on a completer, so a test can call again, move the clock, swap the scene or hide the page
 * before answering. Completing a build resumes the refresh at once, so the page's state can be
 * checked right after answer() with no event loop. The running and rerun flags live in that state,
 * shared by all calls.
 */
#include "viewfinder/scene_loading/track_vehicles_refresh.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene_loading/scene_load_host.h"

namespace orvane::viewfinder {
namespace {

class FakePage final : public SceneLoadHost {
 public:
  ViewfinderPageState& loadState() override { return state; }
  void changeLoadState(const std::function<void(ViewfinderPageState&)>& change) override {
    change(state);
    ++changes;
  }
  std::optional<common::GeoPoint> cameraLocation() const override { return std::nullopt; }
  std::string contentKey() const override { return {}; }
  std::string loadText(SceneLoadText, int, int) const override { return {}; }
  CameraGroundSettings groundSettings() const override { return {}; }
  double aerialAltitude() const override { return 0; }
  void afterNextFrame(std::function<void()>) override {}
  bool backgroundAllowsLoad() const override { return true; }
  bool keepsThreeDTiles() const override { return false; }
  bool takeStreetViewWalk() override { return false; }
  void applyViewSettings(bool) override {}

  ViewfinderPageState state;
  int changes = 0;
};

// The refresh's builds, each waiting until the test answers it, and the
// page's clock and lens, which the test moves by hand.
class TrackVehiclesRefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    terrain = std::make_shared<ScenePreview>();
    terrain->eyeAltitude = 812;
    // Values that all differ, so a context with two fields mixed up fails the checks.
    terrain->inputs.baseMesh.originLatitude = -41.3;
    terrain->inputs.baseMesh.originLongitude = 174.8;
    terrain->inputs.baseMesh.metresPerDegreeLongitude = 83600;
    // The page must show the very terrain the refresh is given; a different scene object ends the
    // refresh unpublished.
    page.state.scene = terrain;
  }

  TrackVehiclesRefreshSources sources() {
    // The clock and the lens are read through the fixture at each call, so a change made while a
    // build waits is seen when the refresh asks again.
    return {.planningTimeMs = [this] { return planningMs; },
            .sunDirection =
                [] {
                  return std::pair<double, double>{250, 12};
                },
            .viewFocalLength = [this] { return focal; },
            .build = [this](VehicleSceneContext context) -> QCoro::Task<SceneVehicles> {
              // Noted before the wait, so contexts counts the builds begun and pending those
              // unanswered.
              contexts.push_back(context);
              platform::Completer<SceneVehicles> answer;
              // The queue gets a copy, and completing that copy must wake the wait on the local
              // one. After the wait the coroutine uses nothing of the fixture.
              pending.push_back(answer);
              co_return co_await answer;
            }};
  }

  QCoro::Task<> refresh() { return refreshTrackVehicles(page, terrain, SceneLighting{}, sources(), alive); }

  // Answers the oldest build with `count` vehicles labelled by `name`.
  void answer(int count, const std::string& name = "v") {
    // A failed ASSERT leaves only this helper; the test itself goes on.
    ASSERT_FALSE(pending.empty());
    SceneVehicles vehicles;
    for (int i = 0; i < count; ++i) {
      vehicles.instances.push_back(std::make_shared<ModelInstance>());
      vehicles.labels.push_back({.label = name});
    }
    platform::Completer<SceneVehicles> next = pending.front();
    // Taken out before it is completed, because completing may start the next build, which then
    // joins a queue of unanswered builds only.
    pending.pop_front();
    next.complete(std::move(vehicles));
  }

  FakePage page;
  std::shared_ptr<ScenePreview> terrain;
  // Owns what alive watches, and must be declared before it, since members are initialised in
  // order.
  std::shared_ptr<int> token = std::make_shared<int>(0);
  std::weak_ptr<const void> alive = token;
  std::int64_t planningMs = 1'700'000'000'000;
  double focal = 50;
  std::vector<VehicleSceneContext> contexts;
  std::deque<platform::Completer<SceneVehicles>> pending;
};

TEST_F(TrackVehiclesRefreshTest, CallsDuringAPassCostOneMorePass) {
  QCoro::Task<> first = refresh();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_TRUE(page.state.trackVehiclesRunning);
  // The three calls leave a flag and not a count, so one further pass serves them all: two builds
  // in total, not four.
  QCoro::Task<> second = refresh(), third = refresh(), fourth = refresh();
  EXPECT_TRUE(page.state.trackVehiclesRerun);
  EXPECT_EQ(pending.size(), 1u);
  answer(1, "first");
  // The first pass published; one more pass runs for the three calls.
  EXPECT_EQ(page.state.trackVehicleLabels.at(0).label, "first");
  ASSERT_EQ(pending.size(), 1u);
  answer(2, "second");
  EXPECT_EQ(page.state.trackVehicleLabels.size(), 2u);
  EXPECT_TRUE(pending.empty());
  EXPECT_FALSE(page.state.trackVehiclesRunning);
  EXPECT_FALSE(page.state.trackVehiclesRerun);
  EXPECT_EQ(contexts.size(), 2u);
  // One change for each pass; raising and clearing the flags adds none.
  EXPECT_EQ(page.changes, 2);
  // The pass built for the terrain's camera and the Sun of the planning context.
  EXPECT_DOUBLE_EQ(contexts[0].cameraLatitude, -41.3);
  EXPECT_DOUBLE_EQ(contexts[0].cameraLongitude, 174.8);
  EXPECT_DOUBLE_EQ(contexts[0].metresPerDegreeLongitude, 83600);
  EXPECT_DOUBLE_EQ(contexts[0].cameraAltitude, 812);
  EXPECT_DOUBLE_EQ(contexts[0].sunAzimuth, 250);
  EXPECT_DOUBLE_EQ(contexts[0].sunAltitude, 12);
  EXPECT_EQ(contexts[0].timeMs, planningMs);
}

TEST_F(TrackVehiclesRefreshTest, AMovedPlanningTimeDropsThePassAndBuildsAgain) {
  page.state.trackVehicleLabels = {{.label = "old"}};
  QCoro::Task<> run = refresh();
  // The waiting build was made for a time 60 s earlier, so its result is dropped. The refresh then
  // starts the next build inside answer(), with the new time.
  planningMs += 60000;
  answer(1, "stale");
  EXPECT_EQ(page.state.trackVehicleLabels.at(0).label, "old");
  ASSERT_EQ(contexts.size(), 2u);
  EXPECT_EQ(contexts[1].timeMs, planningMs);
  answer(1, "fresh");
  EXPECT_EQ(page.state.trackVehicleLabels.at(0).label, "fresh");
  EXPECT_FALSE(page.state.trackVehiclesRunning);
}

TEST_F(TrackVehiclesRefreshTest, ASwappedTerrainOrANewGenerationEndsTheRefreshUnpublished) {
  page.state.trackVehicleLabels = {{.label = "old"}};
  QCoro::Task<> run = refresh();
  QCoro::Task<> again = refresh();  // a further pass is wanted, but the swap ends the loop
  page.state.scene = std::make_shared<ScenePreview>();
  answer(1, "stale");
  EXPECT_EQ(page.state.trackVehicleLabels.at(0).label, "old");
  EXPECT_TRUE(pending.empty());
  // Had the flag stayed up, the next call would only ask for a rerun from a loop that has ended.
  EXPECT_FALSE(page.state.trackVehiclesRunning);
  // The next call builds for the new terrain.
  terrain = page.state.scene;
  QCoro::Task<> next = refresh();
  // The terrain is unchanged here, so the generation alone makes the result stale. Unlike a moved
  // clock, this ends the refresh instead of building again.
  ++page.state.vehicleGeneration;  // the page put up vehicles of its own meanwhile
  answer(1, "stale");
  EXPECT_EQ(page.state.trackVehicleLabels.at(0).label, "old");
  EXPECT_FALSE(page.state.trackVehiclesRunning);
  // A page no longer shown publishes nothing either.
  QCoro::Task<> hidden = refresh();
  page.state.mounted = false;
  answer(1, "stale");
  EXPECT_EQ(page.state.trackVehicleLabels.at(0).label, "old");
  EXPECT_FALSE(page.state.trackVehiclesRunning);
}

TEST_F(TrackVehiclesRefreshTest, TelephotoFromTwoHundredMillimetres) {
  // The limit itself counts as telephoto. The expected values alternate, so one left over from the
  // round before would fail.
  for (const auto& [mm, telephoto] : {std::pair{199.0, false}, {200.0, true}, {0.0, false}, {600.0, true}}) {
    focal = mm;
    QCoro::Task<> run = refresh();
    // A build without vehicles is still published, as the page's telephoto flag shows.
    answer(0);
    EXPECT_EQ(contexts.back().telephoto, telephoto) << mm;
    EXPECT_EQ(page.state.telephoto, telephoto) << mm;
  }
}

TEST_F(TrackVehiclesRefreshTest, AFailedBuildClearsTheRunningFlagAndReachesTheCaller) {
  bool failed = false;
  // The task is taken by value so that it lives in the coroutine's own frame. The flag is a
  // reference and must outlive the wait.
  auto watch = [](QCoro::Task<> task, bool& failed) -> QCoro::Task<> {
    try {
      co_await std::move(task);
    } catch (const std::runtime_error&) {
      failed = true;
    }
  };
  // An exception stays inside the task until someone awaits it, so the test needs a caller that
  // does.
  QCoro::Task<> watching = watch(refresh(), failed);
  // Done by hand, since answer() can only succeed.
  platform::Completer<SceneVehicles> next = pending.front();
  pending.pop_front();
  next.completeError(std::make_exception_ptr(std::runtime_error("no tracks")));
  EXPECT_TRUE(failed);
  // A failure must clear the flag too, or later calls would wait on a pass that is over and never
  // build.
  EXPECT_FALSE(page.state.trackVehiclesRunning);
}

}  // namespace
}  // namespace orvane::viewfinder
