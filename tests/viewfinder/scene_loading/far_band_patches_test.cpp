// The far band's worker run, its band slices and their imagery, the tiles
// from a local tile service.
#include "viewfinder/scene_loading/far_band_patches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "geodata/imagery/terrain_imagery_sources.h"
#include "platform/core/log.h"
#include "support/local_satellite_tiles.h"
#include "support/task_runner.h"

namespace orvane::viewfinder {
namespace {

using orvane::testing::runTask;

// Gives the same height everywhere, so the geometry under test varies only with the band's
// standing, not with relief.
class LevelGrid : public geodata::DemGrid {
 public:
  explicit LevelGrid(double height) : height_(height) {}
  std::optional<double> elevationAt(double, double) const override { return height_; }

 private:
  double height_;
};

// A 10 km band 30 km out, 4° either side of east, seen from 46.5° N 8° E:
// 32 columns of 109 rings.
FarBandStanding smallBand() {
  // The tests count on fixed numbers of columns and rings (32, 40, 108, 109), so a change of
  // angle, distance or spacing here moves them. 10000 m at 92.8 m is 107.8 steps, in line with the
  // 108 steps between 109 rings. metresPerDegreeLongitude has to be recomputed whenever
  // cameraLatitude changes.
  return {.heading = std::numbers::pi / 2,
          .halfAngle = 0.035,
          .eyeAltitude = 1200,
          .cameraLatitude = 46.5,
          .cameraLongitude = 8,
          .metresPerDegreeLongitude = 111320 * std::cos(46.5 * std::numbers::pi / 180),
          .farDistance = 40000,
          .nearDistance = 30000,
          .gridSpacing = 92.8};
}

// Web-Mercator pixel of a point in a mosaic whose top-left tile is (x0, y0).
std::pair<double, double> mercatorPixel(double latitude, double longitude, int zoom, int x0, int y0) {
  // n is the number of tiles along one side of the world, 1024 at zoom 10. Longitude 8 then gives
  // x = 188 / 360 * 1024 = 534.76, which is pixel 193.4 in a mosaic that starts at tile 534.
  const double n = std::pow(2.0, zoom);
  const double phi = latitude * std::numbers::pi / 180;
  const double x = (longitude + 180) / 360 * n;
  // The logarithm is 0 on the equator, which puts y at n / 2, and grows northwards, so y shrinks
  // towards the north as image rows do.
  const double y = (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / std::numbers::pi) / 2 * n;
  return {(x - x0) * 256, (y - y0) * 256};
}

// Holds the log sink for its lifetime. The sink writes through this object, so the destructor puts
// the previous one back before lines_ is destroyed.
class LogLines {
 public:
  LogLines() : previous_(platform::setLogSink([this](std::string_view line) { lines_.emplace_back(line); })) {}
  ~LogLines() { platform::setLogSink(previous_); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  // Stays declared before previous_, whose initialiser installs the sink: members are built in
  // declaration order, so a line logged at once finds the vector ready.
  std::vector<std::string> lines_;
  platform::LogSink previous_;
};

TEST(FarBandWorker, TheBackgroundRunGivesTheLoopsGeometry) {
  const auto grid = std::make_shared<LevelGrid>(400);
  std::vector<std::string> started;
  // Notes the name, then starts the real worker thread, so the run itself is not faked.
  const TerrainWorkerStarter naming = [&started](const std::string& name, platform::Worker::Handler handler) {
    started.push_back(name);
    return startTerrainWorkerThread(name, std::move(handler));
  };
  const FarBandGeometry geometry =
      runTask(runFarBandWorker(grid, SceneLighting{}, smallBand(), std::make_shared<TerrainBuildToken>(), naming));
  // A fallback to the loop would give the same geometry too; the recorded name shows that a worker
  // was asked for, and just once.
  EXPECT_EQ(started, std::vector<std::string>{"far-band-geometry"});
  const auto direct = buildFarBandGeometry(*grid, SceneLighting{}, smallBand());
  ASSERT_TRUE(direct);
  EXPECT_EQ(geometry.columnCount, 32);
  // Compared without a tolerance: distances, positions and colours have to come through the run
  // unchanged.
  EXPECT_EQ(geometry.ringDistances, direct->ringDistances);
  EXPECT_EQ(geometry.vertices.positions, direct->vertices.positions);
  EXPECT_EQ(geometry.vertices.colours, direct->vertices.colours);
}

TEST(FarBandWorker, AFailedRunIsLoggedAndComputedOnTheLoop) {
  const TerrainWorkerStarter failing = [](const std::string& name, platform::Worker::Handler) {
    return startTerrainWorkerThread(name, [](const nlohmann::json&, platform::WorkerPort& port) {
      // Two strings in braces make a JSON array. The run treats this reply as a failure, and the
      // expected log line joins the two strings with a newline.
      port.post({"bad cell", "at row 3"});
    });
  };
  LogLines log;
  const FarBandGeometry geometry = runTask(runFarBandWorker(
      std::make_shared<LevelGrid>(400), SceneLighting{}, smallBand(), std::make_shared<TerrainBuildToken>(), failing));
  EXPECT_EQ(geometry.vertices.vertexCount, 32 * 109);
  const std::string expected =
      "[viewfinder] far band isolate geometry failed; falling back to UI isolate: bad cell\nat row 3";
  // Counts whole-line matches, so other log output does no harm, but a second report of the same
  // failure would.
  EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), expected), 1);
}

