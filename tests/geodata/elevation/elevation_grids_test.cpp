/*
 * Checks that loaded grids and point lookups give the right heights for each terrain setting,
 * using tile files written to disk and a local HTTP server. The fixture points SRTM downloads at
 * that server, which refuses each cell with a 404 and notes its name in asked. A test then writes
 * or serves tiles, picks a setting, loads a grid and compares it with a plane that can be worked
 * out by hand. The memory caches and the terrain setting outlive a single test, so they are reset
 * before and after.
 */
#include "geodata/elevation/elevation_grids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "common/terrain/ports.h"
#include "elevation_test_server.h"
#include "geodata/elevation/copernicus_elevation_tiles.h"
#include "geodata/elevation/core/dem_grid_math.h"
#include "geodata/elevation/dem_area_analyses.h"
#include "geodata/elevation/elevation_services.h"
#include "geodata/elevation/elevation_sources.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "platform/core/preferences.h"
#include "support/elevation_fixtures.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::geodata {
namespace {

using orvane::testing::runTask;
namespace fs = std::filesystem;

// 1201 samples span one degree in 1200 steps, which is why the expected heights divide by 1200.
constexpr int kSide = 1201;

// The synthetic terrain of the tests: a plane rising 1 m per sample step
// east and 2 m per step north from `base` at the tile's south-west corner.
std::string planeTile(int base) {
  std::string bytes(std::size_t(kSide) * kSide * 2, '\0');
  for (int stored = 0; stored < kSide; ++stored) {
    // The file starts with the northernmost row, while the plane rises to the north. Stored row 0
    // is therefore row 1200, and with base 100 its first sample is 100 + 2 x 1200 = 2500.
    const int row = kSide - 1 - stored;  // counted from the south
    for (int column = 0; column < kSide; ++column) {
      const auto value = static_cast<std::uint16_t>(static_cast<std::int16_t>(base + column + 2 * row));
      const std::size_t at = (std::size_t(stored) * kSide + column) * 2;
      // The high byte comes first: 2500 is stored as 0x09, 0xC4.
      bytes[at] = static_cast<char>(value >> 8);
      bytes[at + 1] = static_cast<char>(value & 0xFF);
    }
  }
  return bytes;
}

class ElevationGrids : public ::testing::Test {
 protected:
  ElevationGrids() {
    clearHgtMemoryCaches();
    clearDemVersionMemory();
    setCurrentTerrainDemSource(TerrainDemSource::srtm90);
    platform::Preferences::instance().setString(kHgtTileBaseUrlKey, services.server.baseUrl());
    services.server.route("GET", "/API/index.php", [this](const orvane::testing::RecordedRequest& request) {
      // Keeps the text after "fname=", whose length is the 6 that is added, so tests can tell
      // which cells were requested.
      asked.insert(request.query.substr(request.query.find("fname=") + 6));
      return orvane::testing::LocalHttpServer::Response{.status = 404};
    });
    folder = *hgtTileFolder();
  }
  ~ElevationGrids() override {
    clearHgtMemoryCaches();
    clearDemVersionMemory();
    // The setting is global; without this a test that picks another source would change what later
    // tests load.
    setCurrentTerrainDemSource(TerrainDemSource::srtm90);
  }
  // Replaces a tile of the same name. The stream is a temporary, so the file is written out and
  // closed before the next statement can load it.
  void writeTile(const std::string& name, const std::string& bytes) {
    std::ofstream(folder / (name + ".hgt"), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }

  ElevationTestServer services;
  fs::path folder;
  std::set<std::string> asked;
};

TEST_F(ElevationGrids, SrtmGridSamplesBilinearlyAcrossTiles) {
  writeTile("N46E007", planeTile(100));
  writeTile("N46E008", planeTile(500));
  // The corners are north, east, south and west. The box starts at 46.2, 7.5, yet 46.0, 7.0 can be
  // read below because whole tiles are loaded.
  const auto grid = runTask(loadElevationGrid(46.5, 8.5, 46.2, 7.5));
  // A sample node, and a point between nodes, worked out by hand.
  EXPECT_NEAR(*grid->elevationAt(46.0, 7.0), 100.0, 1e-6);
  EXPECT_NEAR(*grid->elevationAt(46.0 + 10.0 / 1200, 7.0 + 20.0 / 1200), 100 + 20 + 2 * 10, 1e-6);
  // Between nodes the plane is met exactly: 20.25 columns east and 10.5 rows north give 100 +
  // 20.25 + 21 = 141.25.
  EXPECT_NEAR(*grid->elevationAt(46.0 + 10.5 / 1200, 7.0 + 20.25 / 1200), 100 + 20.25 + 2 * 10.5, 1e-6);
  // This point lies in the second tile, at column 300 and row 600: 500 + 300 + 1200 = 2000.
  EXPECT_NEAR(*grid->elevationAt(46.5, 8.25), 500 + 300 + 2 * 600, 1e-6);
  EXPECT_FALSE(grid->elevationAt(47.5, 7.5));
  EXPECT_TRUE(dynamic_cast<const HgtTileStoreGrid*>(grid.get()));
}

TEST_F(ElevationGrids, KeysFollowTheTileContent) {
  writeTile("N46E007", planeTile(100));
  const auto first =
      std::dynamic_pointer_cast<const HgtTileStoreGrid>(runTask(loadElevationGrid(46.5, 7.5, 46.2, 7.2)));
  const auto second =
      std::dynamic_pointer_cast<const HgtTileStoreGrid>(runTask(loadElevationGrid(46.6, 7.6, 46.1, 7.1)));
  ASSERT_TRUE(first && second);
  const std::string key = runTask(first->versionKey());
  EXPECT_EQ(key.size(), 64u);
  // The two boxes differ but lie in the same tile, so their keys must be equal.
  EXPECT_EQ(runTask(second->versionKey()), key);
  // One sample differs: another key.
  clearHgtMemoryCaches();
  std::string changed = planeTile(100);
  // Byte 1 is the low byte of the north-western sample, so the height there goes from 2500 to
  // 2501. The tile cache was emptied above, so the rewritten file is read and not the remembered
  // tile.
  changed[1] = static_cast<char>(changed[1] + 1);
  writeTile("N46E007", changed);
  const auto third =
      std::dynamic_pointer_cast<const HgtTileStoreGrid>(runTask(loadElevationGrid(46.5, 7.5, 46.2, 7.2)));
  EXPECT_NE(runTask(third->versionKey()), key);
}

TEST_F(ElevationGrids, GroundHeightReadsTheFourCellsAroundACorner) {
  writeTile("N46E007", planeTile(100));
  // The point is the corner where four cells meet, and just one of them is on disk; its own sample
  // still gives the height.
  EXPECT_NEAR(*runTask(lookupGroundElevation(46.0, 7.0)), 100.0, 1e-6);
  // The three missing neighbours load side by side; the first refusal pauses
  // downloads, so a neighbour that reaches the network after it is not asked.
  const std::set<std::string> neighbours{"N45E006", "N45E007", "N46E006"};
  EXPECT_FALSE(asked.empty());
  EXPECT_TRUE(std::includes(neighbours.begin(), neighbours.end(), asked.begin(), asked.end()));
  EXPECT_FALSE(runTask(lookupGroundElevation(10.5, 10.5)));
}

TEST_F(ElevationGrids, TerrariumZoomFollowsTheSpanAndNoTileGivesAnEmptyGrid) {
  setCurrentTerrainDemSource(TerrainDemSource::terrarium);
  platform::Preferences::instance().setString(kTerrariumHostKey, services.server.baseUrl());
  // Collects the zooms of all requests so far. The server's list is not emptied between the
  // checks, so each expected set also holds the earlier zooms.
  const auto zoomsAsked = [&] {
    std::set<int> seen;
    const std::string prefix = "/elevation-tiles-prod/terrarium/";
    for (const auto& request : services.server.requests()) {
      // The number right after the prefix is the zoom; stoi stops at the first character that is
      // not a digit.
      if (request.path.rfind(prefix, 0) == 0) seen.insert(std::stoi(request.path.substr(prefix.size())));
    }
    return seen;
  };
  // The tile set answers nothing: every grid is one without heights.
  EXPECT_FALSE(runTask(loadElevationGrid(47, 8, 46, 7))->elevationAt(46.5, 7.5));
  EXPECT_EQ(zoomsAsked(), (std::set<int>{11}));
  runTask(loadElevationGrid(51, 12, 46, 7));
  EXPECT_EQ(zoomsAsked(), (std::set<int>{10, 11}));
  EXPECT_FALSE(runTask(lookupGroundElevation(46.5, 7.5)));
  EXPECT_EQ(zoomsAsked(), (std::set<int>{10, 11, 13}));
  EXPECT_TRUE(asked.empty()) << "no SRTM90 cell was asked";
}

TEST_F(ElevationGrids, BoundsAroundAPointAlwaysLoadSrtm) {
  writeTile("N46E007", planeTile(100));
  setCurrentTerrainDemSource(TerrainDemSource::terrarium);
  const DemTileBounds bounds = DemTileBounds::around({46.5, 7.5}, 10000);
  // 10000 m is about 0.09 degrees of latitude to either side of the point.
  EXPECT_NEAR(bounds.north - 46.5, 10000 / 111180.0, 0.001);
  EXPECT_NEAR(46.5 - bounds.south, 10000 / 111180.0, 0.001);
  EXPECT_GT(bounds.east - 7.5, bounds.north - 46.5) << "a degree of longitude is shorter";
  std::vector<std::pair<int, int>> progress;
  const auto grid = runTask(bounds.loadGrid([&](int done, int total) { progress.emplace_back(done, total); }));
  // Half a degree is 600 steps, so the plane gives 100 + 600 + 2 x 600 = 1900. Reading this value
  // shows that the SRTM tile was used although the setting is terrarium.
  EXPECT_NEAR(*grid->elevationAt(46.5, 7.5), 100 + 600 + 1200, 1e-6);
  EXPECT_EQ(progress.back(), (std::pair{1, 1}));
}

TEST_F(ElevationGrids, CopernicusSettingLoadsTheWindowsOfTheBox) {
  // The fixture does not clear the Copernicus caches, so this test does it itself, here and at its
  // end.
  clearCopernicusMemoryCaches();
  platform::Preferences::instance().setString(kCopernicusBaseUrlKey, services.server.baseUrl());
  const std::string name = copernicusTileName(46, 7);
  // 64 x 64 pixels in blocks of 16, with two overviews: a small stand-in of a cell's file.
  services.serveFile("/" + name + "/" + name + ".tif",
                     orvane::testing::writeGeoTiffFixture({{64, 64, 16, 16}, {32, 32, 16, 16}, {16, 16, 16, 16}}));
  setCurrentTerrainDemSource(TerrainDemSource::copernicus);
  std::vector<std::pair<int, int>> progress;
  const auto grid = runTask(
      loadElevationGrid(46.55, 7.55, 46.25, 7.2, [&](int done, int total) { progress.emplace_back(done, total); }));
  ASSERT_TRUE(dynamic_cast<const CopernicusDemGrid*>(grid.get()));
  // Pixel (column c, row r) lies at (47 - r / 64, 7 + c / 64).
  EXPECT_NEAR(*grid->elevationAt(47 - 20.0 / 64, 7 + 10.0 / 64), orvane::testing::fixtureHeight(0, 20, 10), 1e-3);
  // Half a pixel off in both directions. The heights grow by 100 for each row and 0.25 for each
  // column, so 20.5 rows and 10.5 columns give 2052.625.
  EXPECT_NEAR(*grid->elevationAt(47 - 20.5 / 64, 7 + 10.5 / 64), 2050 + 10.5 * 0.25, 1e-3);
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 1}}));
  const auto again = runTask(loadElevationGrid(46.55, 7.55, 46.25, 7.2));
  const auto* first = dynamic_cast<const CopernicusDemGrid*>(grid.get());
  const auto* second = dynamic_cast<const CopernicusDemGrid*>(again.get());
  EXPECT_EQ(runTask(first->versionKey()), runTask(second->versionKey()));
  EXPECT_TRUE(asked.empty()) << "no SRTM90 cell was asked";
  clearCopernicusMemoryCaches();
}

