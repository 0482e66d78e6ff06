/*
 * Runs the conductor through loads on scripted doubles and checks the page state, the work
 * centre's entries and the log. The first tests cover the load itself: preview, detailed build,
 * timeout, retries and reloads after a frame. RetainedSceneTest closes a page on a complete scene
 * and opens another to see whether the kept scene is used again. ContentPhaseTest skips the
 * terrain load, puts a scene in place and runs the imagery step against local tiles; PeaksStepTest
 * adds a local peak catalogue to it. Time passes for the timers only when a test advances the
 * clock, so limits are checked just before and at or just after they fall due.
 */
#include "viewfinder/scene_loading/scene_load_conductor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "common/context/planning_context.h"
#include "common/geo/geodesy.h"
#include "common/net/online_flag.h"
#include "common/state/background_work_centre.h"
#include "geodata/offline_packs/mbtiles_stores.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/local_satellite_tiles.h"
#include "support/log_capture.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene_loading/retained_scene.h"
#include "viewfinder/scene_loading/scene_load_conductor_fixture.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;
using common::GeoPoint;
using platform::Completer;

// The probe answers 500 m by default, the same as the preview's ground, so the eye height, the
// request and the commit can be checked against one known ground.
TEST_F(SceneLoadConductorTest, ALoadShowsThePreviewThenCommitsTheDetailedSceneAndCompletes) {
  terrain.preview = flatScene(kOrigin, 500);
  // Set 1 m off the probed ground, so that the request's two elevations can't be mistaken for each
  // other below.
  terrain.preview->lookedUpElevation = 499;
  make().startSceneLoad();
  waitForBuild(1);
  // The preview stands while the detailed scene builds.
  EXPECT_EQ(page.state.scene, terrain.preview);
  // The eye stands on the preview's ground: 500 m plus the page's camera height of 1.7 m.
  EXPECT_NEAR(page.state.pose.eyeHeight, 501.7, 1e-9);
  EXPECT_TRUE(conductor->loading());
  ASSERT_NE(activity(), nullptr);
  EXPECT_EQ(activity()->message, "elevation 1/4");
  EXPECT_DOUBLE_EQ(*activity()->progress, 0.25);
  // The detailed build stands on the probed ground, with the preview's lookup as its fallback.
  EXPECT_EQ(terrain.requests[0].groundElevation, 500);
  EXPECT_EQ(terrain.requests[0].fallbackElevation, 499);

  // Read after the preview is up, so that a change below can come only from the detailed scene's
  // commit.
  const std::int64_t models = page.state.modelGeneration;
  ScenePtr detailed = flatScene(kOrigin, 500.0005);
  deliver(0, detailed);
  EXPECT_EQ(page.state.scene, detailed);
  EXPECT_EQ(page.state.shownSceneKey, "key-1");
  EXPECT_EQ(page.state.modelGeneration, models) << "0.0005 m keeps the preview's buildings";
  EXPECT_TRUE(page.state.sceneComplete) << "a scene without visible terrain is complete as it is";
  EXPECT_FALSE(conductor->loading());
  EXPECT_TRUE(page.state.sceneShownOnce);
  EXPECT_EQ(page.state.incompleteRetries, 0);
}

TEST_F(SceneLoadConductorTest, AGroundMovedByMoreThanAMillimetreResetsThePreviewsBuildings) {
  terrain.preview = flatScene(kOrigin, 500);
  make().startSceneLoad();
  waitForBuild(1);
  const std::int64_t models = page.state.modelGeneration;
  // The ground moves by 2 mm here and by 0.5 mm in the test before, one on each side of the limit
  // at which buildings placed on the preview no longer fit.
  deliver(0, flatScene(kOrigin, 500.002));
  EXPECT_EQ(page.state.modelGeneration, models + 1);
}

TEST_F(SceneLoadConductorTest, OfTwoLoadsInQuickSuccessionOnlyTheSecondGoesOnScreen) {
  make().startSceneLoad();
  waitForBuild(1);
  conductor->startSceneLoad();
  waitForBuild(2);
  // The first build was cancelled with its load.
  ScenePtr second = flatScene();
  // With no preview scripted, the page's scene can come only from a delivered build, here the
  // second load's.
  deliver(1, second);
  EXPECT_EQ(page.state.scene, second);
  // The test never answered this build, so only the cancel callback can have completed it.
  EXPECT_TRUE(terrain.builds[0].isCompleted());
}

