/*
 * Checks how a skyglow dome is built from night-light and elevation tiles for a place, and how the
 * result is published. getSkyglowAt looks in memory first, then builds from the 3 x 3 tiles around
 * the place, taking them from the disk cache or the local server; a forced call builds again.
 * refreshSkyglowAt runs the same build but writes to the shared SkyglowLayerState, where a pending
 * key decides whose result counts. The tests tell these paths apart by counting the requests that
 * reach the server.
 */
#include "planning/skyglow/skyglow_dome_source.h"

#include <algorithm>
#include <set>

#include "planning/skyglow/core/night_light_tiles.h"
#include "skyglow_test_fixture.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using Asked = SkyglowServiceTest::Asked;

class SkyglowDomeSourceTest : public SkyglowServiceTest {
 protected:
  // A set, so a tile asked for on several dates or more than once counts as one.
  std::set<std::pair<int, int>> tilesAsked() const {
    std::set<std::pair<int, int>> tiles;
    for (const Asked& a : nightLightsAsked) tiles.insert({a.column, a.row});
    return tiles;
  }
};

// Zurich (47.37, 8.54) lies in night-light tile column 67, row 44.
constexpr double kLatitude = 47.37, kLongitude = 8.54;

TEST_F(SkyglowDomeSourceTest, ACityEastOfThePlaceRaisesADomeInItsDirection) {
  serveNightLights({66, 67, 68}, {43, 44, 45});
  // A lit block in the place's tile, about 95 km east (the place is pixel
  // (9, 211) of it); dark elsewhere. Three dates have imagery; the
  // north-western neighbour has none on any date.
  nightLights = [](int d, int column, int row) -> std::optional<std::string> {
    // No tile on any date is a normal answer for a neighbour: the dome is built from the rest.
    // When no tile at all is found, the load fails, as a later test shows.
    if (d >= 3 || (column == 66 && row == 43)) return std::nullopt;
    const bool city = column == 67 && row == 44;
    return pngOf(256, 256, [&](int x, int y) { return city && x >= 120 && x < 130 && y >= 206 && y < 216 ? 200 : 3; });
  };
  elevation = [](const std::string& name) -> std::optional<std::string> {
    // One elevation tile exists. The others are missing, and the horizon must still come out
    // complete, with a value for each of 360 degrees.
    if (name != "N47E008") return std::nullopt;
    return elevationReply([](int, int) { return std::int16_t(400); });
  };
  const SkyglowDome dome = testing::runTask(getSkyglowAt(kLatitude, kLongitude));
  // Nine with the missing neighbour, which is asked for like the others.
  EXPECT_EQ(tilesAsked().size(), 9u);
  ASSERT_EQ(dome.horizonProfile.size(), 360u);
  // The place itself lies in pixels of value 3, which count as dark.
  EXPECT_EQ(dome.localGlow, 0);
  const BrightestGlow brightest = brightestGlow(dome);
  EXPECT_NEAR(brightest.azimuth, 92, 8);
  // Azimuth divided by the column width of 4° gives the column, and its lowest cell holds the full
  // value of 1.
  EXPECT_DOUBLE_EQ(dome.glowGrid[static_cast<int>(brightest.azimuth / 4)][0], 1.0);
  EXPECT_EQ(dome.glowGrid[45][0], 0);  // nothing to the south
  // The same place, and another in its 0.02-degree cell, come from memory.
  const std::size_t asked = server.requests().size();
  testing::runTask(getSkyglowAt(kLatitude + 0.004, kLongitude - 0.004));
  EXPECT_EQ(server.requests().size(), asked);
  // Offline, a new build reads the same tiles from the tile cache.
  forgetSkyglowMemories();
  failing = true;
  const SkyglowDome offline = testing::runTask(getSkyglowAt(kLatitude, kLongitude));
  EXPECT_EQ(offline.glowGrid, dome.glowGrid);
  EXPECT_EQ(offline.horizonProfile, dome.horizonProfile);
  failing = false;
  // A forced call builds again and reloads the terrain.
  const std::size_t elevationBefore = elevationAsked.size();
  // The third argument forces the build; without it the dome of this place would come from memory
  // and no terrain would be asked for.
  testing::runTask(getSkyglowAt(kLatitude, kLongitude, true));
  EXPECT_GT(elevationAsked.size(), elevationBefore);
}

