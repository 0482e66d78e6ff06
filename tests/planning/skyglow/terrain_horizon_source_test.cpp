/*
 * Follows elevation data from the service's gzip answer to the horizon profile of a place. The
 * tests go upwards through the layers: single tiles with their memory and file cache, then the set
 * of tiles around a place, then the 360 angles computed from them. The fixture records each tile
 * name asked for, so a test can tell a remembered result from a new request.
 */
#include "planning/skyglow/terrain_horizon_source.h"

#include <cmath>
#include <fstream>
#include <numbers>

#include "planning/skyglow/core/tile_file_name.h"
#include "skyglow_test_fixture.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

class TerrainHorizonSourceTest : public SkyglowServiceTest {
 protected:
  // The URL must match the loader's request character for character, because the file name is
  // derived from it.
  std::filesystem::path cachedTileFile(const std::string& name) {
    const std::string url = server.baseUrl() + "/API/index.php?api=getHTFD&fname=" + name;
    return cacheFolder() / tileFileName(QString::fromStdString(url).toStdU16String());
  }
};

TEST_F(TerrainHorizonSourceTest, TilesAreReadOnceAndRemembered) {
  elevation = [](const std::string& name) -> std::optional<std::string> {
    if (name == "N45E007") return elevationReply([](int r, int c) { return std::int16_t(r + c); });
    return std::nullopt;
  };
  const auto tile = testing::runTask(loadElevationTile("N45E007", false));
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->latitude, 45);
  EXPECT_EQ(tile->longitude, 7);
  // Samples are stored row by row, 1201 to a row, so this is row 2, column 3, and the served
  // height is 2 + 3 = 5.
  EXPECT_EQ(tile->samples[1201 * 2 + 3], 5);
  EXPECT_EQ(testing::runTask(loadElevationTile("N46E007", false)), nullptr);
  // Every later read finds the remembered tile too: a read from memory leaves it there.
  for (int read = 0; read < 3; ++read) EXPECT_EQ(testing::runTask(loadElevationTile("N45E007", false)), tile) << read;
  // A missing tile is remembered as well: the list below still holds its name once.
  EXPECT_EQ(testing::runTask(loadElevationTile("N46E007", false)), nullptr);
  EXPECT_EQ(elevationAsked, (std::vector<std::string>{"N45E007", "N46E007"}));
  // A forced load asks again, past the memory and the file cache.
  EXPECT_NE(testing::runTask(loadElevationTile("N45E007", true)), tile);
  EXPECT_EQ(elevationAsked.size(), 3u);
}

TEST_F(TerrainHorizonSourceTest, UnusableAnswersGiveNoTileAndSayWhy) {
  struct Case {
    const char* name;
    std::string body, logged;
  };
  const std::string good = elevationReply([](int, int) { return std::int16_t(7); });
  // Each body fails at a later stage: no gzip at all, a gzip stream that breaks off, and a sound
  // stream with too few bytes. A full tile has 1201 × 1201 samples of 2 bytes, which makes
  // 2884802.
  const Case cases[] = {
      {"html page", "<html>maintenance</html>", "not gzip data"},
      {"cut gzip", good.substr(0, good.size() / 3), "N45E007"},
      {"short tile", testing::gzipOf("too short"), "fewer than the 2884802"},
  };
  for (const Case& c : cases) {
    // Without this the missing tile of the previous case would be answered from memory and nothing
    // would be logged.
    forgetSkyglowMemories();
    elevation = [&](const std::string&) { return c.body; };
    testing::LogCapture log;
    EXPECT_EQ(testing::runTask(loadElevationTile("N45E007", false)), nullptr) << c.name;
    EXPECT_TRUE(log.contains(c.logged)) << c.name;
    // A file kept from this answer would otherwise be read in place of the next case's body.
    std::filesystem::remove_all(cacheFolder());
  }
}

