/*
 * Runs the elevation tile loader against a local HTTP server and checks which blocks of a tile
 * file are fetched, decoded and kept. A box decides the one-degree tiles and the level; a tile's
 * header then tells where its blocks lie in the file. A block is looked for in memory, then on
 * disk, and is fetched from the server last. The request counts show which of these answered, so
 * the tests clear the memory or delete files to force the next step.
 */
#include "geodata/elevation/copernicus_elevation_tiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "geodata/elevation/elevation_services.h"
#include "elevation_test_server.h"
#include "platform/core/preferences.h"
#include "support/elevation_fixtures.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::geodata {
namespace {

using testing::fixtureHeight;
using testing::runTask;

// A tile is named by its south-west corner, so this one covers latitudes 46 to 47 and longitudes 7
// to 8.
const std::string kN46E007 = copernicusTileName(46, 7);

std::string tilePath(const std::string& name) { return "/" + name + "/" + name + ".tif"; }

// Tile files of 64 x 64 pixels in blocks of 16 (16 blocks), with two
// overviews: small stand-ins of the 3600-pixel files.
std::string smallTile() {
  return testing::writeGeoTiffFixture({{64, 64, 16, 16}, {32, 32, 16, 16}, {16, 16, 16, 16}});
}

class CopernicusElevationTilesTest : public ::testing::Test {
 protected:
  // The memory caches outlive a fixture, so they are emptied here and again at the end. The base
  // URL is stored with a closing slash, and the requests must still arrive under the paths that
  // tilePath gives.
  CopernicusElevationTilesTest() {
    clearCopernicusMemoryCaches();
    platform::Preferences::instance().setString(kCopernicusBaseUrlKey, services.server.baseUrl() + "/");
  }
  ~CopernicusElevationTilesTest() override { clearCopernicusMemoryCaches(); }

  void serveTile(const std::string& name) { services.serveFile(tilePath(name), smallTile()); }
  std::size_t requestsFor(const std::string& name) const { return services.server.requestCount(tilePath(name)); }

  // Asking for a header costs one request the first time, which the request counts in the tests
  // include. A header that cannot be had gives an empty list.
  std::vector<CogLevel> levelsOf(const std::string& name) {
    const auto header = runTask(fetchCopernicusHeader(name));
    return header ? header->levels : std::vector<CogLevel>{};
  }

  ElevationTestServer services;
};

TEST_F(CopernicusElevationTilesTest, ABoxInsideOneCellLoadsTheBlocksOfOneTile) {
  serveTile(kN46E007);
  std::vector<std::pair<int, int>> progress;
  // The box is given as north, east, south, west.
  const CopernicusDemSource source = runTask(fetchElevationTilesForBox(
      46.55, 7.55, 46.25, 7.2, [&](int done, int total) { progress.emplace_back(done, total); }));
  EXPECT_EQ(source.level, 0);
  ASSERT_EQ(source.tiles.size(), 1u);
  const std::optional<CopernicusTileWindow>& window = source.tiles.at(kN46E007);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->west, 7);
  EXPECT_EQ(window->north, 47);
  EXPECT_EQ(window->level.width, 64);
  // Rows count from the north edge at 47 and the window grows to whole blocks. The box starts 0.45
  // of the way down, inside rows 16 to 31, and ends 0.75 down, where rows 32 to 47 end.
  EXPECT_EQ(window->firstRow, 16);
  EXPECT_EQ(window->lastRow, 47);
  EXPECT_EQ(window->firstColumn, 0);
  // Longitudes 7.2 to 7.55 fall on about columns 12 to 35, which touch three block columns. With
  // two block rows that makes the 6 blocks below.
  EXPECT_EQ(window->lastColumn, 47);
  ASSERT_EQ(window->tiles.size(), 6u);
  // Block 9 covers rows 32..47 and columns 16..31.
  const std::vector<float>& block9 = *window->tiles.at(9);
  EXPECT_EQ(block9[0], fixtureHeight(0, 32, 16));
  EXPECT_EQ(block9[16 * 16 - 1], fixtureHeight(0, 47, 31));
  // Progress counts tiles and not blocks: six blocks were loaded, but one step is reported.
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 1}}));
  // One request for the header, one per block.
  EXPECT_EQ(requestsFor(kN46E007), 7u);
}

