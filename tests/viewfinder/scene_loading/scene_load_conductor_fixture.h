/*
 * Test doubles that let a scene load run step by step under the test's control. The fixture owns a
 * hand-moved clock, a work centre, a terrain source and a page, and makes the conductor on the
 * last three. The terrain source answers previews and ground probes at once but holds a detailed
 * build open until the test completes it or the load cancels it. The page queues frame callbacks
 * until the test draws a frame. A test sets the doubles' fields, starts a load, waits for its
 * build, delivers a scene and reads the page's state. The scene builders range from a bare vertex
 * count to dense ground in view.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <chrono>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/context/planning_context.h"
#include "common/geo/geo_point.h"
#include "common/state/background_work_centre.h"
#include "common/terrain/core/elevation_grid.h"
#include "platform/core/completer.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/async_test_helpers.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene_loading/retained_scene.h"
#include "viewfinder/scene_loading/scene_load_conductor.h"

// The scripted terrain, page and fixture of the scene load tests.
namespace orvane::viewfinder {

using ScenePtr = std::shared_ptr<ScenePreview>;

inline constexpr common::GeoPoint kOrigin{46.5, 8.45};

// A flat scene of 1500 vertices at `origin`, on ground at `ground` metres.
inline ScenePtr flatScene(common::GeoPoint origin = kOrigin, double ground = 500, bool groundKnown = true) {
  auto scene = std::make_shared<ScenePreview>();
  // The count alone is set and no positions are filled in, so the scene counts as terrain but has
  // no ground that a view could find.
  scene->inputs.baseMesh.vertexCount = 1500;
  scene->inputs.baseMesh.originLatitude = origin.latitude;
  scene->inputs.baseMesh.originLongitude = origin.longitude;
  scene->inputs.baseMesh.heightSampler = [ground](double, double) { return std::optional<double>(ground); };
  scene->groundElevation = ground;
  scene->sampledGround = ground;
  scene->groundKnown = groundKnown;
  return scene;
}

// A point `metres` east of kOrigin.
inline common::GeoPoint eastOfOrigin(double metres) {
  // One degree of longitude shrinks with the cosine of the latitude: at 46.5 degrees it is about
  // 76628 m, so 80 m east adds about 0.001044 degrees. The latitude stays the same.
  return {kOrigin.latitude, kOrigin.longitude + metres / (111320 * std::cos(kOrigin.latitude * M_PI / 180))};
}

// Terrain whose builds the test answers by hand.
class ScriptedTerrainSource final : public TerrainSceneSource {
 public:
  QCoro::Task<ScenePtr> nearbyPreview(TerrainBuildRequest) override {
    ++previewAsks;
    // The page gets this very pointer, so a test can compare it with the scene on screen. Left
    // null, the load has no preview to show.
    co_return ScenePtr(preview);
  }
  QCoro::Task<std::optional<double>> probeCameraGround(common::GeoPoint) override {
    ++probes;
    co_return std::optional<double>(ground);
  }
  QCoro::Task<ScenePtr> buildDetailedTerrain(TerrainBuildRequest request,
                                             std::function<void(TerrainBuildProgress)> progress,
                                             std::shared_ptr<TerrainBuildToken> cancel) override {
    // Requests and builds grow together, so the same index names a request and its answer as long
    // as a test clears both.
    requests.push_back(request);
    // Reported before the build suspends, so a waiting load already shows step 1 of 4.
    if (progress) progress({.stage = TerrainBuildProgress::Stage::elevationDownload, .done = 1, .total = 4});
    platform::Completer<ScenePtr> outcome;
    // The completer's copies share one outcome: completing the stored copy resumes the await
    // below.
    builds.push_back(outcome);
    cancel->addCancelCallback([outcome] {
      // A build that the test has answered keeps its answer when its load is cancelled later. An
      // open one ends with TerrainBuildCancelled, which tests see as a completed build they never
      // delivered.
      if (!outcome.isCompleted()) outcome.completeError(std::make_exception_ptr(TerrainBuildCancelled()));
    });
    co_return co_await outcome;
  }

  ScenePtr preview;
  std::optional<double> ground = 500;
  int previewAsks = 0;
  int probes = 0;
  std::vector<TerrainBuildRequest> requests;
  std::deque<platform::Completer<ScenePtr>> builds;
};

// A page as the loads see it: its state, a camera location, frames run by hand.
class ScriptedLoadPage final : public SceneLoadHost {
 public:
  ViewfinderPageState& loadState() override { return state; }
  void changeLoadState(const std::function<void(ViewfinderPageState&)>& change) override {
    change(state);
    ++changes;
  }
  std::optional<common::GeoPoint> cameraLocation() const override { return location; }
  std::string contentKey() const override { return key; }
  std::string loadText(SceneLoadText text, int done, int total) const override {
    // Progress texts carry their numbers and the others their enum value, so tests can tell
    // messages apart without real wording.
    if (text == SceneLoadText::elevationDownloadProgress)
      return "elevation " + std::to_string(done) + "/" + std::to_string(total);
    return "text" + std::to_string(static_cast<int>(text));
  }
  CameraGroundSettings groundSettings() const override { return ground; }
  double aerialAltitude() const override { return 100; }
  void afterNextFrame(std::function<void()> callback) override { frames.push_back(std::move(callback)); }
  bool backgroundAllowsLoad() const override { return false; }
  bool keepsThreeDTiles() const override { return threeDTiles; }
  bool takeStreetViewWalk() override { return false; }
  void applyViewSettings(bool resetBackground) override {
    ++viewSettingsApplied;
    if (resetBackground) state.background = ViewfinderBackground::synthetic;
  }

  void drawFrame() {
    // The queue is emptied before the callbacks run. A callback that asks for another frame then
    // lands in the next drawFrame and doesn't grow the list being walked.
    std::vector<std::function<void()>> due = std::move(frames);
    frames.clear();
    for (auto& callback : due) callback();
  }

  ViewfinderPageState state;
  std::optional<common::GeoPoint> location = kOrigin;
  std::string key = "key-1";
  CameraGroundSettings ground{.cameraHeight = 1.7};
  bool threeDTiles = false;
  std::vector<std::function<void()>> frames;
  int changes = 0;
  int viewSettingsApplied = 0;
};

// The conductor is declared last, so it is destroyed before the page, terrain and centre it works
// on.
class SceneLoadConductorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::initBackgroundWorkCentre(centre);
    // The age of a kept scene is measured on this clock, which moves apart from the animation
    // clock that drives the timers.
    retainedSceneClock() = [this] { return wallNow; };
  }
  void TearDown() override {
    // The conductor goes first, while its page still stands. The rest outlives a test and must be
    // put back: the kept scene, the clock whose test version captures this fixture, the work
    // centre and the planning place.
    conductor.reset();
    retainedSceneSlot().reset();
    retainedSceneClock() = [] { return std::chrono::system_clock::now(); };
    common::initBackgroundWorkCentre(centre);
    common::context::PlanningContext::instance().place().setValue(std::nullopt);
  }

  SceneLoadConductor& make() {
    conductor = std::make_unique<SceneLoadConductor>(page, terrain, centre);
    return *conductor;
  }
  // Runs the loop until the pass has asked for its detailed build.
  void waitForBuild(std::size_t count) {
    // The count is the total since the builds were last cleared, not the number of new ones. A
    // failed assertion leaves this helper but not the test that called it.
    ASSERT_TRUE(testing::runLoopUntil([&] { return terrain.builds.size() >= count; }));
  }
  void deliver(std::size_t index, ScenePtr scene) {
    terrain.builds.at(index).complete(std::move(scene));
    // The awaiting load resumes through the event loop, so its effects are looked for after this.
    QCoreApplication::processEvents();
  }
  const common::BackgroundWorkEntry* activity() const {
    // Follows the page's current load generation. Once a load has failed and moved the generation
    // on, its entry has to be looked up by an id saved earlier.
    return centre.entryOf(conductor->progress().scope().prefix + ":" + std::to_string(page.state.loadGeneration));
  }

  platform::ui::ManualAnimationClock clock;
  common::BackgroundWorkCentre centre;
  std::chrono::system_clock::time_point wallNow = std::chrono::system_clock::time_point(std::chrono::hours(500000));
  ScriptedTerrainSource terrain;
  ScriptedLoadPage page;
  std::unique_ptr<SceneLoadConductor> conductor;
};

// Ground at 0 m everywhere.
class SeaLevelGrid final : public common::ElevationGrid {
 public:
  std::optional<double> elevationAt(double, double) const override { return 0.0; }
};

// A scene the camera looks into: flat ground on rings 300 to 2400 m out
// across 1.2 rad ahead, the eye 1.7 m up looking north and slightly down.
// With a `terrainId` (its terrain's identity) it has an elevation grid, so
// that solids are loaded for it.
inline ScenePtr viewedScene(common::GeoPoint origin = kOrigin, std::uint64_t terrainId = 0) {
  ScenePtr scene = flatScene(origin, 0);
  TerrainMesh& mesh = scene->inputs.baseMesh;
  if (terrainId != 0) {
    scene->elevationGrid = std::make_shared<SeaLevelGrid>();
    mesh.elevationGrid = terrainId;
  }
  // Taken at the latitude of kOrigin, which also fits the origins made by eastOfOrigin, since they
  // lie on the same parallel.
  mesh.metresPerDegreeLongitude = 111320 * std::cos(kOrigin.latitude * M_PI / 180);
  // Vertex 0 is the origin, followed by 4 rings of 13 bearings, 53 vertices in all. Ring i at step
  // k has the index 1 + 13 * i + (k + 6); x points east and y north.
  mesh.positions = {0, 0, 0};
  for (const double r : {300.0, 600.0, 1200.0, 2400.0}) {
    for (int k = -6; k <= 6; ++k) {
      mesh.positions.insert(mesh.positions.end(), {r * std::sin(0.1 * k), r * std::cos(0.1 * k), 0.0});
    }
  }
  mesh.vertexCount = static_cast<int>(mesh.positions.size() / 3);
  mesh.image = QImage(64, 64, QImage::Format_RGB32);
  mesh.image.fill(Qt::darkGreen);
  return scene;
}

// A viewed scene dense enough for the camera to move inside it: flat ground
// on rings every 100 m from 300 to 2400 m out across 0.96 rad ahead.
inline ScenePtr denseScene(common::GeoPoint origin, std::uint64_t terrainId) {
  ScenePtr scene = viewedScene(origin, terrainId);
  TerrainMesh& mesh = scene->inputs.baseMesh;
  // Replaces the sparse rings and keeps the image and grid: 22 rings of 49 bearings and the origin
  // make 1079 vertices.
  mesh.positions = {0, 0, 0};
  for (double r = 300; r <= 2400; r += 100) {
    for (int k = -24; k <= 24; ++k) {
      mesh.positions.insert(mesh.positions.end(), {r * std::sin(0.02 * k), r * std::cos(0.02 * k), 0.0});
    }
  }
  mesh.vertexCount = static_cast<int>(mesh.positions.size() / 3);
  return scene;
}

}  // namespace orvane::viewfinder
