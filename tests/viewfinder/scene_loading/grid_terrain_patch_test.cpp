// The grid terrain patch under a group of models: its grid, its placement,
// its imagery (from a local tile service or a test's own mosaic) and every
// point at which it is cancelled.
#include "viewfinder/scene_loading/grid_terrain_patch.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "common/geo/local_frames.h"
#include "geodata/imagery/terrain_imagery_sources.h"
#include "support/local_satellite_tiles.h"
#include "support/task_runner.h"
#include "viewfinder/scene_loading/core/terrain_patch_grid.h"

namespace orvane::viewfinder {
namespace {

using orvane::testing::runTask;
constexpr double pi = std::numbers::pi;

// Level ground that counts its lookups and can run a check on the first.
class LevelGrid : public geodata::DemGrid {
 public:
  explicit LevelGrid(double height) : height_(height) {}
  std::optional<double> elevationAt(double, double) const override {
    if (lookups_++ == 0 && onFirstLookup) onFirstLookup();
    return height_;
  }
  int lookups() const { return lookups_; }
  std::function<void()> onFirstLookup;

 private:
  double height_;
  mutable int lookups_ = 0;
};

struct Asked {
  double north = 0, east = 0, south = 0, west = 0;
  int calls = 0;
};

ElevationGridLoader loaderOf(std::shared_ptr<const geodata::DemGrid> grid, std::shared_ptr<Asked> asked) {
  return [grid, asked](double north, double east, double south, double west,
                       geodata::GridProgress) -> QCoro::Task<std::shared_ptr<const geodata::DemGrid>> {
    *asked = {north, east, south, west, asked->calls + 1};
    co_return grid;
  };
}

// A mosaic of one 256-pixel tile at zoom 10; `held` keeps a copy of its
// image, so a test sees whether anything else still holds it.
struct OwnMosaic {
  QImage held;
  int calls = 0;
  bool fails = false;
  std::function<void()> afterBuilding;