TEST_F(ElevationGrids, PointLookupsReadTheLocalTilesAndFallBackToSrtm) {
  writeTile("N46E007", planeTile(100));
  clearCopernicusMemoryCaches();
  platform::Preferences::instance().setString(kCopernicusBaseUrlKey, services.server.baseUrl());
  // Puts the real local loaders into the port for the length of this test, so the lookups read the
  // tile written above.
  orvane::testing::ScopedPortFill<common::TerrainLoaders> loaders(
      common::terrainLoadersPort, [](common::TerrainLoaders& l) { l = localDemLoaders(); });
  const common::GeoPoint point{46.0 + 10.5 / 1200, 7.0 + 20.25 / 1200};
  const double expected = 100 + 20.25 + 2 * 10.5;
  EXPECT_NEAR(*runTask(lookupElevation(point)), expected, 1e-6);
  // The Copernicus file is not served: the SRTM90 reading answers.
  setCurrentTerrainDemSource(TerrainDemSource::copernicus);
  EXPECT_NEAR(*runTask(lookupElevation(point)), expected, 1e-6);
  // The lookup of one named model does not fall back: it reports Copernicus as the source and
  // leaves the height empty.
  const ElevationReading copernicus = runTask(lookupLocalDemElevation(ElevationSource::copernicus, point));
  EXPECT_EQ(copernicus.source, ElevationSource::copernicus);
  EXPECT_FALSE(copernicus.height);
  EXPECT_FALSE(runTask(lookupElevation({20.5, 20.5})));
  clearCopernicusMemoryCaches();
}