TEST_F(CopernicusElevationTilesTest, BlocksGoToDiskAsLittleEndianFloatsAndComeBackFromThere) {
  serveTile(kN46E007);
  runTask(fetchElevationTilesForBox(46.55, 7.1, 46.5, 7.05));
  const auto folder = copernicusCacheDir();
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->filename(), "copernicus30");
  EXPECT_EQ(folder->parent_path().filename(), "elevation");
  // The name holds the level, 0, and the block, 4. That block is the first of the second block
  // row, so its first height belongs to pixel row 16, column 0.
  const std::filesystem::path file = *folder / (kN46E007 + "_L0_4.f32");
  ASSERT_TRUE(std::filesystem::exists(file));
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 16u * 16 * 4);
  float first = 0;
  const unsigned char le[4] = {static_cast<unsigned char>(bytes[0]), static_cast<unsigned char>(bytes[1]),
                               static_cast<unsigned char>(bytes[2]), static_cast<unsigned char>(bytes[3])};
  // Puts the number together byte by byte, so the check holds whatever the byte order of the host.
  // The top byte is widened first because shifting it as an int could run into the sign bit.
  const std::uint32_t bits = le[0] | (le[1] << 8) | (le[2] << 16) | (std::uint32_t(le[3]) << 24);
  std::memcpy(&first, &bits, 4);
  EXPECT_EQ(first, fixtureHeight(0, 16, 0));

  // After a restart (memory gone), the block comes from disk: only the
  // header is asked for again.
  clearCopernicusMemoryCaches();
  const std::size_t before = requestsFor(kN46E007);
  const auto source = runTask(fetchElevationTilesForBox(46.55, 7.1, 46.5, 7.05));
  ASSERT_TRUE(source.tiles.at(kN46E007));
  EXPECT_EQ(source.tiles.at(kN46E007)->tiles.at(4)->at(0), fixtureHeight(0, 16, 0));
  EXPECT_EQ(requestsFor(kN46E007), before + 1);
}

TEST_F(CopernicusElevationTilesTest, ABoxAcrossTheZeroMeridianLoadsTheTilesOnBothSides) {
  const std::string west = copernicusTileName(51, -1);
  const std::string east = copernicusTileName(51, 0);
  serveTile(west);  // the eastern tile is missing from the service
  std::vector<std::pair<int, int>> progress;
  const CopernicusDemSource source = runTask(fetchElevationTilesForBox(
      51.6, 0.1, 51.4, -0.2, [&](int done, int total) { progress.emplace_back(done, total); }));
  ASSERT_EQ(source.tiles.size(), 2u);
  EXPECT_TRUE(source.tiles.at(west));
  // A tile the service lacks keeps its key with an empty window, which sets it apart from a tile
  // that was not asked for.
  EXPECT_TRUE(source.tiles.contains(east));
  EXPECT_FALSE(source.tiles.at(east)) << "a tile the service lacks is none";
  // The missing tile counts as done too, so progress still reaches its total of 2.
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
}

TEST_F(CopernicusElevationTilesTest, LevelFollowsTheSpanAndIsClampedToTheFile) {
  serveTile(kN46E007);
  // Half a degree of latitude is enough for level 1, while the box of the first test, 0.3 by 0.35
  // degrees, stays at level 0.
  EXPECT_EQ(runTask(fetchElevationTilesForBox(46.8, 7.5, 46.3, 7.4)).level, 1);
  // 3 degrees count as 2: level 3, beyond the file's three levels, so its
  // last level is read, and its tiles are kept under that level.
  const CopernicusDemSource wide = runTask(fetchElevationTilesForBox(46.9, 7.9, 46.1, 4.9));
  // The source keeps the level that was asked for, 3, although the tile below was read at level 2.
  EXPECT_EQ(wide.level, 3);
  ASSERT_TRUE(wide.tiles.at(kN46E007));
  EXPECT_EQ(wide.tiles.at(kN46E007)->level.width, 16);
  // The last level is a single block 16 pixels wide, so index 17 is row 1, column 1.
  EXPECT_EQ(wide.tiles.at(kN46E007)->tiles.at(0)->at(17), fixtureHeight(2, 1, 1));
  EXPECT_TRUE(std::filesystem::exists(*copernicusCacheDir() / (kN46E007 + "_L2_0.f32")));
}

