#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "geodata/elevation/core/hgt_tiles.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene_loading/terrain_scene_source.h"

namespace orvane::viewfinder {
namespace {

constexpr common::GeoPoint kCamera{46.5, 8.5};

// A tile of SRTM90's size around the camera with one round mountain in it,
// held in the tile memory so that the build reads nothing from disk.
class StoredTerrainSceneSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto tile = std::make_shared<geodata::HgtTile>();
    tile->latitude = 46;
    tile->longitude = 8;
    tile->intervals = 1200;
    tile->samples.resize(1201 * 1201);
    for (int row = 0; row <= 1200; ++row) {
      for (int column = 0; column <= 1200; ++column) {
        const double north = (47 - row / 1200.0 - kCamera.latitude) * 111.32 - 6;
        const double east = (8 + column / 1200.0 - kCamera.longitude) * 76.6;
        tile->samples[row * 1201 + column] =
            static_cast<std::int16_t>(800 + 1900 * std::exp(-(north * north + east * east) / 6));
      }
    }
    geodata::rememberHgtTile(geodata::formatHgtTileName(46, 8), tile);
  }
  void TearDown() override { geodata::clearHgtMemoryCaches(); }

  StoredTerrainSceneSource source_;
};

TEST_F(StoredTerrainSceneSourceTest, TheDetailedTerrainIsBuiltInAWorkerAndTheTokenForgetsIt) {
  auto token = std::make_shared<TerrainBuildToken>();
  const auto scene = testing::runTask(source_.buildDetailedTerrain({.point = kCamera, .cameraHeight = 1.7}, {}, token),
                                      std::chrono::seconds(60));
  ASSERT_TRUE(scene);
  EXPECT_TRUE(scene->fromElevation);
  EXPECT_GT(scene->inputs.baseMesh.vertexCount, 1000);
  EXPECT_EQ(token->cancelCallbackCount(), 0u);
  // Every vertex but the centre carries its bearing from the camera, for the
  // painter's azimuth culling (within 0.01 rad: near the camera the seen
  // positions stand a little off the bearings they were sampled at).
  const TerrainMesh& mesh = scene->inputs.baseMesh;
  ASSERT_EQ(mesh.azimuths.size(), static_cast<std::size_t>(mesh.vertexCount));
  int centres = 0;
  for (int i = 0; i < mesh.vertexCount; ++i) {
    const double east = mesh.positions[3 * i], north = mesh.positions[3 * i + 1];
    if (std::isnan(mesh.azimuths[i])) {
      ++centres;
      continue;
    }
    const double bearing = std::fmod(std::atan2(east, north) + 2 * std::numbers::pi, 2 * std::numbers::pi);
    const double apart = std::abs(std::remainder(bearing - mesh.azimuths[i], 2 * std::numbers::pi));
    ASSERT_LT(apart, 0.01) << i;
  }
  EXPECT_EQ(centres, 1);
}

TEST_F(StoredTerrainSceneSourceTest, ACancelledLoadEndsTheBuildWithoutWaitingForItsWorker) {
  auto token = std::make_shared<TerrainBuildToken>();
  auto outcome = std::make_shared<testing::detail::TaskOutcome<std::shared_ptr<ScenePreview>>>();
  testing::detail::captureOutcome(source_.buildDetailedTerrain({.point = kCamera, .cameraHeight = 1.7}, {}, token),
                                  outcome);
  // The mesh's worker listens to the token once it builds: the build's own
  // stop and the worker's kill.
  ASSERT_TRUE(testing::runLoopUntil([&] { return outcome->done || token->cancelCallbackCount() == 2; },
                                    std::chrono::seconds(30)));
  ASSERT_FALSE(outcome->done);
  cancelTerrainMeshBuild(*token);
  ASSERT_TRUE(outcome->done);
  EXPECT_THROW(std::rethrow_exception(outcome->error), TerrainBuildCancelled);
  EXPECT_EQ(token->cancelCallbackCount(), 0u);
}

}  // namespace
}  // namespace orvane::viewfinder