  ImageryPatchBuilder builder() {
    return [this](geodata::TerrainImagery imagery, int zoom, double, double, double, double,
                  geodata::ImageryPatchOptions) -> QCoro::Task<std::optional<geodata::ImageryMosaic>> {
      ++calls;
      if (afterBuilding) afterBuilding();
      if (fails) co_return std::nullopt;
      held = QImage(256, 256, QImage::Format_ARGB32);
      held.fill(Qt::darkGreen);
      co_return geodata::ImageryMosaic{
          .image = held, .zoom = zoom, .originX = 535, .originY = 357, .imagery = std::move(imagery)};
    };
  }
};

GridTerrainPatchRequest requestNear46North(bool withImagery) {
  GridTerrainPatchRequest r;
  if (withImagery) r.imagery = geodata::TerrainImagery{};
  r.label = "group:46.52:8.05";
  r.eyeAltitude = 1502;
  r.representativeDistance = 2500;
  r.cameraElevation = 1500;
  r.cameraLatitude = 46.5;
  r.cameraLongitude = 8;
  r.metresPerDegreeLongitude = 111320 * std::cos(46.5 * pi / 180);
  r.north = 46.53;
  r.east = 8.07;
  r.south = 46.51;
  r.west = 8.03;
  return r;
}

TEST(GridTerrainPatch, EveryCancellationCheckEndsTheBuildAndReleasesTheMosaic) {
  // The checks, in order: at the start, after the grid, after the mosaic,
  // before the first row. 0: never cancelled.
  for (const int cancelAt : {1, 2, 3, 4, 0}) {
    const auto grid = std::make_shared<LevelGrid>(1400);
    auto asked = std::make_shared<Asked>();
    OwnMosaic own;
    int checks = 0;
    const auto cancelled = [&] { return ++checks == cancelAt; };
    const auto patch =
        runTask(buildGridTerrainPatch(cancelled, requestNear46North(true), loaderOf(grid, asked), own.builder()));
    EXPECT_EQ(patch.has_value(), cancelAt == 0) << cancelAt;
    EXPECT_EQ(asked->calls, cancelAt == 1 ? 0 : 1) << cancelAt;
    EXPECT_EQ(own.calls, cancelAt == 1 || cancelAt == 2 ? 0 : 1) << cancelAt;
    if (own.calls == 1) {
      // Built: the patch owns the image; stopped: nothing else holds it.
      EXPECT_EQ(own.held.isDetached(), cancelAt != 0) << cancelAt;
    }
    EXPECT_EQ(grid->lookups() > 0, cancelAt == 0) << cancelAt;
  }
}

TEST(GridTerrainPatch, NoPatchForAnEmptyBoxOrAMissingMosaic) {
  for (const auto& [north, east, south, west] :
       {std::array{46.51, 8.07, 46.51, 8.03}, std::array{46.50, 8.07, 46.51, 8.03},
        std::array{46.53, 8.03, 46.51, 8.03}, std::array{46.53, 8.02, 46.51, 8.03}}) {
    GridTerrainPatchRequest r = requestNear46North(false);
    r.north = north;
    r.east = east;
    r.south = south;
    r.west = west;
    auto asked = std::make_shared<Asked>();
    EXPECT_FALSE(runTask(buildGridTerrainPatch({}, r, loaderOf(std::make_shared<LevelGrid>(0), asked))));
    EXPECT_EQ(asked->calls, 0);
  }
  // An imagery source whose mosaic could not be made: no patch without it.
  OwnMosaic failing{.fails = true};
  EXPECT_FALSE(runTask(buildGridTerrainPatch({}, requestNear46North(true),
                                             loaderOf(std::make_shared<LevelGrid>(0), std::make_shared<Asked>()),
                                             failing.builder())));
  EXPECT_EQ(failing.calls, 1);
  // Without a source the patch is built bare.
  const auto bare = runTask(buildGridTerrainPatch({}, requestNear46North(false),
                                                  loaderOf(std::make_shared<LevelGrid>(0), std::make_shared<Asked>())));
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->imagery);
  EXPECT_TRUE(std::all_of(bare->vertices.textureCoords.begin(), bare->vertices.textureCoords.end(),
                          [](float t) { return t == 0; }));
}

TEST(GridTerrainPatch, TheGridStandsOnWholeCellsAndEachVertexWhereTheEyeSeesIt) {
  const auto grid = std::make_shared<LevelGrid>(1400);
  auto asked = std::make_shared<Asked>();
  GridTerrainPatchRequest r = requestNear46North(false);
  // Edges inside cells of 1/1200°, snapped outwards to 55812 … 55836 and
  // 9636 … 9684 cells.
  r.south = 46.5104;
  r.north = 46.5296;
  r.west = 8.0304;
  r.east = 8.0696;
  const PatchGrid plan = patchGridSpacing(r.south, r.north, r.west, r.east);
  // The camera on a grid node: that vertex stands at the camera's foot.
  r.cameraLatitude = plan.southOrigin + 2 * plan.spacing;
  r.cameraLongitude = plan.westOrigin + 3 * plan.spacing;
  const auto patch = runTask(buildGridTerrainPatch({}, r, loaderOf(grid, asked)));
  ASSERT_TRUE(patch);
  EXPECT_EQ(plan.spacing, 1.0 / 1200);
  EXPECT_EQ(plan.rows, 25);
  EXPECT_EQ(plan.columns, 49);
  EXPECT_NEAR(asked->south, 55812.0 / 1200, 1e-9);
  EXPECT_NEAR(asked->north, 55836.0 / 1200, 1e-9);
  EXPECT_NEAR(asked->west, 9636.0 / 1200, 1e-9);
  EXPECT_NEAR(asked->east, 9684.0 / 1200, 1e-9);
  const TerrainVertexArrays& v = patch->vertices;
  EXPECT_EQ(v.vertexCount, 25 * 49);
  EXPECT_EQ(v.indices, gridTriangleIndices(25, 49));
  EXPECT_EQ(patch->label, "group:46.52:8.05");
  EXPECT_EQ(patch->representativeDistance, 2500);
  EXPECT_FALSE(patch->isBandSlice);

  const std::size_t foot = 2 * 49 + 3;
  EXPECT_EQ(v.positions[3 * foot], 0);
  EXPECT_EQ(v.positions[3 * foot + 1], 0);
  EXPECT_EQ(v.positions[3 * foot + 2], 1400);
  for (const std::size_t at : {std::size_t{0}, std::size_t{24 * 49 + 48}, std::size_t{10 * 49 + 20}}) {
    const double latitude = plan.southOrigin + static_cast<double>(at / 49) * plan.spacing;
    const double longitude = plan.westOrigin + static_cast<double>(at % 49) * plan.spacing;
    const common::ApparentPosition seen =
        common::apparentDirectionToPoint(1400, 1502, latitude, r.cameraLatitude, longitude, r.cameraLongitude);
    EXPECT_NEAR(v.positions[3 * at], seen.east, 1e-3) << at;
    EXPECT_NEAR(v.positions[3 * at + 1], seen.north, 1e-3) << at;
    EXPECT_NEAR(v.positions[3 * at + 2], seen.up, 1e-3) << at;
    EXPECT_NEAR(v.azimuths[at], seen.bearingRadians, 1e-6) << at;
    EXPECT_NEAR(v.normals[3 * at + 2], 1, 1e-6) << at;
  }
}

TEST(GridTerrainPatch, AcrossTheAntimeridianItsSpanStaysNarrow) {
  // Due north of a camera on the equator at 180°, the box reaching 0.03° to
  // either side of the antimeridian: bearings run from about 300° through 0°
  // to about 60°.
  GridTerrainPatchRequest r = requestNear46North(false);
  r.cameraLatitude = 0;
  r.cameraLongitude = 180;
  r.metresPerDegreeLongitude = 111320;
  r.eyeAltitude = 2;
  r.cameraElevation = 0;
  r.south = 0.02;
  r.north = 0.05;
  r.west = 179.97;
  r.east = 180.03;
  const auto patch =
      runTask(buildGridTerrainPatch({}, r, loaderOf(std::make_shared<LevelGrid>(0), std::make_shared<Asked>())));
  ASSERT_TRUE(patch);
  const PatchGrid plan = patchGridSpacing(r.south, r.north, r.west, r.east);
  const double north = plan.southOrigin + (plan.rows - 1) * plan.spacing;
  const double east = plan.westOrigin + (plan.columns - 1) * plan.spacing;
  // On the equator a degree is 110574 m north (the meridian's radius) and
  // 111319 m east; over a few kilometres the local plane is close enough.
  const auto bearing = [](double northDegrees, double eastDegrees) {
    return std::atan2((eastDegrees - 180) * 111319.49, northDegrees * 110574.27);
  };
  // The widest bearings are those of the near corners.
  const double most = bearing(plan.southOrigin, east);
  const double least = bearing(plan.southOrigin, plan.westOrigin);
  EXPECT_GT(most, 0.9);
  EXPECT_LT(least, -0.9);
  EXPECT_NEAR(patch->halfWidth, (most - least) / 2, 2e-3);
  EXPECT_NEAR(wrapToPi(patch->centreAzimuth), (most + least) / 2, 2e-3);
  const double farthest = std::hypot(std::max(east - 180, 180 - plan.westOrigin) * 111319.49, north * 110574.27);
  EXPECT_NEAR(patch->farDistance, farthest, 10);
  for (const float azimuth : patch->vertices.azimuths) {
    EXPECT_GE(azimuth, 0);
    EXPECT_LT(azimuth, 2 * pi);
  }
}

TEST(GridTerrainPatch, ItsImageryComesFromTheTileService) {
  orvane::testing::LocalSatelliteTiles tiles;
  const auto grid = std::make_shared<LevelGrid>(1400);
  GridTerrainPatchRequest r = requestNear46North(true);
  r.imagery = geodata::terrainImageryFor(geodata::ViewfinderSatelliteSource::tiandituSatellite);
  const auto patch = runTask(buildGridTerrainPatch({}, r, loaderOf(grid, std::make_shared<Asked>())));
  ASSERT_TRUE(patch);
  ASSERT_TRUE(patch->imagery);
  EXPECT_GT(tiles.asks(), 0);
  // 0.04° wide at 46.5° N (3.1 km): zoom 10.
  EXPECT_EQ(patch->imagery->zoom, 10);
  const PatchGrid plan = patchGridSpacing(r.south, r.north, r.west, r.east);
  const double n = 1024;
  const int columns = plan.columns;
  for (const int at : {0, plan.rows * columns - 1, 7 * columns + 11}) {
    const double latitude = plan.southOrigin + (at / columns) * plan.spacing;
    const double longitude = plan.westOrigin + (at % columns) * plan.spacing;
    const double phi = latitude * pi / 180;
    const double x = (longitude + 180) / 360 * n;
    const double y = (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / pi) / 2 * n;
    EXPECT_NEAR(patch->vertices.textureCoords[2 * at], (x - patch->imagery->originX) * 256, 1e-2) << at;
    EXPECT_NEAR(patch->vertices.textureCoords[2 * at + 1], (y - patch->imagery->originY) * 256, 1e-2) << at;
  }

  tiles.failing = [](int, int) { return true; };
  GridTerrainPatchRequest elsewhere = r;
  elsewhere.north += 1;
  elsewhere.south += 1;
  elsewhere.cameraLatitude += 1;
  EXPECT_FALSE(runTask(buildGridTerrainPatch({}, elsewhere, loaderOf(grid, std::make_shared<Asked>()))));
}

TEST(GridTerrainPatch, TheLoopTurnsBeforeTheFirstRow) {
  // Everything before the rows answers at once here, so only the builder's
  // own yield lets a queued turn of the loop run before the first lookup.
  const auto grid = std::make_shared<LevelGrid>(1400);
  bool turned = false, turnedBeforeTheRows = false;
  grid->onFirstLookup = [&] { turnedBeforeTheRows = turned; };
  QTimer::singleShot(0, [&turned] { turned = true; });
  const auto patch =
      runTask(buildGridTerrainPatch({}, requestNear46North(false), loaderOf(grid, std::make_shared<Asked>())));
  ASSERT_TRUE(patch);
  EXPECT_TRUE(turnedBeforeTheRows);
}

}  // namespace
}  // namespace orvane::viewfinder