TEST_F(SceneLoadConductorTest, ABuildOverNinetySecondsFailsTheLoadAndItsLateSceneIsNeverShown) {
  testing::LogCapture log;
  make().startSceneLoad();
  waitForBuild(1);
  const std::int64_t load = page.state.loadGeneration;
  // Saved before the timeout, because the failure raises the generation and activity() would then
  // look for another entry.
  const std::string id = conductor->progress().scope().prefix + ":" + std::to_string(load);
  clock.advance(89s);
  QCoreApplication::processEvents();
  EXPECT_EQ(page.state.loadGeneration, load);
  // 89 s and 1 s make the full 90 s. The load was still current at 89 s, so the limit itself ends
  // it.
  clock.advance(1s);
  QCoreApplication::processEvents();
  EXPECT_TRUE(log.contains("[viewfinder] terrain geometry timed out: "));
  // Raising the generation makes the timed-out load a stale one, so that work still tied to the
  // old number can be told from the current load's.
  EXPECT_EQ(page.state.loadGeneration, load + 1);
  EXPECT_TRUE(page.state.sceneUnavailable);
  EXPECT_EQ(page.state.sceneSource, ScenePreviewSource::generatedLoadFailed);
  ASSERT_NE(centre.entryOf(id), nullptr);
  EXPECT_EQ(centre.entryOf(id)->state, common::BackgroundWorkState::failed);
  EXPECT_EQ(centre.entryOf(id)->message, "text" + std::to_string(static_cast<int>(SceneLoadText::terrainUnavailable)));
  EXPECT_FALSE(conductor->loading());
  // The build was cancelled with the load: nothing it brings later is shown.
  EXPECT_TRUE(terrain.builds[0].isCompleted());
  EXPECT_EQ(page.state.scene, nullptr);
}

TEST_F(SceneLoadConductorTest, WithoutTerrainDataTheLoadEndsWithoutASceneAndSaysSo) {
  make().startSceneLoad();
  waitForBuild(1);
  // A null scene is an answer and not an error: the entry ends complete and the source says no
  // data, where a timeout ends failed. The generation stays, so activity() still finds the entry.
  deliver(0, nullptr);
  EXPECT_TRUE(page.state.sceneUnavailable);
  EXPECT_EQ(page.state.sceneSource, ScenePreviewSource::generatedNoData);
  ASSERT_NE(activity(), nullptr);
  EXPECT_EQ(activity()->state, common::BackgroundWorkState::complete);
  EXPECT_FALSE(conductor->loading());
}