TEST_F(SkyglowDomeSourceTest, NeighbouringTilesWrapInColumnsButNotInRows) {
  struct Case {
    const char* name;
    double latitude, longitude;
    std::set<std::pair<int, int>> tiles;
  };
  // Columns run from 0 to 127 round the globe, so the eastern neighbour of 127 is 0. Above row 0
  // there is nothing, which leaves six tiles instead of nine.
  const Case cases[] = {
      {"antimeridian",
       0.2,
       179.9,
       {{126, 62}, {127, 62}, {0, 62}, {126, 63}, {127, 63}, {0, 63}, {126, 64}, {127, 64}, {0, 64}}},
      {"top row", 85.0, 8.0, {{65, 0}, {66, 0}, {67, 0}, {65, 1}, {66, 1}, {67, 1}}},
  };
  for (const Case& c : cases) {
    // Memory and the list of asked tiles are both cleared, so a case sees just its own requests.
    forgetSkyglowMemories();
    nightLightsAsked.clear();
    std::vector<int> columns, rows;
    for (const auto& [column, row] : c.tiles) {
      columns.push_back(column);
      rows.push_back(row);
    }
    serveNightLights(columns, rows);
    nightLights = [](int d, int, int) -> std::optional<std::string> {
      if (d > 0) return std::nullopt;
      // A black image will do, since the test looks at which tiles are asked for and not at the
      // dome.
      return pngOf(256, 256, [](int, int) { return 0; });
    };
    testing::runTask(getSkyglowAt(c.latitude, c.longitude));
    EXPECT_EQ(tilesAsked(), c.tiles) << c.name;
  }
}

TEST_F(SkyglowDomeSourceTest, FailuresAndPlacesOutsideTheGrid) {
  serveNightLights({67}, {44});
  // No date has a tile.
  try {
    testing::runTask(getSkyglowAt(kLatitude, kLongitude));
    // Reached only when the call returns normally, which would pass unnoticed otherwise.
    ADD_FAILURE() << "no error";
  } catch (const NightLightError& error) {
    EXPECT_EQ(error.error().status, 404) << "no date has its tile";
    EXPECT_STREQ(error.what(), "NASA GIBS: answered 404");
  }
  // Tiles that are no image give no dome either, rather than an empty sky.
  nightLights = [](int, int, int) -> std::optional<std::string> { return "<html>busy</html>"; };
  forgetSkyglowMemories();
  try {
    testing::runTask(getSkyglowAt(kLatitude, kLongitude));
    ADD_FAILURE() << "no error";
  } catch (const NightLightError& error) {
    EXPECT_EQ(error.error().kind, common::SourceErrorKind::badReply);
  }
  nightLights = {};
  struct Bad {
    double latitude, longitude;
    const char* message;
  };
  // Coordinates out of range or not finite are refused with invalid_argument, a different type
  // from a failed fetch. The message writes whole numbers with one decimal, so 91 becomes 91.0.
  const Bad bad[] = {
      {91, 0, "Invalid skyglow coordinates: 91.0,0.0"},
      {90.5, 0.0, "Invalid skyglow coordinates: 90.5,0.0"},
      {-90.5, 0.0, "Invalid skyglow coordinates: -90.5,0.0"},
      {0, 180.5, "Invalid skyglow coordinates: 0.0,180.5"},
      {0, -180.5, "Invalid skyglow coordinates: 0.0,-180.5"},
      {std::nan(""), 8, "Invalid skyglow coordinates: NaN,8.0"},
      {45, INFINITY, "Invalid skyglow coordinates: 45.0,Infinity"},
  };
  for (const Bad& b : bad) {
    try {
      testing::runTask(getSkyglowAt(b.latitude, b.longitude));
      ADD_FAILURE() << b.message << ": no error";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), b.message);
    }
  }
  const std::size_t asked = server.requests().size();
  // Valid latitudes beyond the tile grid, which ends near 85.05° north and south. They give a
  // flat, dark dome without an error, and the count below shows that nobody was asked.
  for (const double latitude : {86.0, -85.06, 90.0}) {
    const SkyglowDome dome = testing::runTask(getSkyglowAt(latitude, 10));
    EXPECT_EQ(dome.horizonProfile, std::vector<double>(360, 0.0));
    EXPECT_EQ(brightestGlow(dome).domeHeight, 0);
  }
  EXPECT_EQ(server.requests().size(), asked);
}