TEST_F(TerrainHorizonSourceTest, ACachedFileThatIsNoGzipIsIgnoredButKept) {
  std::filesystem::create_directories(cacheFolder());
  std::ofstream(cachedTileFile("N45E007"), std::ios::binary) << "PK not gzip";
  elevation = [](const std::string&) { return elevationReply([](int, int) { return std::int16_t(1); }); };
  EXPECT_EQ(testing::runTask(loadElevationTile("N45E007", false)), nullptr);
  // The unusable file ends an unforced load; the service is not asked in its place.
  EXPECT_TRUE(elevationAsked.empty());
  EXPECT_TRUE(std::filesystem::exists(cachedTileFile("N45E007")));
  // A forced refresh replaces it with the service's answer.
  EXPECT_NE(testing::runTask(loadElevationTile("N45E007", true)), nullptr);
  // The planted text has only 11 bytes, so a larger file must be the service's answer.
  EXPECT_GT(std::filesystem::file_size(cachedTileFile("N45E007")), 100u);
}

TEST_F(TerrainHorizonSourceTest, TheSetOfAPlaceCoversItsAreaAndIsRememberedByKey) {
  elevation = [](const std::string& name) -> std::optional<std::string> {
    if (name == "N45E007") return elevationReply([](int, int) { return std::int16_t(0); });
    return std::nullopt;
  };
  const auto set = testing::runTask(loadElevationTileSet(45.5, 7.5, false));
  ASSERT_TRUE(set);
  // Three columns but one row: the area reaches past the tile's edges to the east and west, half a
  // degree away, but not to the north and south. Absent tiles keep their name in the set with an
  // empty value.
  EXPECT_EQ(set->size(), 3u);
  EXPECT_TRUE(set->at("N45E007"));
  EXPECT_FALSE(set->at("N45E006"));
  EXPECT_FALSE(set->at("N45E008"));
  EXPECT_EQ(elevationAsked, (std::vector<std::string>{"N45E006", "N45E007", "N45E008"}));
  // The same 0.02-degree cell: no I/O.
  EXPECT_TRUE(testing::runTask(loadElevationTileSet(45.505, 7.495, false)));
  // In steps of 0.02 both places round to 2275 and 375: 45.505 gives 2275.25 and 7.495 gives
  // 374.75.
  EXPECT_EQ(elevationAsked.size(), 3u);
  // No tile at all: none, remembered too.
  EXPECT_FALSE(testing::runTask(loadElevationTileSet(-33.9, -151.0, false)));
  const std::size_t asked = elevationAsked.size();
  EXPECT_FALSE(testing::runTask(loadElevationTileSet(-33.9, -151.0, false)));
  EXPECT_EQ(elevationAsked.size(), asked);
  // The antimeridian: the tiles stop at column 179.
  elevationAsked.clear();
  testing::runTask(loadElevationTileSet(0.2, 179.9, false));
  // S01 covers latitudes -1 to 0, which the area around 0.2 still touches.
  EXPECT_EQ(elevationAsked, (std::vector<std::string>{"S01E179", "N00E179"}));
}

TEST_F(TerrainHorizonSourceTest, ARidgeServedByTheElevationServiceShapesTheHorizon) {
  // A 1000 m ridge 0.09 degrees (about 10 km) north of the place, along the
  // whole tile; stored row r lies at latitude 46 - r / 1200.
  elevation = [](const std::string& name) -> std::optional<std::string> {
    if (name != "N45E007") return std::nullopt;
    // Rows 480 to 492 lie at latitudes 45.6 down to 45.59, so the near edge is 0.09 degrees from
    // the place.
    return elevationReply([](int r, int) { return std::int16_t(r >= 480 && r <= 492 ? 1000 : 0); });
  };
  const std::vector<double> profile = testing::runTask(computeHorizonProfile(false, 45.5, 7.5));
  ASSERT_EQ(profile.size(), 360u);
  // 0.09 degrees are about 10008 m, and atan(1000 / 10008) is about 5.71 degrees. Index 0 looks
  // north at the ridge, 180 away from it and 90 along it.
  EXPECT_NEAR(profile[0], std::atan(1000 / (0.09 * std::numbers::pi / 180 * 6371e3)) * 180 / std::numbers::pi, 0.25);
  EXPECT_EQ(profile[180], 0);
  EXPECT_EQ(profile[90], 0);
  // No terrain at all: a flat horizon.
  EXPECT_EQ(testing::runTask(computeHorizonProfile(false, -33.9, -151.0)), std::vector<double>(360, 0.0));
}

}  // namespace
}  // namespace orvane::planning