TEST_F(ElevationGrids, HgtTileGridLooksTilesUpByCellKey) {
  // Two by two samples with a single step between them. The middle of the cell is the mean of all
  // four: (10 + 10 + 20 + 20) / 4 = 15.
  auto tile = std::make_shared<HgtTile>(HgtTile{46, 7, std::vector<std::int16_t>{10, 10, 20, 20}, 1});
  // The key is made from 46.2, 7.4 and still serves 46.5, 7.5, so it stands for the whole
  // one-degree cell.
  const HgtTileGrid grid({{hgtTileGridKey(46.2, 7.4), tile}});
  EXPECT_NEAR(*grid.elevationAt(46.5, 7.5), 15.0, 1e-9);
  EXPECT_FALSE(grid.elevationAt(45.5, 7.5));
}

TEST_F(ElevationGrids, MissingTilesAndSurroundings) {
  writeTile("N46E007", planeTile(100));
  services.setOffline(true);
  EXPECT_EQ(runTask(countMissingHgtTiles({.south = 46.2, .west = 7.2, .north = 46.8, .east = 7.8})), 0);
  // The box touches four cells, latitudes 45 and 46 by longitudes 6 and 7. One is on disk, which
  // leaves three.
  EXPECT_EQ(runTask(countMissingHgtTiles({.south = 45.5, .west = 6.5, .north = 46.8, .east = 7.8})), 3);
  // On the plane the lowest point within 15 km lies 15 km to the south-south-west.
  const SurroundingsHeight above = runTask(loadSurroundingsHeight({}, {46.5, 7.5}));
  EXPECT_TRUE(above.found);
  // 2,400 m a degree north and 1,200 m a degree east: about 400 m down over 15 km.
  EXPECT_GT(above.metres, 390);
  EXPECT_LE(above.metres, 400);
  // Without a tile the height is 0 and found is false, which tells it apart from a real difference
  // of 0 m.
  EXPECT_EQ(runTask(loadSurroundingsHeight({}, {20.5, 20.5})), (SurroundingsHeight{0.0, false}));
}