TEST_F(SkyglowDomeSourceTest, ASlowerLoadOfAnEarlierPlaceNeverBecomesCurrent) {
  // Place A (Zurich) answers late; place B (Sydney, column 117, row 76) at once.
  serveNightLights({66, 67, 68}, {43, 44, 45});
  serveNightLights({116, 117, 118}, {75, 76, 77});
  nightLights = [](int d, int, int) -> std::optional<std::string> {
    if (d > 0) return std::nullopt;
    return pngOf(256, 256, [](int, int) { return 0; });
  };
  for (const int column : {66, 67, 68}) {
    for (const int row : {43, 44, 45}) {
      // Replaces the route of Zurich's newest date with one that answers 300 ms late, so B
      // finishes while A still waits.
      server.route("GET", nightLightTilePath(candidateDate(0), column, row),
                   testing::LocalHttpServer::Response{.body = pngOf(256, 256, [](int, int) { return 0; }),
                                                      .delay = std::chrono::milliseconds(300)});
    }
  }
  SkyglowLayerState& layer = SkyglowLayerState::instance();
  const std::int64_t revision = layer.revision.value();
  bool doneA = false, doneB = false;
  // The lambdas are named because the coroutines reach their captures through them after each
  // wait; a temporary would be gone by then.
  auto a = [&]() -> QCoro::Task<> {
    co_await refreshSkyglowAt(kLatitude, kLongitude);
    doneA = true;
  };
  auto b = [&]() -> QCoro::Task<> {
    co_await refreshSkyglowAt(-33.87, 151.21);
    doneB = true;
  };
  auto runningA = a();
  // The task runs up to its first wait at once, so the key is already set here, before the loop
  // has turned.
  EXPECT_EQ(layer.pendingKey, skyglowPlaceKey(kLatitude, kLongitude));
  auto runningB = b();
  // Waits for both, so that A's late result has had its chance to overwrite B's before the checks.
  ASSERT_TRUE(testing::runLoopUntil([&] { return doneA && doneB; }, std::chrono::seconds(20)));
  EXPECT_EQ(layer.currentKey, skyglowPlaceKey(-33.87, 151.21));
  ASSERT_TRUE(layer.currentDome);
  EXPECT_EQ(layer.pendingKey, std::nullopt);
  // One step for B alone; A finished without publishing.
  EXPECT_EQ(layer.revision.value(), revision + 1);
  // The current place again: nothing to do.
  const std::size_t asked = server.requests().size();
  testing::runTask(refreshSkyglowAt(-33.87, 151.21));
  EXPECT_EQ(server.requests().size(), asked);
  EXPECT_EQ(layer.revision.value(), revision + 1);
  // Another place clears the current dome first; its failure leaves none and
  // releases the place for a later try.
  testing::runTask(refreshSkyglowAt(10, 10));
  // No tiles are served around (10, 10), so this load fails, yet the task ends normally: the
  // failure does not leave refreshSkyglowAt as an exception.
  EXPECT_FALSE(layer.currentDome);
  EXPECT_EQ(layer.currentKey, std::nullopt);
  EXPECT_EQ(layer.pendingKey, std::nullopt);
  // Clearing and failure together add a single step, so listeners hear once that the dome is gone.
  EXPECT_EQ(layer.revision.value(), revision + 2);
}

}  // namespace
}  // namespace orvane::planning