TEST_F(CopernicusElevationTilesTest, TheSameBlockIsFetchedOnce) {
  serveTile(kN46E007);
  const std::vector<CogLevel> levels = levelsOf(kN46E007);
  ASSERT_EQ(levels.size(), 3u);
  const CopernicusTileSamples first = runTask(loadCopernicusTile(kN46E007, 0, 5, levels[0]));
  ASSERT_TRUE(first);
  // With the file gone and the request count checked at the end, memory is the one place left that
  // can answer.
  std::filesystem::remove(*copernicusCacheDir() / (kN46E007 + "_L0_5.f32"));
  const CopernicusTileSamples second = runTask(loadCopernicusTile(kN46E007, 0, 5, levels[0]));
  EXPECT_EQ(second, first) << "the memory cache answers without disk or network";
  EXPECT_EQ(runTask(loadCopernicusTile(kN46E007, 0, 5, levels[0])), first) << "and keeps the block while answering";
  EXPECT_EQ(levelsOf(kN46E007).size(), 3u) << "the level list stays known too";
  // One request for the header and one for block 5.
  EXPECT_EQ(requestsFor(kN46E007), 2u);
}

TEST_F(CopernicusElevationTilesTest, AFifteenthBlockEvictsTheFirstThree) {
  serveTile(kN46E007);
  const CogLevel level = levelsOf(kN46E007).at(0);
  // Fifteen blocks go in, numbered 0 to 14, and the twelve from 3 to 14 must stay.
  for (int index = 0; index < 15; ++index) ASSERT_TRUE(runTask(loadCopernicusTile(kN46E007, 0, index, level)));
  // Without the disk copies, a block that has left memory has to be requested again, so the
  // request count shows what was evicted.
  std::filesystem::remove_all(*copernicusCacheDir());
  const std::size_t before = requestsFor(kN46E007);
  // The kept blocks are read before block 0, because loading that one again adds to the memory
  // cache and could push out one of them.
  for (int index = 3; index < 15; ++index) runTask(loadCopernicusTile(kN46E007, 0, index, level));
  EXPECT_EQ(requestsFor(kN46E007), before) << "blocks 3..14 are still in memory";
  runTask(loadCopernicusTile(kN46E007, 0, 0, level));
  EXPECT_EQ(requestsFor(kN46E007), before + 1) << "block 0 was evicted";
}

TEST_F(CopernicusElevationTilesTest, OfflineMissesAreNotRememberedOnlineOnesAre) {
  serveTile(kN46E007);
  const CogLevel level = levelsOf(kN46E007).at(0);
  services.setOffline(true);
  // Being offline says nothing about what the service has. If this miss were remembered, the block
  // would stay missing after the network came back.
  EXPECT_FALSE(runTask(loadCopernicusTile(kN46E007, 0, 1, level)));
  EXPECT_EQ(requestsFor(kN46E007), 1u) << "nothing is asked offline";
  services.setOffline(false);
  EXPECT_TRUE(runTask(loadCopernicusTile(kN46E007, 0, 1, level))) << "fetched once the network is back";

  // A block the service fails online is remembered as missing.
  services.server.route("GET", tilePath(kN46E007), testing::LocalHttpServer::Response{.status = 500});
  EXPECT_FALSE(runTask(loadCopernicusTile(kN46E007, 0, 2, level)));
  EXPECT_FALSE(runTask(loadCopernicusTile(kN46E007, 0, 2, level)));
  // One request for the header, one for block 1 and one failed try for block 2. The second call
  // for block 2 is answered from the remembered failure.
  EXPECT_EQ(requestsFor(kN46E007), 3u);
}

