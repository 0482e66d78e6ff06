// A camera moved inside the scene on screen gets a detailed terrain of its
// own; the terrain and the solids placed for it replace the old pair together.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "viewfinder/models/osm_building_tile_fetch.h"
#include "viewfinder/scene_loading/scene_load_conductor_fixture.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;

constexpr std::uint64_t kFirstTerrain = 11;

// A marker without a model, 300 m north of kOrigin: a stand-in box.
common::OnlineModelMarker boxMarker() {
  common::OnlineModelMarker marker;
  marker.id = "tower";
  marker.name = "Tower";
  marker.latitude = kOrigin.latitude + 300 / 111320.0;
  marker.longitude = kOrigin.longitude;
  marker.width = 2000;
  marker.showInScene = true;
  marker.modelImported = true;
  return marker;
}

class RefinedTerrainSwapTest : public SceneLoadConductorTest {
 protected:
  void SetUp() override {
    SceneLoadConductorTest::SetUp();
    page.state.viewportWidth = 1600;
    page.state.viewportHeight = 900;
    page.state.pose = {.eyeHeight = 1.7, .yaw = 0, .pitch = -0.02, .fieldOfView = 0.5};
    page.state.showSatellite = false;
    page.state.showOnlineBuildingModels = true;
    page.state.showMyBuildingModels = false;
    make();
    // Each query of the backend's markers over the box waits for the test
    // to answer it; the far sector's has none.
    conductor->solids().sources() = SceneMarkerSources{
        .onlineMarkers = [this](common::GeoBox box, int, std::function<bool()>) -> QCoro::Task<ModelMarkerSet> {
          const common::OnlineModelMarker marker = boxMarker();
          if (marker.latitude < box.south || marker.latitude > box.north || marker.longitude < box.west ||
              marker.longitude > box.east) {
            co_return ModelMarkerSet{};
          }
          platform::Completer<void> answer;
          queries.push_back(answer);
          co_await answer;
          co_return ModelMarkerSet{.markers = {marker}, .localModelBodies = {}};
        },
        .publishedOriginals = [] { return false; },
    };
    // The first scene with its box, and a far-view patch with one vertex
    // 100 m east and 30 m north of its origin.
    conductor->startSceneLoad();
    waitForBuild(1);
    deliver(0, denseScene(kOrigin, kFirstTerrain));
    answerQuery(0);
    ASSERT_TRUE(settle([&] { return page.state.sceneComplete && log.contains("building display ready"); }));
    ASSERT_EQ(page.state.solids.instances.size(), 1u);
    log.clear();
    firstScene = page.state.scene;
    firstBox = page.state.solids.instances[0];
    TerrainPatchMesh patch;
    patch.vertices.positions = {100, 30, 0};
    patch.vertices.azimuths = {0};
    patch.vertices.vertexCount = 1;
    page.state.terrainPatches.push_back(patch);
  }

  // Draws frames until `condition` holds.
  bool settle(const std::function<bool()>& condition) {
    return testing::runLoopUntil([&] {
      page.drawFrame();
      return condition();
    });
  }
  void answerQuery(std::size_t index) {
    ASSERT_TRUE(settle([&] { return queries.size() > index; }));
    queries.at(index).complete();
    QCoreApplication::processEvents();
  }
  // The camera moves `east` metres inside the scene on screen; the detailed
  // terrain for the new point is asked for 180 ms later.
  void moveCameraEast(double east, std::size_t build) {
    page.location = eastOfOrigin(east);
    conductor->resetAndLoad(true);
    ASSERT_TRUE(page.state.cameraOffsetApplied);
    clock.advance(200ms);
    waitForBuild(build + 1);
  }

  testing::LogCapture log;
  std::deque<platform::Completer<void>> queries;
  ScenePtr firstScene;
  std::shared_ptr<ModelInstance> firstBox;
};

TEST_F(RefinedTerrainSwapTest, TheOldPairStaysUntilTheNewTerrainsSolidsAreReadyThenBothReplaceIt) {
  moveCameraEast(30, 1);
  ScenePtr refined = denseScene(eastOfOrigin(30), kFirstTerrain + 1);
  deliver(1, refined);
  ASSERT_TRUE(settle([&] { return queries.size() == 2; }));
  EXPECT_EQ(page.state.scene, firstScene) << "the new terrain waits for its solids";
  EXPECT_EQ(page.state.stagedScene, refined);
  ASSERT_EQ(page.state.solids.instances.size(), 1u);
  EXPECT_EQ(page.state.solids.instances[0], firstBox);
  EXPECT_NEAR(page.state.pose.eyeOffsetX, 30, 0.5);
  page.state.trackDrapes.push_back({});

  answerQuery(1);
  ASSERT_TRUE(settle([&] { return page.state.scene == refined; }));
  EXPECT_FALSE(page.state.cameraOffsetApplied);
  EXPECT_EQ(page.state.pose.eyeOffsetX, 0);
  EXPECT_TRUE(page.state.trackDrapes.empty()) << "the old terrain's drapes go with it";
  // The box was placed again in the new frame: 30 m west of the new origin.
  ASSERT_EQ(page.state.solids.instances.size(), 1u);
  EXPECT_NE(page.state.solids.instances[0], firstBox);
  EXPECT_NEAR(firstBox->bounds.centre.east, 0, 1);
  EXPECT_NEAR(page.state.solids.instances[0]->bounds.centre.east, -30, 1);
  // The patch keeps its place on screen: 70 m east of the new origin.
  const TerrainVertexArrays& moved = page.state.terrainPatches.at(0).vertices;
  EXPECT_NEAR(moved.positions[0], 70, 0.5);
  EXPECT_NEAR(moved.positions[1], 30, 0.5);
  EXPECT_NEAR(moved.azimuths[0], normalizeAngle(std::atan2(moved.positions[0], moved.positions[1])), 1e-6);
  // The imagery phase of the new scene ends the swap.
  ASSERT_TRUE(settle([&] { return page.state.stagedScene == nullptr && page.state.sceneComplete; }));
  EXPECT_EQ(queries.size(), 2u) << "the installed scene's solids are not loaded again";
}

