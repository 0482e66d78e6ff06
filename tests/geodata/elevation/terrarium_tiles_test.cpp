#include "geodata/elevation/terrarium_tiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <filesystem>
#include <fstream>

#include "elevation_test_server.h"
#include "geodata/elevation/elevation_services.h"
#include "platform/core/app_directories.h"
#include "platform/core/preferences.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::geodata {
namespace {

using testing::runTask;
namespace fs = std::filesystem;

// A Terrarium PNG of `side` x `side` pixels whose pixel (c, r) encodes
// metres(c, r) (whole and 1/256 parts in green and blue).
std::string terrariumPng(const std::function<double(int, int)>& metres, int side = 256) {
  QImage image(side, side, QImage::Format_RGBA8888);
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) {
      const double value = metres(c, r) + 32768.0;
      const int whole = static_cast<int>(std::floor(value));
      const int fraction = static_cast<int>(std::lround((value - whole) * 256)) & 0xff;
      image.setPixel(c, r, qRgba(whole >> 8, whole & 0xff, fraction, 255));
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

std::string tilePath(int z, int x, int y) {
  return "/elevation-tiles-prod/terrarium/" + std::to_string(z) + "/" + std::to_string(x) + "/" + std::to_string(y) + ".png";
}

class TerrariumTilesTest : public ::testing::Test {
 protected:
  TerrariumTilesTest() { platform::Preferences::instance().setString(kTerrariumHostKey, services.server.baseUrl()); }

  ElevationTestServer services;
};

TEST_F(TerrariumTilesTest, AGridOfTwoTilesAcross) {
  // Zoom 1, a box across the 0 meridian north of the equator: tiles (0, 0) and (1, 0).
  services.server.route("GET", tilePath(1, 0, 0), {.body = terrariumPng([](int c, int r) { return c + 1000.0 * r / 256; })});
  services.server.route("GET", tilePath(1, 1, 0), {.body = terrariumPng([](int, int) { return -12.0; })});
  std::vector<std::pair<int, int>> progress;
  const auto grid = runTask(loadTerrariumGrid(1, 10.0, 10.0, 5.0, -10.0, [&](int done, int total) { progress.emplace_back(done, total); }));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->tilesAcross, 2);
  EXPECT_EQ(grid->tilesDown, 1);
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
  EXPECT_EQ(grid->heights[std::size_t(128) * 512 + 7], 7 + 500);
  EXPECT_EQ(grid->heights[std::size_t(128) * 512 + 300], -12);
  EXPECT_TRUE(fs::exists(platform::supportDirectory() / "user_data" / "elevation" / "terrarium" / "1" / "1" / "0.png"));

  // Read again from the cache, offline.
  services.setOffline(true);
  EXPECT_TRUE(runTask(loadTerrariumGrid(1, 10.0, 10.0, 5.0, -10.0)));
  EXPECT_EQ(services.server.requests().size(), 2u);
}

TEST_F(TerrariumTilesTest, MissingAndBrokenTilesLeaveZerosAndNoTileGivesNothing) {
  testing::LogCapture log;
  services.server.route("GET", tilePath(1, 0, 0), {.body = "<html>not a png</html>"});
  services.server.route("GET", tilePath(1, 1, 0), {.body = terrariumPng([](int, int) { return 5.0; }, 128)});
  // A 128-pixel image fills only its part: the tile counts as not decoded.
  EXPECT_FALSE(runTask(loadTerrariumGrid(1, 10.0, 10.0, 5.0, -10.0)));
  EXPECT_TRUE(log.contains(tilePath(1, 0, 0) + ": not a PNG image"));
  // Cached files are trusted as they are: the replaced tile is read only once the cache is gone.
  fs::remove_all(platform::supportDirectory() / "user_data" / "elevation" / "terrarium");
  services.server.route("GET", tilePath(1, 1, 0), {.body = terrariumPng([](int, int) { return 5.0; })});
  const auto grid = runTask(loadTerrariumGrid(1, 10.0, 10.0, 5.0, -10.0));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->heights[std::size_t(10) * 512 + 10], 0) << "the broken tile stays at 0";
}

TEST_F(TerrariumTilesTest, RowsAboveTheWorldAreSkippedButCounted) {
  services.server.route("GET", tilePath(0, 0, 0), {.body = terrariumPng([](int, int) { return 1.0; })});
  // North of 85.05 degrees the tile row is -1 at zoom 0.
  std::vector<std::pair<int, int>> progress;
  const auto grid = runTask(loadTerrariumGrid(0, 89.0, 10.0, 0.0, 0.0, [&](int done, int total) { progress.emplace_back(done, total); }));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->firstTileY, -1);
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
  EXPECT_EQ(services.server.requests().size(), 1u);
}

TEST_F(TerrariumTilesTest, AnEmptyCachedFileIsFetchedAgain) {
  services.server.route("GET", tilePath(0, 0, 0), {.body = terrariumPng([](int, int) { return 1.0; })});
  const fs::path folder = platform::supportDirectory() / "user_data" / "elevation" / "terrarium" / "0" / "0";
  fs::create_directories(folder);
  std::ofstream(folder / "0.png").close();
  EXPECT_TRUE(runTask(readTerrariumTile(0, 0, 0)));
  EXPECT_EQ(services.server.requests().size(), 1u);
  EXPECT_GT(fs::file_size(folder / "0.png"), 0u);
  services.setOffline(true);
  EXPECT_FALSE(runTask(readTerrariumTile(1, 0, 1))) << "offline and not cached";
}

}  // namespace
}  // namespace orvane::geodata
