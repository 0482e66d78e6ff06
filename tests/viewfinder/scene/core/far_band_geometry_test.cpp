#include "viewfinder/scene/core/far_band_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "viewfinder/scene/core/far_band_plan.h"
#include "viewfinder/scene/core/terrain_shading.h"

namespace orvane::viewfinder {
namespace {

constexpr double pi = std::numbers::pi;

// Ground at one height everywhere.
class LevelGround : public common::ElevationGrid {
 public:
  explicit LevelGround(double height) : height_(height) {}
  std::optional<double> elevationAt(double, double) const override { return height_; }

 private:
  double height_;
};

// Ground rising `slope` metres a metre northwards (111320 m a degree).
class NorthwardSlope : public common::ElevationGrid {
 public:
  explicit NorthwardSlope(double slope) : slope_(slope) {}
  std::optional<double> elevationAt(double latitude, double) const override { return slope_ * latitude * 111320; }

 private:
  double slope_;
};

// WGS-84, written out here for the reference computations.
constexpr double kA = 6378137.0;
constexpr double kE2 = 0.00669437999014;

double meridianRadius(double phi) { return kA * (1 - kE2) / std::pow(1 - kE2 * std::sin(phi) * std::sin(phi), 1.5); }

// The meridian arc from the equator to `phi` (Simpson's rule).
double meridianArc(double phi) {
  const int steps = 2000;
  const double h = phi / steps;
  double sum = meridianRadius(0) + meridianRadius(phi);
  for (int i = 1; i < steps; ++i) sum += (i % 2 ? 4 : 2) * meridianRadius(i * h);
  return sum * h / 3;
}

// The latitude (radians) `arc` metres north of the equator, by Newton steps.
double latitudeNorthOfEquator(double arc) {
  double phi = arc / kA;
  for (int i = 0; i < 8; ++i) phi -= (meridianArc(phi) - arc) / meridianRadius(phi);
  return phi;
}

struct Ecef {
  double x, y, z;
};
Ecef ecefOf(double phi, double lambda, double h) {
  const double n = kA / std::sqrt(1 - kE2 * std::sin(phi) * std::sin(phi));
  return {(n + h) * std::cos(phi) * std::cos(lambda), (n + h) * std::cos(phi) * std::sin(lambda),
          (n * (1 - kE2) + h) * std::sin(phi)};
}

FarBandStanding standingAtTheEquator(double heading) {
  return {.heading = heading,
          .halfAngle = 0.1,
          .eyeAltitude = 520,
          .cameraLatitude = 0,
          .cameraLongitude = 10,
          .metresPerDegreeLongitude = 111320,
          .farDistance = 50000,
          .nearDistance = 30000,
          .gridSpacing = 92.8};
}

TEST(FarBandGeometry, ASampleDueNorthStandsWhereTheEyeSeesIt) {
  SceneLighting lighting;
  lighting.lightEast = 0.3;
  lighting.lightNorth = 0.4;
  lighting.lightUp = std::sqrt(1 - 0.25);
  // Heading 0.1 with half angle 0.1: column 0 looks due north.
  const auto geometry = buildFarBandGeometry(LevelGround(500), lighting, standingAtTheEquator(0.1));
  ASSERT_TRUE(geometry);
  EXPECT_EQ(geometry->columnCount, 112);
  ASSERT_EQ(geometry->ringDistances.size(), 217u);
  const TerrainVertexArrays& v = geometry->vertices;
  EXPECT_EQ(v.vertexCount, 217 * 112);
  ASSERT_EQ(v.positions.size(), 3u * v.vertexCount);
  EXPECT_TRUE(v.indices.empty());

  // The reference: 30 km along the meridian from (0°, 10°), on the
  // ellipsoid's own formulas, seen from 520 m at the camera.
  const double phi = latitudeNorthOfEquator(30000);
  const double lambda = 10 * pi / 180;
  const Ecef eye = ecefOf(0, lambda, 520);
  const Ecef sample = ecefOf(phi, lambda, 500);
  const double dx = sample.x - eye.x, dy = sample.y - eye.y, dz = sample.z - eye.z;
  const double up = (dx * std::cos(lambda) + dy * std::sin(lambda)) / std::sqrt(dx * dx + dy * dy + dz * dz);
  const double alpha = std::asin(up);
  const double lifted = alpha + 0.13 * 30000 / 12756274;
  const double slant = 30000 / std::cos(alpha);

  EXPECT_NEAR(v.latitudes[0], phi * 180 / pi, 1e-9);
  EXPECT_NEAR(v.longitudes[0], 10, 1e-9);
  EXPECT_NEAR(v.azimuths[0], 0, 1e-7);
  EXPECT_NEAR(v.positions[0], 0, 1e-3);
  EXPECT_NEAR(v.positions[1], std::cos(lifted) * slant, 0.01);
  EXPECT_NEAR(v.positions[2], 520 + slant * std::sin(lifted), 0.01);
  // About 70 m below the eye's level by curvature and the 20 m drop, less refraction.
  EXPECT_NEAR(v.positions[2], 520 - 20 - 30000.0 * 30000 / (2 * 6335439) * (1 - 0.13), 1.0);
  // Level ground faces up and takes the light's upward share.
  EXPECT_NEAR(v.normals[2], 1, 1e-6);
  EXPECT_EQ(v.colours[0], shadeTerrainVertex(lighting, lighting.lightUp));
  // The last column looks 0.2 rad east of north; the last ring is the far distance.
  EXPECT_NEAR(v.azimuths[111], 0.2, 1e-6);
  EXPECT_EQ(geometry->ringDistances.back(), 50000);
}

TEST(FarBandGeometry, ColumnsWrapIntoOneTurnAndNormalsFollowTheSlope) {
  const auto geometry = buildFarBandGeometry(NorthwardSlope(0.05), SceneLighting{}, standingAtTheEquator(0));
  ASSERT_TRUE(geometry);
  const TerrainVertexArrays& v = geometry->vertices;
  EXPECT_NEAR(v.azimuths[0], 2 * pi - 0.1, 1e-6);
  EXPECT_NEAR(v.azimuths[111], 0.1, 1e-6);
  // Ground rising northwards tilts every normal south: (0, −0.05, 1) normalised.
  const double length = std::sqrt(1 + 0.05 * 0.05);
  EXPECT_NEAR(v.normals[3 * 56], 0, 1e-6);
  EXPECT_NEAR(v.normals[3 * 56 + 1], -0.05 / length, 1e-4);
  EXPECT_NEAR(v.normals[3 * 56 + 2], 1 / length, 1e-4);
}

TEST(FarBandGeometry, StopsBetweenRingsOnceCancelled) {
  int asked = 0;
  EXPECT_FALSE(
      buildFarBandGeometry(LevelGround(0), SceneLighting{}, standingAtTheEquator(0), [&] { return ++asked == 3; }));
  EXPECT_EQ(asked, 3);
}

TEST(FarBandSlice, TrianglesRunFarToNearAndLeaveTheSidesOpen) {
  // Four columns, rings 1 … 3: the outer pair first, each cell (far c, far
  // c+1, near c) and (far c+1, near c+1, near c), numbered from ring 1.
  const std::vector<std::uint16_t> expected = {8, 9, 4, 9, 5, 4, 9, 10, 5, 10, 6, 5, 10, 11, 6, 11, 7, 6,
                                               4, 5, 0, 5, 1, 0, 5, 6,  1, 6,  2, 1, 6,  7,  2, 7,  3, 2};
  EXPECT_EQ(farBandSliceIndices(4, 1, 3), expected);
  EXPECT_TRUE(farBandSliceIndices(4, 0, 0).empty());
  EXPECT_TRUE(farBandSliceIndices(4, 5, 5).empty());
  // 255 rings of 256 columns fit 16-bit indices, 256 rings do not.
  EXPECT_EQ(farBandSliceIndices(256, 0, 254).size(), 254u * 255 * 6);
  EXPECT_THROW(farBandSliceIndices(256, 0, 255), std::invalid_argument);
}

// Two columns, three rings: every value tells its vertex.
FarBandGeometry smallBand() {
  FarBandGeometry g;
  g.columnCount = 2;
  g.ringDistances = {30000, 35000, 41000};
  TerrainVertexArrays& v = g.vertices;
  v.vertexCount = 6;
  for (int i = 0; i < 6; ++i) {
    v.positions.insert(v.positions.end(), {float(i), float(10 + i), float(20 + i)});
    v.latitudes.push_back(40 + i);
    v.longitudes.push_back(-70 - i);
    v.azimuths.push_back(0.25f * i);
    v.colours.push_back(0xFF000000u + i);
    v.normals.insert(v.normals.end(), {0, 0, float(i)});
  }
  return g;
}

TEST(FarBandSlice, CopiesItsRingsAndDrapesThemWhereTheImageSays) {
  const FarBandGeometry band = smallBand();
  const TerrainVertexArrays slice = sliceFarBandVertices(band, 1, 2, [](double latitude, double longitude) {
    return std::pair{latitude * 10, -longitude * 10};
  });
  EXPECT_EQ(slice.vertexCount, 4);
  EXPECT_EQ(slice.positions, (std::vector<float>{2, 12, 22, 3, 13, 23, 4, 14, 24, 5, 15, 25}));
  EXPECT_EQ(slice.azimuths, (std::vector<float>{0.5f, 0.75f, 1.0f, 1.25f}));
  EXPECT_EQ(slice.colours, (std::vector<std::uint32_t>{0xFF000002u, 0xFF000003u, 0xFF000004u, 0xFF000005u}));
  EXPECT_EQ(slice.normals, (std::vector<float>{0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5}));
  EXPECT_EQ(slice.textureCoords, (std::vector<float>{420, 720, 430, 730, 440, 740, 450, 750}));
  EXPECT_EQ(slice.indices, (std::vector<std::uint16_t>{2, 3, 0, 3, 1, 0}));
  EXPECT_TRUE(slice.latitudes.empty());
  EXPECT_TRUE(slice.longitudes.empty());

  const TerrainVertexArrays bare = sliceFarBandVertices(band, 0, 0, {});
  EXPECT_EQ(bare.vertexCount, 2);
  EXPECT_EQ(bare.textureCoords, (std::vector<float>{0, 0, 0, 0}));
  EXPECT_TRUE(bare.indices.empty());
  EXPECT_THROW(sliceFarBandVertices(band, 2, 3, {}), std::out_of_range);
  EXPECT_THROW(sliceFarBandVertices(band, 2, 1, {}), std::out_of_range);
}

}  // namespace
}  // namespace orvane::viewfinder