TEST_F(RefinedTerrainSwapTest, OfTwoSwapsInQuickSuccessionOnlyTheSecondInstalls) {
  moveCameraEast(30, 1);
  std::weak_ptr<ScenePreview> first;
  {
    ScenePtr refined = denseScene(eastOfOrigin(30), kFirstTerrain + 1);
    first = refined;
    deliver(1, std::move(refined));
  }
  ASSERT_TRUE(settle([&] { return queries.size() == 2; }));
  moveCameraEast(60, 2);
  ScenePtr second = denseScene(eastOfOrigin(60), kFirstTerrain + 2);
  deliver(2, second);
  ASSERT_TRUE(settle([&] { return queries.size() == 3; }));

  answerQuery(1);
  // The first swap gives up and releases its terrain; its solids never appear.
  ASSERT_TRUE(settle([&] { return first.expired(); }));
  EXPECT_EQ(page.state.scene, firstScene);
  EXPECT_EQ(page.state.solids.instances.at(0), firstBox);
  answerQuery(2);
  ASSERT_TRUE(settle([&] { return page.state.scene == second; }));
  ASSERT_EQ(page.state.solids.instances.size(), 1u);
  EXPECT_NEAR(page.state.solids.instances[0]->bounds.centre.east, -60, 1);
  ASSERT_TRUE(settle([&] { return page.state.stagedScene == nullptr; }));
}

TEST_F(RefinedTerrainSwapTest, ASolidsLoadStartedDuringTheSwapMakesItDropItsSolidsAndTerrain) {
  moveCameraEast(30, 1);
  std::weak_ptr<ScenePreview> refined;
  {
    ScenePtr scene = denseScene(eastOfOrigin(30), kFirstTerrain + 1);
    refined = scene;
    deliver(1, std::move(scene));
  }
  ASSERT_TRUE(settle([&] { return queries.size() == 2; }));
  // New OSM building tiles start a solids load of the scene on screen.
  page.state.showOsmBuildings = true;
  osmTileRevision().setValue(osmTileRevision().value() + 1);
  ASSERT_TRUE(settle([&] { return queries.size() == 3; }));

  answerQuery(1);
  ASSERT_TRUE(settle([&] { return page.state.stagedScene == nullptr; }));
  EXPECT_EQ(page.state.scene, firstScene);
  EXPECT_TRUE(page.state.cameraOffsetApplied);
  EXPECT_EQ(page.state.stagedScene, nullptr);
  EXPECT_TRUE(refined.expired());
  answerQuery(2);
  ASSERT_TRUE(settle([&] { return log.contains("building display ready"); }));
  ASSERT_EQ(page.state.solids.instances.size(), 1u);
  EXPECT_NEAR(page.state.solids.instances[0]->bounds.centre.east, 0, 1) << "the newer load is the old scene's";
}

TEST_F(RefinedTerrainSwapTest, ATerrainWithNoVisibleGroundIsDroppedAndTheOldSceneStays) {
  moveCameraEast(30, 1);
  std::weak_ptr<ScenePreview> bare;
  {
    // A terrain of no vertices in view.
    ScenePtr scene = flatScene(eastOfOrigin(30), 0);
    scene->elevationGrid = std::make_shared<SeaLevelGrid>();
    scene->inputs.baseMesh.elevationGrid = kFirstTerrain + 1;
    bare = scene;
    deliver(1, std::move(scene));
  }
  EXPECT_TRUE(log.contains("[viewfinder] refined terrain not swapped in: no visible region"));
  EXPECT_EQ(page.state.scene, firstScene);
  EXPECT_EQ(page.state.stagedScene, nullptr);
  EXPECT_TRUE(bare.expired());
  EXPECT_EQ(queries.size(), 1u) << "no solids load";
  EXPECT_EQ(page.state.solids.instances.at(0), firstBox);
}

}  // namespace
}  // namespace orvane::viewfinder
