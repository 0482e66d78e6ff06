#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "geodata/elevation/core/hgt_tiles.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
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

TEST_F(StoredTerrainSceneSourceTest, TheNearbyPreviewReusesTheLastGridWithin100mLoweredUnderACameraBelowGround) {
  EXPECT_FALSE(testing::runTask(source_.nearbyPreview({.point = kCamera, .cameraHeight = 1.7})))
      << "no grid remembered yet";
  ASSERT_TRUE(testing::runTask(
      source_.buildDetailedTerrain({.point = kCamera, .cameraHeight = 1.7}, {}, std::make_shared<TerrainBuildToken>()),
      std::chrono::seconds(60)));
  const double metresPerDegree = 111320 * std::cos(kCamera.latitude * std::numbers::pi / 180);
  const auto eastBy = [&](double metres) {
    return common::GeoPoint{kCamera.latitude, kCamera.longitude + metres / metresPerDegree};
  };
  EXPECT_TRUE(testing::runTask(source_.nearbyPreview({.point = eastBy(99), .cameraHeight = 1.7})));
  EXPECT_FALSE(testing::runTask(source_.nearbyPreview({.point = eastBy(101), .cameraHeight = 1.7})));

  // A camera stated 30 m under the ground with the ground flattened over it:
  // the preview's ground stands below the camera there.
  const std::shared_ptr<ScenePreview> plain =
      testing::runTask(source_.nearbyPreview({.point = kCamera, .cameraHeight = 1.7}));
  ASSERT_TRUE(plain && plain->elevationGrid);
  const double ground = *plain->elevationGrid->elevationAt(kCamera.latitude, kCamera.longitude);
  const std::shared_ptr<ScenePreview> under = testing::runTask(source_.nearbyPreview(
      {.point = kCamera, .flattenBelowGround = true, .groundOverride = ground - 30, .cameraHeight = 1.7}));
  ASSERT_TRUE(under && under->elevationGrid);
  EXPECT_LE(*under->elevationGrid->elevationAt(kCamera.latitude, kCamera.longitude), ground - 30 + 0.01);
}

// A point lookup whose answers the test gives, one per lookup it counts.
class HeldLookups {
 public:
  StoredTerrainSceneSource::PointElevationLookup lookup() {
    return [this](common::GeoPoint) -> QCoro::Task<std::optional<double>> {
      platform::Completer<std::optional<double>> answer;
      asked.push_back(answer);
      co_return co_await answer;
    };
  }
  std::vector<platform::Completer<std::optional<double>>> asked;
};

// Starts a probe; its answer lands in `into` (set once it has one).
void probe(StoredTerrainSceneSource& source, common::GeoPoint point, std::optional<std::optional<double>>& into) {
  platform::runDetached(
      [](QCoro::Task<std::optional<double>> task, std::optional<std::optional<double>>* out) -> QCoro::Task<> {
        *out = co_await std::move(task);
      }(source.probeCameraGround(point), &into));
}

TEST(CameraGroundProbe, RequestsForOnePointShareOneLookupAndANoneIsAskedAgain) {
  HeldLookups lookups;
  StoredTerrainSceneSource source(lookups.lookup());
  std::optional<std::optional<double>> first, second, third;
  probe(source, {46.5, 7.25}, first);
  // The seventh decimal makes no other key.
  probe(source, {46.5000004, 7.25}, second);
  ASSERT_EQ(lookups.asked.size(), 1u);
  lookups.asked[0].complete(1234.5);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, 1234.5);
  EXPECT_EQ(*second, 1234.5);
  probe(source, {46.5, 7.25}, third);
  EXPECT_EQ(third, std::optional<std::optional<double>>(1234.5)) << "answered from what the first lookup gave";
  EXPECT_EQ(lookups.asked.size(), 1u);

  // No data at another point: none, and the next request looks again.
  std::optional<std::optional<double>> empty, again;
  probe(source, {46.6, 7.25}, empty);
  ASSERT_EQ(lookups.asked.size(), 2u);
  lookups.asked[1].complete(std::nullopt);
  ASSERT_TRUE(empty.has_value()) << "answered";
  EXPECT_EQ(*empty, std::nullopt);
  probe(source, {46.6, 7.25}, again);
  EXPECT_EQ(lookups.asked.size(), 3u);
  lookups.asked[2].complete(800.0);
  EXPECT_EQ(again, std::optional<std::optional<double>>(800.0));
}

}  // namespace
}  // namespace orvane::viewfinder