TEST(FarBandWorker, ACancelledBuildStops) {
  auto token = std::make_shared<TerrainBuildToken>();
  // The token is cancelled before the run begins, so the run has to notice a state already set and
  // not wait for a callback.
  cancelTerrainMeshBuild(*token);
  EXPECT_THROW(runTask(runFarBandWorker(std::make_shared<LevelGrid>(0), SceneLighting{}, smallBand(), token)),
               TerrainBuildCancelled);
  // The ended run leaves no callback registered on the token, which may outlive it.
  EXPECT_EQ(token->cancelCallbackCount(), 0u);
}

TEST(FarBandSlice, ABandSliceCoversItsRingsAndDrapesItsMosaic) {
  const auto geometry = buildFarBandGeometry(LevelGrid(400), SceneLighting{}, smallBand());
  ASSERT_TRUE(geometry);
  const int k = geometry->columnCount;
  geodata::ImageryMosaic mosaic{
      .image = QImage(512, 256, QImage::Format_ARGB32), .zoom = 10, .originX = 534, .originY = 358};
  const TerrainPatchMesh slice =
      sliceFarBand(*geometry, 2, 5, mosaic, "view:4650:800:45:0:4#1", std::numbers::pi / 2, 0.035, 40000);
  // Both ring numbers are inclusive: rings 2 to 5 make 4 rows of 32 vertices, and the 3 gaps
  // between them hold 31 cells of 6 indices each, 558 in all.
  EXPECT_EQ(slice.vertices.vertexCount, 4 * k);
  EXPECT_EQ(slice.vertices.indices.size(), 3u * (k - 1) * 6);
  EXPECT_DOUBLE_EQ(slice.representativeDistance, (geometry->ringDistances[2] + geometry->ringDistances[5]) / 2);
  EXPECT_TRUE(slice.isBandSlice);
  EXPECT_EQ(slice.farDistance, 40000);
  EXPECT_EQ(slice.centreAzimuth, std::numbers::pi / 2);
  EXPECT_EQ(slice.halfWidth, 0.035);
  EXPECT_EQ(slice.label, "view:4650:800:45:0:4#1");
  ASSERT_TRUE(slice.imagery);
  EXPECT_EQ(slice.imagery->zoom, 10);
  // The first vertex, the end of the first row and one inside the last row. With k = 32 the third
  // is slice vertex 103, taken from band vertex 64 + 103 = 167, which is ring 5, column 7.
  for (const int at : {0, k - 1, 3 * k + 7}) {
    const std::size_t from = 2 * k + at;
    const auto [u, v] =
        mercatorPixel(geometry->vertices.latitudes[from], geometry->vertices.longitudes[from], 10, 534, 358);
    // Texture coordinates are mosaic pixels stored as float, hence the tolerance against the
    // double computation.
    EXPECT_NEAR(slice.vertices.textureCoords[2 * at], u, 1e-3) << at;
    EXPECT_NEAR(slice.vertices.textureCoords[2 * at + 1], v, 1e-3) << at;
    EXPECT_EQ(slice.vertices.positions[3 * at + 2], geometry->vertices.positions[3 * from + 2]);
  }

  // A single ring has no gap to fill, so there are vertices but no triangles. Without a mosaic the
  // coordinates are still present, two zeros per vertex.
  const TerrainPatchMesh bare = sliceFarBand(*geometry, 0, 0, std::nullopt, "view:#0", 0, 0.035, 40000);
  EXPECT_FALSE(bare.imagery);
  EXPECT_TRUE(bare.vertices.indices.empty());
  EXPECT_EQ(bare.vertices.textureCoords, std::vector<float>(2 * k, 0.0f));
}

