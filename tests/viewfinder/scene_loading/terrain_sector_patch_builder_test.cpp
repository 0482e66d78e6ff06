#include "viewfinder/scene_loading/terrain_sector_patch_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::viewfinder {
namespace {

using orvane::testing::runTask;

constexpr double kPi = std::numbers::pi;

class LevelGrid : public geodata::DemGrid {
 public:
  explicit LevelGrid(double height) : height_(height) {}
  std::optional<double> elevationAt(double, double) const override { return height_; }

 private:
  double height_;
};

struct Box {
  double north = 0, east = 0, south = 0, west = 0;
};

// A loader answering `grid` that notes the box it was asked for.
ElevationGridLoader loaderOf(std::shared_ptr<const geodata::DemGrid> grid, std::shared_ptr<Box> asked = {}) {
  return [grid, asked](double north, double east, double south, double west,
                       geodata::GridProgress) -> QCoro::Task<std::shared_ptr<const geodata::DemGrid>> {
    if (asked) *asked = {north, east, south, west};
    co_return grid;
  };
}

// A mosaic of 6 × 4 tiles at zoom 15 from a WGS-84 source, its top-left tile `originX`, `originY`.
geodata::ImageryMosaic mosaicAt(int originX, int originY) {
  geodata::ImageryMosaic mosaic;
  mosaic.imagery = geodata::makeTerrainImagery(geodata::ViewfinderSatelliteSource::tiandituSatellite, {});
  mosaic.zoom = 15;
  mosaic.originX = originX;
  mosaic.originY = originY;
  mosaic.image = QImage(6 * 256, 4 * 256, QImage::Format_ARGB32_Premultiplied);
  mosaic.image.fill(Qt::green);
  return mosaic;
}

SectorPatchRequest requestAt(double latitude, double longitude, SectorPatchShape shape) {
  return {.standing = {.eyeAltitude = 101.7,
                       .cameraElevation = 100,
                       .cameraLatitude = latitude,
                       .cameraLongitude = longitude,
                       .metresPerDegreeLongitude = 111320 * std::cos(latitude * kPi / 180)},
          .shape = shape};
}

TEST(TerrainSectorPatch, AnInnerRadiusOfZeroIsSampledFromOneMetreButKept) {
  auto asked = std::make_shared<Box>();
  const std::shared_ptr<const TerrainSectorPatch> patch = runTask(buildTerrainSectorPatch(
      mosaicAt(0, 0),
      requestAt(0, 0, {.heading = 0, .halfAngle = kPi / 4, .innerRadius = 0, .denseFrom = 0, .outerRadius = 1000}),
      std::make_shared<LevelGrid>(100), loaderOf(std::make_shared<LevelGrid>(100), asked)));
  ASSERT_TRUE(patch);
  // The box over 1 m, 500.5 m and 1000 m at ±45°, grown by 0.002°: its south
  // edge is the 1 m ring's corner, cos 45° / 111320 north of the camera.
  const double corner = std::cos(kPi / 4) / 111320;
  EXPECT_NEAR(asked->north, 1000.0 / 111320 + 0.002, 1e-12);
  EXPECT_NEAR(asked->south, corner - 0.002, 1e-12);
  EXPECT_NEAR(asked->east, 1000 * corner + 0.002, 1e-12);
  EXPECT_NEAR(asked->west, -1000 * corner - 0.002, 1e-12);
  // The first ring lies 1 m out.
  EXPECT_NEAR(std::hypot(patch->positions[0], patch->positions[1]), 1, 1e-3);
  EXPECT_EQ(patch->innerRadius, 0);
  EXPECT_EQ(patch->outerRadius, 1000);
  EXPECT_EQ(patch->midRadius, 500);
  // max(500 × π/4, (1000 − 0) / 2): the half depth from the radius as given.
  EXPECT_EQ(patch->boundingRadius, 500);
  EXPECT_NEAR(patch->centreLatitude, 500.0 / 111320, 1e-15);
  EXPECT_NEAR(patch->centreLongitude, 0, 1e-15);
  EXPECT_EQ(patch->imageryZoom, 15);
  EXPECT_EQ(patch->halfAngle, kPi / 4);
  EXPECT_EQ(patch->vertexCount, static_cast<int>(sectorRingDistances(1, 0, 1000).size()) * 200);
  EXPECT_FALSE(patch->imagery.image.isNull());
}

TEST(TerrainSectorPatch, NoPatchUnlessTheOuterRadiusIsBeyondOneMetre) {
  for (const auto& [outer, made] : {std::pair{1.0, false}, std::pair{1.5, true}}) {
    const auto patch = runTask(buildTerrainSectorPatch(
        mosaicAt(0, 0),
        requestAt(0, 0, {.heading = 0, .halfAngle = 0.2, .innerRadius = 0, .denseFrom = 0, .outerRadius = outer}),
        std::make_shared<LevelGrid>(100), loaderOf(std::make_shared<LevelGrid>(100))));
    EXPECT_EQ(patch != nullptr, made) << outer;
  }
}

TEST(TerrainSectorPatch, AHeadingWestOfNorthIsTurnedIntoOneTurnWithTheSameBox) {
  std::vector<Box> boxes;
  std::vector<std::shared_ptr<const TerrainSectorPatch>> patches;
  for (const double heading : {-0.1, 2 * kPi - 0.1}) {
    auto asked = std::make_shared<Box>();
    patches.push_back(runTask(buildTerrainSectorPatch(
        mosaicAt(0, 0),
        requestAt(46, 7,
                  {.heading = heading, .halfAngle = 0.3, .innerRadius = 10, .denseFrom = 500, .outerRadius = 2000}),
        std::make_shared<LevelGrid>(100), loaderOf(std::make_shared<LevelGrid>(100), asked))));
    boxes.push_back(*asked);
  }
  ASSERT_TRUE(patches[0] && patches[1]);
  EXPECT_NEAR(patches[0]->heading, 2 * kPi - 0.1, 1e-12);
  EXPECT_NEAR(boxes[0].north, boxes[1].north, 1e-12);
  EXPECT_NEAR(boxes[0].south, boxes[1].south, 1e-12);
  EXPECT_NEAR(boxes[0].east, boxes[1].east, 1e-12);
  EXPECT_NEAR(boxes[0].west, boxes[1].west, 1e-12);
  // Of the 11 azimuths −0.4 + 0.06 i, i = 7 (0.02 rad) lies nearest north
  // and i = 0 farthest west, both on the 2000 m ring.
  EXPECT_NEAR(boxes[0].north, 46 + 2000 * std::cos(0.02) / 111320 + 0.002, 1e-9);
  EXPECT_NEAR(boxes[0].west, 7 - 2000 * std::sin(0.4) / (111320 * std::cos(46 * kPi / 180)) - 0.002, 1e-9);
  for (const double azimuth : patches[0]->azimuths) {
    ASSERT_GE(azimuth, 0);
    ASSERT_LT(azimuth, 2 * kPi);
  }
}

// The Web-Mercator pixel of a point in a mosaic, worked from the tile formulas.
std::pair<double, double> mercatorPixel(double latitude, double longitude, int zoom, int originX, int originY) {
  const double n = std::ldexp(1.0, zoom);
  const double phi = latitude * kPi / 180;
  const double x = (longitude + 180) / 360 * n;
  const double y = (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / kPi) / 2 * n;
  return {(x - originX) * 256, (y - originY) * 256};
}

TEST(TerrainSectorPatch, TextureCoordinatesAreTheVerticesPixelsInTheMosaic) {
  const double latitude = 46.5, longitude = 7.9;
  const double m = 111320 * std::cos(latitude * kPi / 180);
  // Tile (17103.08, 11591.79) at zoom 15 holds the camera; the sector runs
  // up to 2.4 tiles (842 m each) east and 1.4 north of it.
  const int originX = 17102, originY = 11589;
  const SectorPatchShape shape{
      .heading = 1.2, .halfAngle = 0.25, .innerRadius = 40, .denseFrom = 40, .outerRadius = 2040};
  const auto patch =
      runTask(buildTerrainSectorPatch(mosaicAt(originX, originY), requestAt(latitude, longitude, shape),
                                      std::make_shared<LevelGrid>(100), loaderOf(std::make_shared<LevelGrid>(100))));
  ASSERT_TRUE(patch);
  const std::vector<double> rings = sectorRingDistances(40, 40, 2040);
  ASSERT_NEAR(rings.back(), 2040, 1e-9);
  struct Corner {
    int vertex;
    double distance, azimuth;
  };
  const int last = patch->vertexCount - 1;
  for (const Corner& c :
       {Corner{0, 40, 0.95}, Corner{199, 40, 1.45}, Corner{last - 199, 2040, 0.95}, Corner{last, 2040, 1.45}}) {
    const auto [u, v] = mercatorPixel(latitude + std::cos(c.azimuth) * c.distance / 111320,
                                      longitude + std::sin(c.azimuth) * c.distance / m, 15, originX, originY);
    // As fractions of the 6 × 4 tile mosaic.
    EXPECT_NEAR(patch->textureCoords[2 * c.vertex], u / (6 * 256), 1e-9) << c.vertex;
    EXPECT_NEAR(patch->textureCoords[2 * c.vertex + 1], v / (4 * 256), 1e-9) << c.vertex;
    EXPECT_GT(u, 0);
    EXPECT_LT(u, 6 * 256);
    EXPECT_GT(v, 0);
    EXPECT_LT(v, 4 * 256);
  }
}

// Level ground at 500 m with the first lookup failing, as a worker that broke would.
class FailsOnce : public geodata::DemGrid {
 public:
  std::optional<double> elevationAt(double, double) const override {
    if (!failed_.exchange(true)) throw std::runtime_error("grid unreadable");
    return 500.0;
  }