TEST(ElevationGridSpacing, EveryGridKindHasItsGroundSpacing) {
  // Level 1 has twice the spacing of level 0: 2 x 30.9 = 61.8 m. The lowered grid in the table
  // wraps this one and must report the same spacing.
  const std::shared_ptr<const DemGrid> copernicus1 = std::make_shared<CopernicusDemGrid>(CopernicusDemSource{{}, 1});
  const struct {
    std::shared_ptr<const DemGrid> grid;
    double spacing;
  } cases[] = {
      // 40075017 / 2^13 / 256 = 19.109 m
      {std::make_shared<TerrariumDemGrid>(TerrariumHeightGrid{.zoom = 13}), 19.109257221221924},
      {std::make_shared<EsriTerrainDemGrid>(EsriTerrainSource{.zoom = 13}), 19.109257221221924},
      {std::make_shared<EsriTerrainDemGrid>(EsriTerrainSource{.zoom = 16}), 2.3886571526527405},
      {std::make_shared<CopernicusDemGrid>(CopernicusDemSource{{}, 0}), 30.9},
      {copernicus1, 61.8},
      {std::make_shared<LoweredElevationGrid>(copernicus1, 46, 7, 3, 859.4), 61.8},
      {std::make_shared<HgtTileStoreGrid>(HgtTileStore{}), 92.8},
      {std::make_shared<EmptyDemGrid>(), 92.8},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_NEAR(elevationGridSpacing(*cases[i].grid), cases[i].spacing, 1e-9) << i;
  }
}

}  // namespace
}  // namespace orvane::geodata
