#include "geodata/elevation/esri_terrain_grid_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "elevation_test_server.h"
#include "geodata/elevation/elevation_services.h"
#include "platform/core/app_directories.h"
#include "platform/core/preferences.h"
#include "support/elevation_fixtures.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::geodata {
namespace {

using testing::LocalHttpServer;
using testing::runTask;

// Heights of a tile that tell the tile and the sample apart.
std::vector<float> tileHeights(int x, int y) {
  std::vector<float> heights(257 * 257);
  for (int r = 0; r < 257; ++r) {
    for (int c = 0; c < 257; ++c) heights[r * 257 + c] = static_cast<float>(x * 1000 + y * 100) + r * 0.25f + c * 0.5f;
  }
  return heights;
}

int queryValue(const std::string& query, const std::string& name) {
  const std::size_t at = query.find(name + "=");
  return std::stoi(query.substr(at + name.size() + 1));
}

class EsriTerrainGridLoaderTest : public ::testing::Test {
 protected:
  EsriTerrainGridLoaderTest() {
    platform::Preferences::instance().setString(kEsriTerrainTileUrlKey,
                                                services.server.url("/tile?z={z}&y={y}&x={x}"));
    services.server.route("GET", "/tile", [this](const testing::RecordedRequest& request) {
      const int z = queryValue(request.query, "z");
      const int y = queryValue(request.query, "y");
      const int x = queryValue(request.query, "x");
      asked.push_back({z, y, x});
      if (failing.contains({x, y})) return LocalHttpServer::Response{.status = 500};
      if (masked.contains({x, y})) {
        std::vector<unsigned char> mask(257 * 257, 1);
        mask[257 * 3 + 4] = 0;
        return LocalHttpServer::Response{.body = testing::encodeLercFixture(257, 257, tileHeights(x, y), mask)};
      }
      return LocalHttpServer::Response{.body = testing::encodeLercFixture(257, 257, tileHeights(x, y))};
    });
  }

  ElevationTestServer services;
  std::vector<std::array<int, 3>> asked;  // z, y, x
  std::set<std::pair<int, int>> failing;  // x, y
  std::set<std::pair<int, int>> masked;
};

TEST_F(EsriTerrainGridLoaderTest, ABoxInsideOneTileAtZoom16GivesOneFullTile) {
  std::vector<std::pair<int, int>> progress;
  const auto grid = runTask(loadEsriTerrainGrid(16, 46.0201, 7.7491, 46.0200, 7.7490,
                                                [&](int done, int total) { progress.emplace_back(done, total); }));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->zoom, 16);
  EXPECT_EQ(grid->tilesAcross, 1);
  EXPECT_EQ(grid->tilesDown, 1);
  EXPECT_EQ(grid->heights.size(), 257u * 257);
  EXPECT_EQ(grid->heights, tileHeights(34178, 23309));
  EXPECT_EQ(grid->mask, std::vector<std::uint8_t>(257 * 257, 1));
  EXPECT_EQ(asked, (std::vector<std::array<int, 3>>{{16, 23309, 34178}}));
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(EsriTerrainGridLoaderTest, AZoomAbove16IsTreatedAs16) {
  ASSERT_TRUE(runTask(loadEsriTerrainGrid(20, 46.0201, 7.7491, 46.0200, 7.7490)));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0][0], 16);
}

TEST_F(EsriTerrainGridLoaderTest, FailedAndMaskedSamplesStayOutOfTheMask) {
  // Zoom 1, a box over the equator and the 0 meridian: tiles (0,0) (1,0) (0,1) (1,1).
  failing = {{1, 0}};
  masked = {{0, 1}};
  testing::LogCapture log;
  std::vector<std::pair<int, int>> progress;
  const auto grid = runTask(loadEsriTerrainGrid(1, 10.0, 10.0, -10.0, -10.0,
                                                [&](int done, int total) { progress.emplace_back(done, total); }));
  ASSERT_TRUE(grid);
  EXPECT_EQ(asked.size(), 4u);
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
  EXPECT_TRUE(log.contains("answered 500"));
  const int stride = grid->columns();
  const auto at = [&](int row, int column) { return std::size_t(row) * stride + column; };
  EXPECT_EQ(grid->mask[at(100, 400)], 0) << "inside the failed tile";
  EXPECT_EQ(grid->heights[at(100, 400)], 0.0f);
  EXPECT_EQ(grid->mask[at(100, 256)], 1) << "the failed tile's west edge came from its neighbour";
  EXPECT_EQ(grid->heights[at(100, 100)], tileHeights(0, 0)[100 * 257 + 100]);
  EXPECT_EQ(grid->mask[at(256 + 3, 4)], 0) << "masked in its tile";
  EXPECT_EQ(grid->mask[at(256 + 3, 5)], 1);
  EXPECT_EQ(grid->heights[at(300, 300)], tileHeights(1, 1)[44 * 257 + 44]);
}