TEST(FarBandImagery, TheMosaicCoversTheBandsVertices) {
  orvane::testing::LocalSatelliteTiles tiles;
  const auto geometry = buildFarBandGeometry(LevelGrid(400), SceneLighting{}, smallBand());
  ASSERT_TRUE(geometry);
  const geodata::TerrainImagery imagery =
      geodata::terrainImageryFor(geodata::ViewfinderSatelliteSource::tiandituSatellite);
  const auto mosaic = runTask(buildBandImagery(*geometry, 40, 108, imagery, {}));
  ASSERT_TRUE(mosaic);
  // The box of rings 40 … 108, 0.003° wider each side.
  const int k = geometry->columnCount;
  // Each limit starts at the opposite extreme, so the first vertex replaces all four.
  double south = 90, north = -90, west = 180, east = -180;
  for (int at = 40 * k; at < 109 * k; ++at) {
    south = std::min(south, geometry->vertices.latitudes[at]);
    north = std::max(north, geometry->vertices.latitudes[at]);
    west = std::min(west, geometry->vertices.longitudes[at]);
    east = std::max(east, geometry->vertices.longitudes[at]);
  }
  // The margin can tip the choice of zoom, so the expected value is taken from the widened box and
  // not from the bare vertices.
  EXPECT_EQ(mosaic->zoom,
            geodata::chooseImageryZoom(imagery, north + 0.003, east + 0.003, south - 0.003, west - 0.003));
  for (int at = 40 * k; at < 109 * k; ++at) {
    const auto [u, v] = mercatorPixel(geometry->vertices.latitudes[at], geometry->vertices.longitudes[at], mosaic->zoom,
                                      mosaic->originX, mosaic->originY);
    // Strictly inside on all four sides: a vertex on or past the edge would have no image under
    // it.
    ASSERT_GT(u, 0);
    ASSERT_GT(v, 0);
    ASSERT_LT(u, mosaic->image.width());
    ASSERT_LT(v, mosaic->image.height());
  }
}

TEST(FarBandImagery, ABandAcrossTheAntimeridianGetsANarrowMosaic) {
  orvane::testing::LocalSatelliteTiles tiles;
  // Looking east from 16.8° S, 179.65° E: the band, 0.28° to 0.38° east,
  // straddles 180°.
  FarBandStanding across = smallBand();
  // The longitude scale follows the new latitude; the cosine is even, so 16.8 serves for 16.8° S.
  // A degree is then about 106570 m, and 30 to 40 km make the 0.28° to 0.38°.
  across.cameraLatitude = -16.8;
  across.cameraLongitude = 179.65;
  across.metresPerDegreeLongitude = 111320 * std::cos(16.8 * std::numbers::pi / 180);
  const auto geometry = buildFarBandGeometry(LevelGrid(0), SceneLighting{}, across);
  ASSERT_TRUE(geometry);
  const int k = geometry->columnCount;
  const auto& longitudes = geometry->vertices.longitudes;
  // Guards the premise: the longitudes are wrapped at 180° and the band has vertices on both
  // sides. A plain minimum and maximum of them would span nearly the whole globe.
  ASSERT_TRUE(std::any_of(longitudes.begin(), longitudes.end(), [](double l) { return l > 179; }));
  ASSERT_TRUE(std::any_of(longitudes.begin(), longitudes.end(), [](double l) { return l < -179; }));
  const geodata::TerrainImagery imagery =
      geodata::terrainImageryFor(geodata::ViewfinderSatelliteSource::tiandituSatellite);
  const auto mosaic = runTask(buildBandImagery(*geometry, 0, 108, imagery, {}));
  ASSERT_TRUE(mosaic);
  // About 0.1° by 0.05°: a few tiles at zoom 13, not the world at zoom 8.
  EXPECT_GE(mosaic->zoom, 11);
  EXPECT_LE(mosaic->image.width(), 8 * 256);
  for (int at = 0; at < 109 * k; ++at) {
    // mercatorPixel does not wrap, so it would put the vertices beyond 180° near tile 0, far left
    // of the mosaic. The mosaic's own pixelAt has to bring them back beside the others.
    const geodata::ImageryTilePoint pixel =
        mosaic->pixelAt(geometry->vertices.latitudes[at], geometry->vertices.longitudes[at]);
    ASSERT_GT(pixel.x, 0) << at;
    ASSERT_LT(pixel.x, mosaic->image.width()) << at;
  }
}

TEST(FarBandImagery, NoMosaicWhenCancelledOrWithoutTiles) {
  orvane::testing::LocalSatelliteTiles tiles;
  const auto geometry = buildFarBandGeometry(LevelGrid(400), SceneLighting{}, smallBand());
  ASSERT_TRUE(geometry);
  const geodata::TerrainImagery imagery =
      geodata::terrainImageryFor(geodata::ViewfinderSatelliteSource::tiandituSatellite);
  // The callback reports cancellation from its very first call.
  EXPECT_FALSE(runTask(buildBandImagery(*geometry, 40, 108, imagery, [] { return true; })));
  tiles.failing = [](int, int) { return true; };
  EXPECT_FALSE(runTask(buildBandImagery(*geometry, 40, 108, imagery, {})));
  // Counted over both runs: the empty results did not come about without a single request to the
  // tile service.
  EXPECT_GT(tiles.asks(), 0);
}

}  // namespace
}  // namespace orvane::viewfinder