TEST_F(SceneLoadConductorTest, AnIncompleteSceneIsRetriedFiveTimesInARowThreeSecondsApart) {
  // The scene stays incomplete because neither side knows the ground: the probe has no answer and
  // the delivered scene has groundKnown unset.
  terrain.ground = std::nullopt;
  make().startSceneLoad();
  waitForBuild(1);
  deliver(0, flatScene(kOrigin, 500, false));
  // The count goes up when a retry is planned, not when it runs: it is 1 here, before the clock
  // has moved at all.
  EXPECT_EQ(page.state.incompleteRetries, 1);
  const int probesAfterLoad = terrain.probes;
  for (int retry = 1; retry <= 5; ++retry) {
    // 2.9 s and 0.1 s make one interval, and the next begins when a retry has run, so five retries
    // take 15 s of clock time.
    clock.advance(2900ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(terrain.probes, probesAfterLoad + retry - 1) << "not before 3 s, retry " << retry;
    clock.advance(100ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(terrain.probes, probesAfterLoad + retry) << "retry " << retry;
  }
  EXPECT_EQ(page.state.incompleteRetries, 5);
  clock.advance(10s);
  QCoreApplication::processEvents();
  EXPECT_EQ(terrain.probes, probesAfterLoad + 5) << "no sixth retry";
  // A retry first probes the ground again. While that stays unknown it asks for no new build, so
  // the first load's build remains the only one.
  EXPECT_EQ(terrain.builds.size(), 1u);
  ASSERT_NE(page.state.scene, nullptr) << "the incomplete scene stays";
}

TEST_F(SceneLoadConductorTest, ARetryWhoseGroundNowAnswersLoadsAgain) {
  terrain.ground = std::nullopt;
  make().startSceneLoad();
  waitForBuild(1);
  deliver(0, flatScene(kOrigin, 500, false));
  // Set before the retry is due. Its probe now gets an answer, which turns the retry into a full
  // load with a second build.
  terrain.ground = 512;
  clock.advance(3s);
  waitForBuild(2);
  EXPECT_EQ(page.state.incompleteRetries, 0) << "a load start begins the count again";
}

TEST_F(SceneLoadConductorTest, TwoCameraChangesInOneFrameReloadOnce) {
  make();
  page.location = eastOfOrigin(500);
  // Both calls are made with the camera already at its new place, so neither is outdated when the
  // frame comes.
  conductor->scheduleReloadAfterFrame();
  conductor->scheduleReloadAfterFrame();
  EXPECT_TRUE(page.state.reloadPending);
  page.drawFrame();
  EXPECT_FALSE(page.state.reloadPending);
  waitForBuild(1);
  // Gives a second load the chance to ask for its build before the builds are counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(terrain.builds.size(), 1u);
  EXPECT_EQ(page.viewSettingsApplied, 1);
}

TEST_F(SceneLoadConductorTest, AReloadIsDroppedWhenTheCameraMovedOnBeforeTheFrame) {
  make().scheduleReloadAfterFrame();
  // The reload was asked for at kOrigin. When the frame comes the camera is 1 m away, and that is
  // enough to leave the reload to a later request.
  page.location = eastOfOrigin(1);
  page.drawFrame();
  EXPECT_TRUE(page.state.reloadPending) << "the newer change asks for its own reload";
  EXPECT_EQ(page.viewSettingsApplied, 0);
}

TEST_F(SceneLoadConductorTest, InTheAerialSimulationOnlyAModeChangeResetsTheLoad) {
  page.state.aerialMode = true;
  // Without the argument this is a plain move: the aerial mode keeps its load, marks a retarget
  // and passes the camera's place to the planning context.
  make().scheduleReloadAfterFrame();
  page.drawFrame();
  EXPECT_TRUE(page.state.retargetPending) << "a move retargets";
  EXPECT_EQ(page.viewSettingsApplied, 0);
  EXPECT_EQ(common::context::PlanningContext::instance().place().value(), std::optional<GeoPoint>(kOrigin));

  // Cleared by hand, so that a retarget asked for by the full reload would show.
  page.state.retargetPending = false;
  conductor->scheduleReloadAfterFrame(true);
  page.drawFrame();
  EXPECT_FALSE(page.state.retargetPending);
  EXPECT_EQ(page.viewSettingsApplied, 1) << "a full reload goes through the reset";
}

TEST_F(SceneLoadConductorTest, AnotherBackgroundStartsNoLoad) {
  page.state.background = ViewfinderBackground::streetView;
  make().startSceneLoad();
  QCoreApplication::processEvents();
  EXPECT_TRUE(terrain.requests.empty());
  // The untouched generation shows that the start turned back before it opened a load, not that a
  // load was opened and then dropped.
  EXPECT_EQ(page.state.loadGeneration, 0);
}

// The page closes on a complete scene; `age` later a new page opens at `point`.
class RetainedSceneTest : public SceneLoadConductorTest {
 protected:
  void closeOnCompleteScene() {
    make().startSceneLoad();
    waitForBuild(1);
    deliver(0, flatScene());
    ASSERT_TRUE(page.state.sceneComplete);
    // A far-view patch with one vertex 100 m east and 30 m north of the origin.
    TerrainPatchMesh patch;
    // The stored azimuth of 0 doesn't match the position, whose bearing is about 1.28 rad. A
    // bearing worked out anew after a change of origin therefore shows.
    patch.vertices.positions = {100, 30, 510};
    patch.vertices.azimuths = {0};
    patch.vertices.vertexCount = 1;
    page.state.terrainPatches.push_back(patch);
    conductor->closePage();
    ASSERT_TRUE(retainedSceneSlot().has_value());
    EXPECT_EQ(page.state.scene, nullptr) << "the slot owns the scene now";
    // The old conductor must go before its page is replaced. The new page starts from generation
    // 0, and the cleared lists let waitForBuild count from 1 again.
    conductor.reset();
    page = ScriptedLoadPage();
    terrain.builds.clear();
    terrain.requests.clear();
  }
  void reopenAfter(std::chrono::seconds age, GeoPoint point = kOrigin) {
    // Only the wall clock moves, so the kept scene ages while no timer of the new page falls due.
    wallNow += age;
    page.location = point;
    make().startSceneLoad();
    QCoreApplication::processEvents();
  }
};

TEST_F(RetainedSceneTest, TheSameViewWithinFiveMinutesShowsTheKeptSceneWithoutALoad) {
  closeOnCompleteScene();
  // One second inside the limit of 300 s; the next test reopens one second past it.
  reopenAfter(299s);
  ASSERT_NE(page.state.scene, nullptr);
  EXPECT_TRUE(page.state.sceneComplete);
  EXPECT_TRUE(page.state.retainedFramingExact);
  EXPECT_FALSE(retainedSceneSlot().has_value()) << "an entry is used once";
  // Well past the 180 ms after which an offset scene reloads, so a load that was merely postponed
  // would show here.
  clock.advance(1s);
  QCoreApplication::processEvents();
  EXPECT_TRUE(terrain.requests.empty());
}

TEST_F(RetainedSceneTest, AKeptSceneOlderThanFiveMinutesIsReleasedAndTheLoadRuns) {
  testing::LogCapture log;
  closeOnCompleteScene();
  reopenAfter(301s);
  EXPECT_TRUE(log.contains("[viewfinder] retained scene not reused: older than 5 min (301 s)"));
  EXPECT_FALSE(retainedSceneSlot().has_value());
  waitForBuild(1);
}

TEST_F(RetainedSceneTest, ANewContentKeyReleasesTheKeptScene) {
  testing::LogCapture log;
  closeOnCompleteScene();
  // The age of 10 s and the unmoved camera would both allow reuse, so the key alone decides.
  page.key = "key-2";
  reopenAfter(10s);
  EXPECT_TRUE(log.contains("[viewfinder] retained scene not reused: key changed (was key-1, now key-2)"));
  waitForBuild(1);
}

TEST_F(RetainedSceneTest, ACameraEightyMetresOnReusesTheSceneOffsetAndReloadsAfter180ms) {
  testing::LogCapture log;
  closeOnCompleteScene();
  reopenAfter(10s, eastOfOrigin(80));
  ASSERT_NE(page.state.scene, nullptr);
  EXPECT_TRUE(page.state.cameraOffsetApplied);
  ASSERT_EQ(page.state.terrainPatches.size(), 1u) << "the kept patches come back with the scene";
  // Read before the swap, which sets the offset back to 0. The patch is checked against these
  // measured values and not against a flat 80 m.
  const double offsetEast = page.state.pose.eyeOffsetX;
  const double offsetNorth = page.state.pose.eyeOffsetY;
  EXPECT_NEAR(page.state.pose.eyeOffsetX, 80, 0.5);
  EXPECT_NEAR(page.state.pose.eyeOffsetY, 0, 0.5);
  // The text ends at the decimal point, so the measured distance may differ from 80 m in its
  // decimals.
  EXPECT_TRUE(log.contains("[viewfinder] retained scene restored but not exact: framing=true offset=80."));
  EXPECT_TRUE(conductor->loadStartPending());
  // 170 ms is still short of the delay; the 20 ms added further down bring it to 190 ms and past
  // it.
  clock.advance(170ms);
  QCoreApplication::processEvents();
  EXPECT_TRUE(terrain.requests.empty());
  // The new scene's solids come from nowhere; the view looks at its ground.
  conductor->solids().sources() = {};
  // With the imagery off, the new scene's content needs no tiles. The viewport and the slightly
  // lowered pitch give it visible ground to prepare.
  page.state.showSatellite = false;
  page.state.viewportWidth = 1600;
  page.state.viewportHeight = 900;
  page.state.pose.pitch = -0.02;
  page.state.pose.fieldOfView = 0.5;
  clock.advance(20ms);
  waitForBuild(1);
  // The new scene is swapped in under the offset camera.
  ScenePtr swapped = denseScene(eastOfOrigin(80), 2);
  deliver(0, swapped);
  ASSERT_TRUE(testing::runLoopUntil([&] { return page.state.scene == swapped; }));
  EXPECT_FALSE(page.state.cameraOffsetApplied);
  EXPECT_EQ(page.state.pose.eyeOffsetX, 0);
  // The patch now stands around the new origin, its bearing from there.
  const TerrainPatchMesh& moved = page.state.terrainPatches.at(0);
  // The new origin lies about 80 m further east, so the vertex goes from (100, 30) to about (20,
  // 30) and its bearing becomes about 0.59 rad.
  EXPECT_NEAR(moved.vertices.positions[0], 100 - offsetEast, 1e-4);
  EXPECT_NEAR(moved.vertices.positions[1], 30 - offsetNorth, 1e-4);
  EXPECT_NEAR(moved.vertices.azimuths[0], normalizeAngle(std::atan2(100 - offsetEast, 30 - offsetNorth)), 1e-6);
  ASSERT_TRUE(testing::runLoopUntil([&] {
    // The staged scene needs frames to finish, and the scripted page runs its frame callbacks only
    // here.
    page.drawFrame();
    return page.state.stagedScene == nullptr;
  }));
  EXPECT_TRUE(page.state.sceneComplete);
}

TEST_F(RetainedSceneTest, ACameraMovedTooFarOrTooHighReleasesTheKeptScene) {
  testing::LogCapture log;
  closeOnCompleteScene();
  // 80 m was still bridged by an offset, 120 m is not. Age and key would allow reuse, so the
  // distance rules it out.
  reopenAfter(10s, eastOfOrigin(120));
  EXPECT_TRUE(
      log.contains("[viewfinder] retained scene not reused: no camera offset (moved too far / sky-only / aerial)"));
  EXPECT_EQ(page.state.scene, nullptr);
  EXPECT_TRUE(page.state.terrainPatches.empty()) << "the released entry's patches go with it";
}

TEST_F(RetainedSceneTest, AnIncompleteSceneIsNotKept) {
  make().startSceneLoad();
  waitForBuild(1);
  // The build is still open, so the scene was never complete and closing the page has nothing to
  // keep.
  conductor->closePage();
  EXPECT_FALSE(retainedSceneSlot().has_value());
}

TEST_F(SceneLoadConductorTest, ProgressClampsItsFractionAndStartsNothingForAPageWithoutLoadActivity) {
  make();
  page.state.loadGeneration = 7;
  // No activity was started for generation 7, so the report itself opens the entry. Its fraction
  // of 1.3 is cut to 1.0.
  conductor->progress().reportViewfinderProgress("step", 1.3);
  const std::string id = conductor->progress().scope().prefix + ":7";
  ASSERT_NE(centre.entryOf(id), nullptr);
  EXPECT_EQ(*centre.entryOf(id)->progress, 1.0);
  // A report without a fraction removes the old one, so the entry doesn't stay at 1.0 through the
  // next step.
  conductor->progress().reportViewfinderProgress("next", std::nullopt, true);
  EXPECT_FALSE(centre.entryOf(id)->progress.has_value());
  EXPECT_EQ(centre.entryOf(id)->message, "next");

  // A new generation gives the report an id of its own, so the entry left from 7 can't be taken
  // for it.
  page.state.loadGeneration = 8;
  page.state.params.sceneMode = ViewfinderSceneMode::skyOnly;
  conductor->progress().reportViewfinderProgress("sky");
  EXPECT_EQ(centre.entryOf(conductor->progress().scope().prefix + ":8"), nullptr);
}

TEST_F(SceneLoadConductorTest, ADelayedReportShowsOnlyForAStepStillRunningAfter300ms) {
  make();
  std::shared_ptr<DelayedLoadProgress> quick = conductor->progress().reportViewfinderProgressLater("quick");
  // Letting go of the handle stands for a step that ended before its delay was over.
  quick.reset();
  std::shared_ptr<DelayedLoadProgress> slow = conductor->progress().reportViewfinderProgressLater("slow");
  // 290 ms and then 20 ms step over the limit of 300 ms from below.
  clock.advance(290ms);
  EXPECT_FALSE(slow->fired);
  clock.advance(20ms);
  EXPECT_TRUE(slow->fired);
  EXPECT_EQ(activity()->message, "slow");
  // A new load in between: nothing shows.
  std::shared_ptr<DelayedLoadProgress> stale = conductor->progress().reportViewfinderProgressLater("stale");
  // The report belongs to the generation it was made under, so its delay runs out without showing
  // anything, although its handle is still held.
  ++page.state.loadGeneration;
  clock.advance(400ms);
  EXPECT_FALSE(stale->fired);
}

TEST_F(SceneLoadConductorTest, TheRecentLogLinesHoldTwelveTextsEachOnce) {
  testing::LogCapture log;
  addViewfinderLogLine(page, "Hut: parse failed");
  addViewfinderLogLine(page, "Hut: parse failed");
  EXPECT_EQ(page.state.modelWarnings.size(), 1u);
  EXPECT_TRUE(log.contains("[viewfinder] Hut: parse failed"));
  // With the first text these make 13, one more than the list holds. The oldest drops out and
  // model 0 moves to the front.
  for (int i = 0; i < 12; ++i) addViewfinderLogLine(page, "model " + std::to_string(i) + ": model download failed");
  EXPECT_EQ(page.state.modelWarnings.size(), 12u);
  EXPECT_EQ(page.state.modelWarnings.front(), "model 0: model download failed");
  // Out of the list, the same text may come again.
  addViewfinderLogLine(page, "Hut: parse failed");
  EXPECT_EQ(page.state.modelWarnings.back(), "Hut: parse failed");
}

// The content phase over a committed scene, with satellite tiles from a
// local tile service.
class ContentPhaseTest : public SceneLoadConductorTest {
 protected:
  void SetUp() override {
    SceneLoadConductorTest::SetUp();
    // The tile stores are shared by the whole process, so they are emptied before and after each
    // test.
    geodata::resetMbtilesStores();
    page.state.viewportWidth = 1600;
    page.state.viewportHeight = 900;
    page.state.pose = {.eyeHeight = 1.7, .yaw = 0, .pitch = -0.02, .fieldOfView = 0.5};
    // Stands in for a terrain pass that has committed its scene as generation 1. The phase is
    // started with the same number, and the activity is opened by hand because no load start did
    // it.
    page.state.loadGeneration = 1;
    page.state.scene = viewedScene();
    make().progress().startViewfinderActivity(1, "loading");
  }
  void TearDown() override {
    // The base ends the conductor first, so the stores are reset after it is gone.
    SceneLoadConductorTest::TearDown();
    geodata::resetMbtilesStores();
  }

  // Runs one phase to its end, drawing the frames it waits for.
  void runPhase(int attempt = 0) {
    // Set by the coroutine as its last step; the loop below waits for it.
    bool done = false;
    // The lambda captures nothing and takes what it needs as parameters. Parameters live in the
    // coroutine's frame, while captures would vanish with the temporary lambda as soon as the
    // coroutine is suspended.
    platform::runDetached([](SceneLoadConductor& conductor, int attempt, bool& done) -> QCoro::Task<> {
      co_await conductor.runContentPhase(1, attempt);
      done = true;
    }(*conductor, attempt, done));
    // The phase waits for frames that only drawFrame delivers, so one is drawn on every turn of
    // the loop.
    ASSERT_TRUE(testing::runLoopUntil([&] {
      page.drawFrame();
      return done;
    }));
  }
  // Lets the reload timer's phase run until it drew its atlas `revision`
  // and waits for no frame.
  void advanceAndSettle(std::chrono::milliseconds span, int revision) {
    // Starts the rerun that is due; its download and frames then need the event loop to finish.
    clock.advance(span);
    ASSERT_TRUE(testing::runLoopUntil([&] {
      page.drawFrame();
      return page.state.scene->atlasRevision == revision && page.frames.empty();
    }));
  }
  std::string activityId() const { return conductor->progress().scope().prefix + ":1"; }

  testing::LocalSatelliteTiles tiles;
};

TEST_F(ContentPhaseTest, TheAtlasTexturesTheSceneAndTheLoadEndsReady) {
  // Holding the old scene keeps it alive, so the new one can't have the same address and the
  // comparison below means something.
  const ScenePtr before = page.state.scene;
  runPhase();
  // A reference to the page's own pointer: it follows every swap, while the mesh taken from it
  // further down belongs to this scene only and must not be used after a later phase replaces it.
  const ScenePtr& scene = page.state.scene;
  ASSERT_NE(scene, before) << "the painters get a new scene";
  ASSERT_TRUE(scene->atlas.has_value());
  EXPECT_TRUE(scene->atlas->complete);
  EXPECT_EQ(scene->atlasRevision, 1);
  EXPECT_EQ(scene->atlas->sourceName, "googleOfficial");
  EXPECT_TRUE(page.state.sceneComplete);
  // The key names the imagery and its zoom and is kept for a complete atlas; a missing tile leaves
  // it empty. A rerun that finds the same key has nothing to draw.
  EXPECT_TRUE(page.state.completeAtlasKey.starts_with("googleSatelliteImagery:" + std::to_string(scene->atlas->zoom)))
      << page.state.completeAtlasKey;
  ASSERT_NE(centre.entryOf(activityId()), nullptr);
  EXPECT_EQ(centre.entryOf(activityId())->state, common::BackgroundWorkState::complete);

  // The vertex 2400 m north lies where Web Mercator puts it in the atlas.
  const TerrainMesh& mesh = scene->inputs.baseMesh;
  const QImage& atlas = mesh.image;
  // Two texture coordinates for every three position values: 53 vertices have 159 and 106.
  ASSERT_EQ(mesh.imageTextureCoordinates.size(), mesh.positions.size() / 3 * 2);
  // Skips the origin, three full rings of 13 and the six bearings west of north: 1 + 39 + 6 = 46.
  const std::size_t north = 1 + 3 * 13 + 6;  // ring 2400 m, bearing 0
  ASSERT_DOUBLE_EQ(mesh.positions[3 * north + 1], 2400);
  // The number of tiles along one side of the world at the atlas's zoom.
  const double n = std::pow(2.0, scene->atlas->zoom);
  const double latitude = (kOrigin.latitude + 2400 / 111320.0) * M_PI / 180;
  const double tileX = (kOrigin.longitude + 180) / 360 * n;
  // Rows are counted from the north, so the value falls as the latitude rises.
  const double tileY = (1 - std::log(std::tan(latitude) + 1 / std::cos(latitude)) / M_PI) / 2 * n;
  // A tile is 256 pixels wide, and the coordinate is the share of the atlas's width. A vertex 1.5
  // tiles right of the atlas's origin would get 1.5 * 256 / 1024 = 0.375 in an atlas 1024 pixels
  // wide.
  EXPECT_NEAR(mesh.imageTextureCoordinates[2 * north], (tileX - scene->atlas->originX) * 256 / atlas.width(), 1e-9);
  EXPECT_NEAR(mesh.imageTextureCoordinates[2 * north + 1], (tileY - scene->atlas->originY) * 256 / atlas.height(),
              1e-9);
  // The drape square keeps its own coordinates.
  EXPECT_TRUE(mesh.textureCoordinates.empty());

  // A rerun over the textured scene with the same key leaves it as it is.
  runPhase();
  EXPECT_EQ(page.state.scene->atlasRevision, 1);
  // Once the key is emptied (a new terrain pass), the atlas is built again.
  page.state.completeAtlasKey.clear();
  runPhase();
  EXPECT_EQ(page.state.scene->atlasRevision, 2);
}

TEST_F(ContentPhaseTest, AMissingTileFailsTheLoadAndTheImageryIsTriedTwiceMore) {
  // Every other tile fails in every pass.
  tiles.failing = [](int x, int y) { return (x + y) % 2 == 0; };
  runPhase();
  ASSERT_TRUE(page.state.scene->atlas.has_value());
  EXPECT_FALSE(page.state.scene->atlas->complete) << "the drawn tiles show";
  EXPECT_TRUE(page.state.completeAtlasKey.empty());
  EXPECT_FALSE(page.state.sceneComplete);
  const common::BackgroundWorkEntry* entry = centre.entryOf(activityId());
  ASSERT_NE(entry, nullptr);
  // The entry fails although a textured scene is on screen, and the scene isn't marked complete,
  // which leaves room for the reruns.
  EXPECT_EQ(entry->state, common::BackgroundWorkState::failed);
  EXPECT_EQ(entry->error, "Incomplete satellite imagery");
  EXPECT_EQ(entry->message, page.loadText(SceneLoadText::failed, 0, 0));

  // Reruns after 2 s, then 4 s; never a third.
  EXPECT_TRUE(conductor->contentReloadPending());
  // The atlas revision counts the passes: 1 after the first, 2 after the rerun at 2 s and 3 after
  // the one 4 s later. Each wait is checked 100 ms before its end.
  clock.advance(1900ms);
  EXPECT_EQ(page.state.scene->atlasRevision, 1);
  advanceAndSettle(100ms, 2);
  EXPECT_TRUE(conductor->contentReloadPending());
  clock.advance(3900ms);
  EXPECT_EQ(page.state.scene->atlasRevision, 2);
  advanceAndSettle(100ms, 3);
  EXPECT_FALSE(conductor->contentReloadPending());
}

TEST_F(ContentPhaseTest, WithoutSatelliteImageryOrUnderTheTilesNothingIsFetched) {
  // One reason at a time: first the imagery is switched off without 3D tiles, then it is on but
  // the 3D tiles are kept.
  for (const bool satelliteOff : {true, false}) {
    page.state.showSatellite = !satelliteOff;
    page.threeDTiles = !satelliteOff;
    // Each round gets an untextured scene and a new activity, because the round before has ended
    // both.
    page.state.scene = viewedScene();
    conductor->progress().startViewfinderActivity(1, "loading");
    runPhase();
    EXPECT_EQ(tiles.asks(), 0) << satelliteOff;
    EXPECT_FALSE(page.state.scene->atlas.has_value());
    EXPECT_TRUE(page.state.sceneComplete);
    EXPECT_EQ(centre.entryOf(activityId())->state, common::BackgroundWorkState::complete);
  }
}

TEST_F(ContentPhaseTest, AViewWithoutVisibleGroundShowsTheBareSceneAsComplete) {
  testing::LogCapture log;
  // 1.2 rad is about 69 degrees upwards, which leaves the flat ground far below the view.
  page.state.pose.pitch = 1.2;  // only sky
  runPhase();
  EXPECT_EQ(tiles.asks(), 0);
  EXPECT_TRUE(page.state.sceneComplete);
  EXPECT_TRUE(log.contains("[viewfinder] no visible terrain region; showing bare mesh"));
}

TEST_F(ContentPhaseTest, SkippingTheImageryHaltsLoadingWithoutAnOutcome) {
  // Slow tiles keep the download open long enough for the skip to come in the middle of it.
  tiles.delay = 400ms;
  bool done = false;
  platform::runDetached([](SceneLoadConductor& conductor, bool& done) -> QCoro::Task<> {
    co_await conductor.runContentPhase(1);
    done = true;
  }(*conductor, done));
  page.drawFrame();
  ASSERT_TRUE(testing::runLoopUntil([&] { return tiles.asks() > 0; }));
  // After 300 ms the download shows, with its skip action.
  clock.advance(300ms);
  const common::BackgroundWorkEntry* entry = centre.entryOf(activityId());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->message, page.loadText(SceneLoadText::satelliteDownload, 0, 0));
  // Taken from the work centre by the entry's id, the way a display of the running work would
  // reach it.
  const std::function<void()> skip = common::cancelCallbackOf(centre, activityId());
  ASSERT_TRUE(skip);
  skip();
  EXPECT_TRUE(page.state.loadingHalted);
  EXPECT_EQ(centre.entryOf(activityId())->state, common::BackgroundWorkState::canceled);
  EXPECT_EQ(centre.entryOf(activityId())->message, page.loadText(SceneLoadText::imagerySkipped, 0, 0));
  // The phase is run to its end after the skip, to show that tiles arriving late change neither
  // the scene nor the cancelled entry.
  ASSERT_TRUE(testing::runLoopUntil([&] {
    page.drawFrame();
    return done;
  }));
  EXPECT_FALSE(page.state.scene->atlas.has_value()) << "a halted phase drops its late atlas";
  EXPECT_EQ(centre.entryOf(activityId())->state, common::BackgroundWorkState::canceled);
  EXPECT_FALSE(conductor->contentReloadPending());
}

// The peaks step over the viewed scene, the eye 1.7 m over flat ground at 0 m
// looking north (the view spans 0.506 rad either side), with the peak
// catalogue's backend on 127.0.0.1.
class PeaksStepTest : public ContentPhaseTest {
 protected:
  // Distance and elevation are in metres, and the bearing runs clockwise from north.
  struct StoredPeak {
    std::string id, name;
    double distance, bearingDegrees, elevation;
  };

  void SetUp() override {
    // The base makes the scene and the conductor first; the steps below change that scene.
    ContentPhaseTest::SetUp();
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.url("/parse"));
    prefs.setString(common::kBackendApplicationIdKey, "appId");
    prefs.setString(common::kBackendRestKeyKey, "restKey");
    page.state.showPeaks = true;
    // The ground is at 0 m, so the eye's altitude equals its height of 1.7 m.
    page.state.scene->eyeAltitude = 1.7;
    // Each quadrant's query gets every row, so the merge sees each id four times.
    server.route("GET", "/parse/classes/Peak", [this](const testing::RecordedRequest&) {
      nlohmann::json rows = nlohmann::json::array();
      for (const StoredPeak& peak : peaks) {
        const GeoPoint p = placeOf(peak);
        nlohmann::json row = {
            {"objectId", peak.id},
            {"location", {{"__type", "GeoPoint"}, {"latitude", p.latitude}, {"longitude", p.longitude}}},
            {"elevationMeters", peak.elevation}};
        // Peak "u" has no name, and its row leaves the field out instead of sending an empty text.
        if (!peak.name.empty()) row["name"] = peak.name;
        rows.push_back(row);
      }
      return testing::LocalHttpServer::Response{.body = nlohmann::json{{"results", rows}}.dump()};
    });
    // The ground is flat but for a 2000 m wall 12 to 13 km out towards 300 degrees and the peaks' tops.
    page.state.scene->inputs.baseMesh.heightSampler = [this](double latitude, double longitude) {
      // The reverse of eastOfOrigin: degrees back to metres, with the same 111320 m per degree.
      const double east = (longitude - kOrigin.longitude) * 111320 * std::cos(kOrigin.latitude * M_PI / 180);
      const double north = (latitude - kOrigin.latitude) * 111320;
      const double bearing = std::atan2(east, north) * 180 / M_PI;
      const double distance = std::hypot(east, north);
      // atan2 gives bearings from -180 to 180, so 300 degrees appears as -60 and the wall covers
      // 297 to 303. Seen from the eye it rises to about 2000 / 12000 = 0.167, while the peak "h"
      // behind it reaches only 1500 / 20000 = 0.075.
      if (std::fabs(bearing + 60) < 3 && distance > 12000 && distance < 13000) return std::optional<double>(2000);
      for (const StoredPeak& peak : peaks) {
        const GeoPoint p = placeOf(peak);
        // 0.000001 degrees is about 0.11 m of latitude, so a peak is a single point that has its
        // height when sampled there and hides nothing around it.
        if (std::fabs(p.latitude - latitude) < 1e-6 && std::fabs(p.longitude - longitude) < 1e-6)
          return std::optional<double>(peak.elevation);
      }
      return std::optional<double>(0);
    };
  }
  static GeoPoint placeOf(const StoredPeak& peak) {
    return common::destinationPoint(kOrigin, peak.distance, peak.bearingDegrees);
  }
  std::vector<std::string> labelNames() const {
    std::vector<std::string> names;
    for (const VisiblePeak& label : page.state.scene->inputs.peaks) names.push_back(label.name);
    // Sorted, so that the tests don't depend on the order in which the peaks are found.
    std::sort(names.begin(), names.end());
    return names;
  }

  testing::LocalHttpServer server;
  // One peak for each rule. "b" is near but behind the camera. "d" and "s" are both 50 km away: 20
  // degrees is 0.35 rad and inside the view's 0.506, while 45 degrees is 0.79 rad and outside.
  std::vector<StoredPeak> peaks{{"a", "Alpha", 8000, 10, 1200},    {"b", "Beta", 15000, 200, 900},
                                {"u", "", 5000, 5, 800},           {"h", "Hidden", 20000, 300, 1500},
                                {"d", "Distant", 50000, 20, 3000}, {"s", "Aside", 50000, 45, 3000}};
};

