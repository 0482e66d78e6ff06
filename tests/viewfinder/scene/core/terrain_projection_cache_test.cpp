/*
 * Checks that a terrain projection is reused just when mesh values, azimuths and key all agree,
 * and that the projection itself lands vertices where geometry says. The cache tests store empty
 * projections and compare the pointers that lookups return, so they need no real geometry. The key
 * joins pose, picture size, flat height and the wish for depths; a lookup gives the stored pointer
 * or null. The last test leaves the cache out and projects four hand-placed vertices, with and
 * without culling.
 */
#include "viewfinder/scene/core/terrain_projection_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

namespace orvane::viewfinder {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

ViewCameraPose levelPose() {
  ViewCameraPose pose;
  pose.fieldOfView = 1.0;
  return pose;
}

TerrainProjectionKey keyOf(const ViewCameraPose& pose, std::optional<double> flat = std::nullopt, bool depths = false) {
  return {pose, {800, 600}, flat, depths};
}

// Each call allocates a new object, so pointer equality tells which store a lookup answered from.
std::shared_ptr<const TerrainVertexProjection> anEntry() { return std::make_shared<TerrainVertexProjection>(); }

TEST(TerrainProjectionCache, AnEntryAnswersOnlyForItsKeyAndItsValues) {
  std::vector<double> positions{0, 10, 0, 1, 10, 0};
  std::vector<double> azimuths{kNaN, 0.1};
  const ViewCameraPose pose = levelPose();
  TerrainProjectionCache cache;
  EXPECT_EQ(cache.lookup(positions, keyOf(pose), azimuths), nullptr);
  const auto stored = anEntry();
  cache.store(positions, keyOf(pose), azimuths, stored);
  // NaN azimuths match NaN.
  EXPECT_EQ(cache.lookup(positions, keyOf(pose), azimuths), stored);

  ViewCameraPose turned = pose;
  // A turn this small must still miss: the pose is compared without tolerance.
  turned.heading += 1e-9;
  ViewCameraPose zoomed = pose;
  zoomed.rectilinearZoom = 1.5;
  struct Case {
    const char* name;
    TerrainProjectionKey key;
  };
  // Each key differs from the stored one in one field, so a field left out of the comparison is
  // reported by name. A flat height of 0 is not the same as no flat height.
  const Case misses[] = {{"the pose turned", keyOf(turned)},
                         {"zoomed", keyOf(zoomed)},
                         {"another picture size", {pose, {801, 600}, std::nullopt, false}},
                         {"a flat height", keyOf(pose, 0.0)},
                         {"depths wanted", keyOf(pose, std::nullopt, true)}};
  for (const Case& c : misses) EXPECT_EQ(cache.lookup(positions, c.key, azimuths), nullptr) << c.name;

  // The same array changed in place, or other azimuths: not the mesh it was made for.
  positions[4] = 10.5;
  EXPECT_EQ(cache.lookup(positions, keyOf(pose), azimuths), nullptr);
  positions[4] = 10;
  EXPECT_EQ(cache.lookup(positions, keyOf(pose), std::vector<double>{0.0, 0.1}), nullptr);
  EXPECT_EQ(cache.lookup(positions, keyOf(pose), {}), nullptr);
  EXPECT_EQ(cache.lookup(positions, keyOf(pose), azimuths), stored);
  // Misses: the lookup in the empty cache, the five keys and the three changed arrays, 1 + 5 + 3 =
  // 9.
  EXPECT_EQ(cache.hits(), 2);
  EXPECT_EQ(cache.misses(), 9);
}

TEST(TerrainProjectionCache, AStoreReplacesTheMeshsEntryAndTheOldestMeshesGo) {
  const ViewCameraPose pose = levelPose();
  std::vector<double> first{0, 10, 0};
  TerrainProjectionCache cache;
  cache.store(first, keyOf(pose), {}, anEntry());
  ViewCameraPose moved = pose;
  moved.x = 2;
  const auto again = anEntry();
  cache.store(first, keyOf(moved), {}, again);
  // A mesh holds one entry, so storing it for the moved pose dropped the one for the old pose.
  EXPECT_EQ(cache.lookup(first, keyOf(pose), {}), nullptr);
  EXPECT_EQ(cache.lookup(first, keyOf(moved), {}), again);

  // Meshes are told apart by their values: a copy of `first` is the same mesh.
  const std::vector<double> copy = first;
  EXPECT_EQ(cache.lookup(copy, keyOf(moved), {}), again);
  std::vector<std::vector<double>> others;
  // `first` plus kMaxEntries new meshes is one too many, so one entry has to go; others.front()
  // still answering shows that no second one went.
  for (std::size_t i = 1; i <= TerrainProjectionCache::kMaxEntries; ++i) {
    others.push_back({static_cast<double>(i), 10, 0});
    cache.store(others.back(), keyOf(moved), {}, anEntry());
  }
  EXPECT_EQ(cache.lookup(first, keyOf(moved), {}), nullptr);  // the oldest went
  EXPECT_NE(cache.lookup(others.front(), keyOf(moved), {}), nullptr);
}

TEST(TerrainVertexProjection, CullsByAzimuthProjectsTheRestAndKeepsDepthsWhenAsked) {
  ViewCameraPose pose = levelPose();
  const ViewProjection projection = buildViewProjection(pose, {800, 600});
  // Ahead (azimuth 0), behind (π), the centre (NaN azimuth, under the eye),
  // and one 2 m east, 10 m north whose azimuth says east (culled).
  const std::vector<double> positions{0, 10, 0, 0, -10, 0, 0, 0, -2, 2, 10, 1};
  const std::vector<double> azimuths{0, std::numbers::pi, kNaN, std::numbers::pi / 2};
  const AzimuthCulling culling{0, 1.0};
  const TerrainVertexProjection p =
      projectTerrainVertices(projection, positions, azimuths, std::nullopt, culling, true);
  // The two flags are independent: the centre vertex has no azimuth to cull by, so it is not
  // outside, yet it is not visible either, having no distance ahead of the eye.
  EXPECT_EQ(p.outside, (std::vector<std::uint8_t>{0, 1, 0, 1}));
  EXPECT_EQ(p.visible, (std::vector<std::uint8_t>{1, 0, 0, 0}));
  EXPECT_FLOAT_EQ(p.screenPoints[0], 400);
  EXPECT_FLOAT_EQ(p.screenPoints[1], 300);
  EXPECT_FLOAT_EQ(p.depths[0], 10);

  // Without culling the east vertex shows; a flat height of 10 m puts the
  // ahead vertex 10 m above the eye's line.
  const TerrainVertexProjection flat =
      projectTerrainVertices(projection, positions, azimuths, 10.0, std::nullopt, false);
  EXPECT_TRUE(flat.outside.empty());
  EXPECT_TRUE(flat.depths.empty());
  EXPECT_EQ(flat.visible, (std::vector<std::uint8_t>{1, 0, 0, 1}));
  // Height over distance is 10 / 10 = 1, so the point rises by one whole focalScale; screen y
  // grows downwards, hence the minus.
  EXPECT_NEAR(flat.screenPoints[1], 300 - 10.0 / 10 * projection.focalScale, 1e-3);
}

}  // namespace
}  // namespace orvane::viewfinder
