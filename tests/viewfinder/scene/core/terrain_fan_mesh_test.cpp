#include "viewfinder/scene/core/terrain_fan_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "common/geo/local_frames.h"

namespace orvane::viewfinder {
namespace {

constexpr double kEyeLatitude = 46.5;
constexpr double kEyeLongitude = 8.0;
const double kMetresPerDegreeLongitude = 111320 * std::cos(kEyeLatitude * std::numbers::pi / 180);

TerrainFanView view(double groundHeight = 1000) {
  return {.centreBearing = 0.3,
          .halfWidth = 0.5,
          .eyeHeight = groundHeight + 1.7,
          .groundHeight = groundHeight,
          .eyeLatitude = kEyeLatitude,
          .eyeLongitude = kEyeLongitude,
          .metresPerDegreeLongitude = kMetresPerDegreeLongitude};
}

// The colour is the dot product in thousandths, so a test can read it back.
TerrainFanLighting lighting() {
  return {{0, 0.6, 0.8}, [](double dot) { return static_cast<std::uint32_t>(std::lround(dot * 1000)); }};
}

// A plane rising `slope` metres per metre eastwards from `base` at the eye.
TerrainFanSampler eastwardSlope(double base, double slope) {
  return {[=](double, double longitude) -> std::optional<double> {
            return base + slope * (longitude - kEyeLongitude) * kMetresPerDegreeLongitude;
          },
          30};
}

TEST(TerrainFanMesh, SegmentsSpanARatioOfAtLeastOnePointFour) {
  struct Case {
    std::vector<double> distances;
    std::vector<std::pair<int, int>> segments;
  } cases[] = {
      {{100, 150, 200, 230}, {{0, 1}, {1, 3}}},  // 230 >= 177.5 closes the second
      {{100, 150, 160}, {{0, 2}}},               // the short tail joins the first
      {{100, 101}, {{0, 1}}},                    // two rings: one segment whatever their distances
      {{100}, {}},
      {{}, {}},
      {{100, 140, 196, 274.4}, {{0, 1}, {1, 2}, {2, 3}}},  // exactly 1.4 closes (inclusive)
      {{100, 139.9, 150}, {{0, 2}}},                       // just below 1.4: the last ring closes alone
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ringSegments(c.distances), c.segments) << c.distances.size();
  }
}

TEST(TerrainFanMesh, IndicesRunFromTheFarRingsInwards) {
  EXPECT_TRUE(fanMeshIndices(1).empty());
  EXPECT_TRUE(fanMeshIndices(0).empty());
  const std::vector<std::uint16_t> three = fanMeshIndices(3);
  ASSERT_EQ(three.size(), 2u * 199 * 6);
  // First the pair of rings 1 and 2, column 0: i = 200.
  EXPECT_EQ(std::vector<std::uint16_t>(three.begin(), three.begin() + 6),
            (std::vector<std::uint16_t>{400, 401, 200, 401, 201, 200}));
  // Last the nearest pair, column 198: i = 198.
  EXPECT_EQ(std::vector<std::uint16_t>(three.end() - 6, three.end()),
            (std::vector<std::uint16_t>{398, 399, 198, 399, 199, 198}));
  // 220 rings stay within 16 bits.
  const std::vector<std::uint16_t> most = fanMeshIndices(220);
  EXPECT_EQ(most.size(), 219u * 199 * 6);
  EXPECT_EQ(most.front(), 219 * 200);
}

TEST(TerrainFanMesh, RingAtTheEyeSitsAtTheOriginWithUpwardNormals) {
  const double distances[] = {0, 500};
  const TerrainFanMesh mesh = buildTerrainFanMesh({{}, 30}, lighting(), view(), distances);
  ASSERT_EQ(mesh.vertexCount, 400);
  EXPECT_EQ(mesh.positions.size(), 1200u);
  EXPECT_EQ(mesh.indices.size(), 199u * 6);
  for (int v = 0; v < 200; ++v) {
    EXPECT_EQ(mesh.positions[v * 3], 0.0f);
    EXPECT_EQ(mesh.positions[v * 3 + 1], 0.0f);
    EXPECT_FLOAT_EQ(mesh.positions[v * 3 + 2], 1000.0f);
    EXPECT_EQ(mesh.normals[v * 3 + 2], 1.0f);
    EXPECT_EQ(mesh.latitudes[v], kEyeLatitude);
  }
  // A sampler with no heights: flat at the ground, normals up everywhere.
  for (int v = 200; v < 400; ++v) {
    EXPECT_EQ(mesh.normals[v * 3 + 2], 1.0f) << v;
    EXPECT_EQ(mesh.colours[v], 800u);  // dot of (0, 0, 1) with the light
  }
}

TEST(TerrainFanMesh, VerticesFollowBearingsAndTheApparentDirection) {
  const double distances[] = {1000, 5000};
  const TerrainFanView fan = view();
  const TerrainFanMesh mesh = buildTerrainFanMesh(eastwardSlope(1000, 0.1), lighting(), fan, distances);
  for (int v : {0, 199, 200 + 87, 399}) {
    const int ring = v / 200, column = v % 200;
    const double r = distances[ring];
    const double bearing = fan.centreBearing - fan.halfWidth + column * 2 * fan.halfWidth / 199;
    const double latitude = kEyeLatitude + std::cos(bearing) * r / 111320;
    const double longitude = kEyeLongitude + std::sin(bearing) * r / kMetresPerDegreeLongitude;
    EXPECT_DOUBLE_EQ(mesh.latitudes[v], latitude);
    EXPECT_DOUBLE_EQ(mesh.longitudes[v], longitude);
    const double height = 1000 + 0.1 * (longitude - kEyeLongitude) * kMetresPerDegreeLongitude;
    const auto p = common::apparentDirectionToPoint(height, fan.eyeHeight, latitude, kEyeLatitude, longitude,
                                                    kEyeLongitude);
    EXPECT_FLOAT_EQ(mesh.positions[v * 3], static_cast<float>(p.east));
    EXPECT_FLOAT_EQ(mesh.positions[v * 3 + 1], static_cast<float>(p.north));
    EXPECT_FLOAT_EQ(mesh.positions[v * 3 + 2], static_cast<float>(p.up));
    double reduced = std::fmod(bearing, 2 * std::numbers::pi);
    if (reduced < 0) reduced += 2 * std::numbers::pi;
    EXPECT_FLOAT_EQ(mesh.bearings[v], static_cast<float>(reduced));
    // The plane's normal: (-0.1, 0, 1) normalised; the colour shades by it.
    EXPECT_NEAR(mesh.normals[v * 3], -0.1 / std::sqrt(1.01), 1e-6);
    EXPECT_NEAR(mesh.normals[v * 3 + 1], 0, 1e-6);
    EXPECT_NEAR(mesh.normals[v * 3 + 2], 1 / std::sqrt(1.01), 1e-6);
    EXPECT_EQ(mesh.colours[v], static_cast<std::uint32_t>(std::lround(0.8 / std::sqrt(1.01) * 1000)));
  }
  // Bearings left of north wrap to just below 2 pi.
  EXPECT_GT(mesh.bearings[0], 6.0f);
}

TEST(TerrainFanMesh, TerrainRisingNearTheEyeFadesIn) {
  // The ground under the eye is 1000 m but the sampler says 1020 m everywhere.
  const TerrainFanSampler raised{[](double, double) -> std::optional<double> { return 1020; }, 30};
  const double distances[] = {15, 30, 60};
  const TerrainFanMesh mesh = buildTerrainFanMesh(raised, lighting(), view(1000), distances);
  const double t = 0.5;
  const double faded = 1000 + 20 * t * t * (3 - 2 * t);  // 1010 m at 15 m
  const auto near = common::apparentDirectionToPoint(faded, 1001.7, mesh.latitudes[0], kEyeLatitude,
                                                     mesh.longitudes[0], kEyeLongitude);
  EXPECT_FLOAT_EQ(mesh.positions[2], static_cast<float>(near.up));
  const auto at30 = common::apparentDirectionToPoint(1020, 1001.7, mesh.latitudes[200], kEyeLatitude,
                                                     mesh.longitudes[200], kEyeLongitude);
  EXPECT_FLOAT_EQ(mesh.positions[200 * 3 + 2], static_cast<float>(at30.up));  // 30 m: no longer faded
  // Within 30 m of rising ground the normal is forced up.
  EXPECT_EQ(mesh.normals[2], 1.0f);
}

TEST(TerrainFanMesh, MoreThan220RingsAreRefused) {
  const std::vector<double> distances(221, 100);
  EXPECT_THROW(buildTerrainFanMesh({{}, 30}, lighting(), view(), distances), std::invalid_argument);
}

TEST(TerrainFanMesh, SubViewsShareStorage) {
  const std::vector<std::uint32_t> values{1, 2, 3, 4, 5};
  const auto middle = int32SubView(values, 1, 4);
  ASSERT_EQ(middle.size(), 3u);
  EXPECT_EQ(middle.data(), values.data() + 1);
  EXPECT_EQ(int32SubView(values, 3, 99).size(), 2u);
  EXPECT_TRUE(int32SubView(values, 9, 99).empty());
}

}  // namespace
}  // namespace orvane::viewfinder