 private:
  mutable std::atomic<bool> failed_{false};
};

TEST(TerrainSectorPatch, AFailedBackgroundRunIsLoggedAndComputedOnTheLoop) {
  orvane::testing::LogCapture log;
  SectorPatchRequest request =
      requestAt(46, 7, {.heading = 0.5, .halfAngle = 0.2, .innerRadius = 100, .denseFrom = 100, .outerRadius = 900});
  request.standing.cameraElevation = 500;
  request.standing.eyeAltitude = 501.7;
  const SectorPatchGeometry geometry = runTask(runSectorPatchWorker(std::make_shared<FailsOnce>(), request));
  EXPECT_EQ(geometry.vertices.vertexCount, geometry.rings * 200);
  EXPECT_NEAR(geometry.vertices.positions[2], 500, 0.01);
  EXPECT_TRUE(log.contains(
      "[viewfinder] terrain patch isolate geometry failed; falling back to UI isolate: grid unreadable\n"));
}

TEST(TerrainSectorPatch, UnderTheGroundThePatchSitsInThePolarMeshsPit) {
  // Kept 5 m under level ground at 500 m: the polar mesh's grid is lowered.
  const std::shared_ptr<PolarTerrainMesh> mesh = runTask(
      buildPolarTerrainMesh({.flattenBelowGround = true, .statedElevation = 495, .latitude = 46, .longitude = 7}, {},
                            std::make_shared<TerrainBuildToken>(), loaderOf(std::make_shared<LevelGrid>(500))));
  ASSERT_TRUE(std::dynamic_pointer_cast<const geodata::LoweredElevationGrid>(mesh->elevationGrid));
  // A ring of the polar mesh past the 30 m fade and inside the 1432 m pit,
  // and its step 190 (342°) as the patch's first column.
  const std::vector<double> radii = fineRingRadii();
  const int ring =
      static_cast<int>(std::find_if(radii.begin(), radii.end(), [](double r) { return r > 150; }) - radii.begin());
  const int step = 190;
  const double azimuth = step * 2 * kPi / kFinePolarSteps;
  const SectorPatchRequest request{.standing = {.eyeAltitude = mesh->eyeAltitude,
                                                .cameraElevation = mesh->cameraElevation,
                                                .cameraLatitude = mesh->cameraLatitude,
                                                .cameraLongitude = mesh->cameraLongitude,
                                                .metresPerDegreeLongitude = mesh->metresPerDegreeLongitude},
                                   .shape = {.heading = azimuth + 0.1,
                                             .halfAngle = 0.1,
                                             .innerRadius = radii[ring],
                                             .denseFrom = radii[ring],
                                             .outerRadius = radii[ring] + 3000}};
  // The patch's grid comes unlowered, as any newly loaded box does.
  const auto patch = runTask(buildTerrainSectorPatch(mosaicAt(0, 0), request, mesh->elevationGrid,
                                                     loaderOf(std::make_shared<LevelGrid>(500))));
  ASSERT_TRUE(patch);
  const std::size_t at = static_cast<std::size_t>(ring) * kFinePolarSteps + step;
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(patch->positions[k], mesh->vertices.positions[3 * at + k], 1e-3) << k;
  }
  // Down in the pit, well below the level ground.
  EXPECT_LT(patch->positions[2], 499);
}

}  // namespace
}  // namespace orvane::viewfinder