TEST_F(EsriTerrainGridLoaderTest, EveryTileFailingGivesNoGrid) {
  failing = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  testing::LogCapture log;
  EXPECT_FALSE(runTask(loadEsriTerrainGrid(1, 10.0, 10.0, -10.0, -10.0)));
  EXPECT_EQ(asked.size(), 4u);
  EXPECT_TRUE(log.contains("[elevation] Esri terrain tile 1/1/0: answered 500")) << "each failure names its tile";
  EXPECT_FALSE(runTask(fetchEsriTerrainTile(1, 0, 1)));
  EXPECT_TRUE(runTask(fetchEsriTerrainTile(3, 3, 2)));
}

TEST_F(EsriTerrainGridLoaderTest, TilesAreKeptOnDiskAndReadFromThereOffline) {
  ASSERT_TRUE(runTask(loadEsriTerrainGrid(16, 46.0201, 7.7491, 46.0200, 7.7490)));
  const std::filesystem::path file =
      platform::supportDirectory() / "user_data" / "elevation" / "esri3d" / "16" / "34178" / "23309.lerc";
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  services.setOffline(true);
  const auto again = runTask(loadEsriTerrainGrid(16, 46.0201, 7.7491, 46.0200, 7.7490));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->heights, tileHeights(34178, 23309));
  EXPECT_EQ(asked.size(), 1u);
  // A cached empty file is fetched again.
  std::ofstream(file, std::ios::trunc).close();
  services.setOffline(false);
  ASSERT_TRUE(runTask(loadEsriTerrainGrid(16, 46.0201, 7.7491, 46.0200, 7.7490)));
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  services.setOffline(true);
  EXPECT_FALSE(runTask(loadEsriTerrainGrid(16, 47.0201, 7.7491, 47.0200, 7.7490))) << "offline, uncached: nothing";
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(EsriTerrainGridLoaderTest, TwoGridsNeedingOneTileAtOnceShareItsRequest) {
  services.server.route("GET", "/tile", [&](const testing::RecordedRequest& request) {
    asked.push_back({queryValue(request.query, "z"), queryValue(request.query, "y"), queryValue(request.query, "x")});
    return LocalHttpServer::Response{.body = testing::encodeLercFixture(257, 257, tileHeights(0, 0)),
                                     .delay = std::chrono::milliseconds(50)};
  });
  QCoro::Task<std::optional<EsriTerrainSource>> first = loadEsriTerrainGrid(16, 46.0201, 7.7491, 46.0200, 7.7490);
  QCoro::Task<std::optional<EsriTerrainSource>> second = loadEsriTerrainGrid(16, 46.0202, 7.7492, 46.0201, 7.7491);
  const auto a = runTask(std::move(first));
  const auto b = runTask(std::move(second));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->heights, b->heights);
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(EsriTerrainGridLoaderTest, BadRepliesAreLoggedWithTheirAddress) {
  testing::LogCapture log;
  services.server.route("GET", "/tile", LocalHttpServer::Response{.body = "<html>quota exceeded</html>"});
  EXPECT_FALSE(runTask(loadEsriTerrainGrid(3, 10.0, 10.0, 9.0, 9.0)));
  EXPECT_TRUE(log.contains("/tile?z=3&y=3&x=4: LERC1: bad identifier \"<html>quot\"")) << log.lines().size();
}

TEST_F(EsriTerrainGridLoaderTest, RowsOffTheMapAreSkippedButCounted) {
  std::vector<std::pair<int, int>> progress;
  const auto grid = runTask(loadEsriTerrainGrid(0, 10.0, 10.0, -90.0, -10.0,
                                                [&](int done, int total) { progress.emplace_back(done, total); }));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->tilesDown, 2);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
  EXPECT_EQ(grid->mask[std::size_t(300) * grid->columns() + 5], 0);
}

TEST_F(EsriTerrainGridLoaderTest, ABoxAcrossTheAntimeridianWrapsToTheFirstColumn) {
  const auto grid = runTask(loadEsriTerrainGrid(2, 10.0, 200.0, 5.0, 170.0));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->tilesAcross, 2);
  std::set<int> columns;
  for (const auto& request : asked) columns.insert(request[2]);
  EXPECT_EQ(columns, (std::set<int>{3, 0}));
}

TEST_F(EsriTerrainGridLoaderTest, AtMostFourTilesAreAskedAtOnce) {
  int inFlight = 0;
  int most = 0;
  services.server.route("GET", "/tile", [&](const testing::RecordedRequest&) {
    most = std::max(most, ++inFlight);
    return LocalHttpServer::Response{.body = testing::encodeLercFixture(257, 257, tileHeights(0, 0)),
                                     .delay = std::chrono::milliseconds(30)};
  });
  // A tile counts as in flight from its request until its progress call.
  std::vector<std::pair<int, int>> progress;
  const auto grid = runTask(loadEsriTerrainGrid(4, 60.0, 60.0, 0.0, 0.0, [&](int done, int) {
    progress.emplace_back(done, 0);
    --inFlight;
  }));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->tilesAcross * grid->tilesDown, 15);
  EXPECT_EQ(most, 4);
  EXPECT_EQ(progress.size(), 15u);
}

}  // namespace
}  // namespace orvane::geodata