TEST_F(CopernicusElevationTilesTest, OfflineWithoutAHeaderTheTileIsNone) {
  serveTile(kN46E007);
  services.setOffline(true);
  const CopernicusDemSource source = runTask(fetchElevationTilesForBox(46.55, 7.1, 46.5, 7.05));
  // at() throws if the tile has no entry, so this also checks that the entry exists and is empty.
  EXPECT_FALSE(source.tiles.at(kN46E007));
  services.setOffline(false);
  EXPECT_TRUE(runTask(fetchElevationTilesForBox(46.55, 7.1, 46.5, 7.05)).tiles.at(kN46E007))
      << "the header is not remembered as missing offline";
}

TEST_F(CopernicusElevationTilesTest, BadFilesAndBlocksLeaveTheTileOutNamingTheSource) {
  testing::LogCapture log;
  services.serveFile(tilePath(kN46E007), "<html>Access denied</html>");
  EXPECT_FALSE(runTask(fetchElevationTilesForBox(46.55, 7.1, 46.5, 7.05)).tiles.at(kN46E007));
  // The page served in place of the tile is 26 bytes long, 6 + 13 + 7, and the message names its
  // full address.
  EXPECT_TRUE(log.contains(services.server.url(tilePath(kN46E007)) + ": the first 26 bytes hold no little-endian tiled TIFF image")) << log.lines().size();

  // A header whose blocks hold garbage.
  const std::string other = copernicusTileName(46, 8);
  std::string file = smallTile();
  // The good file is served first so that its header can be read. Then the bytes of block 0 are
  // overwritten at the offset the header gives, which leaves the header valid and makes the
  // inflating fail.
  const CogLevel level = [&] {
    services.serveFile(tilePath(other), file);
    return levelsOf(other).at(0);
  }();
  for (std::uint64_t i = 0; i < level.tileByteCounts[0]; ++i) file[level.tileOffsets[0] + i] = 'x';
  services.serveFile(tilePath(other), file);
  EXPECT_FALSE(runTask(loadCopernicusTile(other, 0, 0, level)));
  EXPECT_TRUE(log.contains(other + ".tif tile 0 does not inflate to 16 x 16 heights"));
}

TEST_F(CopernicusElevationTilesTest, ACachedBlockOfTheWrongSizeIsFetchedAgain) {
  serveTile(kN46E007);
  const CogLevel level = levelsOf(kN46E007).at(0);
  // Puts 2 floats where a block needs 16 * 16 = 256. Reading the cache returns them as they are,
  // so it is the loader that has to notice the wrong size.
  writeCachedCopernicusTile(copernicusTileKey(kN46E007, 0, 7), {1.0f, 2.0f});
  EXPECT_EQ(readCachedCopernicusTile(copernicusTileKey(kN46E007, 0, 7))->size(), 2u);
  const CopernicusTileSamples block = runTask(loadCopernicusTile(kN46E007, 0, 7, level));
  ASSERT_TRUE(block);
  EXPECT_EQ(block->size(), 256u);
  // The fetched block has also replaced the short one on disk.
  EXPECT_EQ(readCachedCopernicusTile(copernicusTileKey(kN46E007, 0, 7))->size(), 256u);
  EXPECT_FALSE(readCachedCopernicusTile("absent_key"));
}

TEST_F(CopernicusElevationTilesTest, ABoxWithoutNumbersLoadsNothing) {
  // A north edge that is not a number matches no tile, so the source stays empty and not even a
  // header is asked for.
  const CopernicusDemSource source = runTask(fetchElevationTilesForBox(std::nan(""), 7.1, 46.5, 7.05));
  EXPECT_TRUE(source.tiles.empty());
  EXPECT_TRUE(services.server.requests().empty());
}

}  // namespace
}  // namespace orvane::geodata