TEST_F(PeaksStepTest, TheSeenNamedPeaksBecomeTheScenesLabelsBeforeTheImagery) {
  runPhase();
  // Near peaks whatever their azimuth; the distant one only inside the view;
  // never the unnamed one or the one behind the wall.
  EXPECT_EQ(labelNames(), (std::vector<std::string>{"Alpha", "Beta", "Distant"}));
  // One request for each quadrant around the camera. Every answer holds all six rows, so 24 rows
  // must come down to one label for a peak.
  EXPECT_EQ(server.requestCount("/parse/classes/Peak"), 4u);
  const VisiblePeak& alpha = *std::find_if(page.state.scene->inputs.peaks.begin(), page.state.scene->inputs.peaks.end(),
                                           [](const VisiblePeak& l) { return l.id == "a"; });
  EXPECT_NEAR(alpha.distance, 8000, 10);
  // East and north are offsets from the camera, so their angle gives back the bearing of 10
  // degrees the peak was placed at.
  EXPECT_NEAR(std::atan2(alpha.east, alpha.north), 10 * M_PI / 180, 1e-3);
  EXPECT_TRUE(page.state.scene->atlas.has_value()) << "the imagery follows";
  EXPECT_EQ(centre.entryOf(activityId())->state, common::BackgroundWorkState::complete);

  // With the labels off a rerun clears them; a failing catalogue leaves none and the load still ends ready.
  page.state.showPeaks = false;
  // This also empties the list before the catalogue fails, so labels found afterwards could only
  // come from the failed request.
  runPhase();
  EXPECT_TRUE(page.state.scene->inputs.peaks.empty());
  page.state.showPeaks = true;
  server.route("GET", "/parse/classes/Peak", testing::LocalHttpServer::Response{.status = 500, .body = "{}"});
  runPhase();
  EXPECT_TRUE(page.state.scene->inputs.peaks.empty());
  EXPECT_EQ(centre.entryOf(activityId())->state, common::BackgroundWorkState::complete);
}

TEST_F(PeaksStepTest, AMovedContentGenerationDropsTheLabels) {
  bool done = false;
  platform::runDetached([](SceneLoadConductor& conductor, bool& done) -> QCoro::Task<> {
    co_await conductor.runContentPhase(1, 0);
    done = true;
  }(*conductor, done));
  // The content generation is separate from the load generation 1 that the phase was started with.
  // Moving it alone makes the answer outdated while the load stays current, and the phase still
  // runs to its end.
  ++page.state.contentGeneration;  // while the catalogue's answer is on its way
  ASSERT_TRUE(testing::runLoopUntil([&] {
    page.drawFrame();
    return done;
  }));
  EXPECT_TRUE(page.state.scene->inputs.peaks.empty());
}

}  // namespace
}  // namespace orvane::viewfinder
