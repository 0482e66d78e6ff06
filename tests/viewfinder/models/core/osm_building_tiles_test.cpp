/*
 * Tests how building data is divided into map tiles 0.02° wide and high, from the request to the
 * footprints. A box and a camera give a list of tiles sorted by distance, the list becomes one
 * batch query, and the answer is split again into one body per tile under that tile's key.
 * readOsmFootprints then turns a body into rings with heights. The tests build their answers as
 * text with squareWay, so no network is involved.
 */
#include "viewfinder/models/core/osm_building_tiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "viewfinder/models/core/osm_building_answer.h"

namespace orvane::viewfinder {
namespace {

TEST(OsmTilesForBox, ACameraAt46_01And7_01CoversThreeByThreeTilesNearestFirst) {
  // The box is given as north, east, south, west, followed by the camera. Indices are degrees /
  // 0.02 rounded down: 46.05 / 0.02 = 2302.5 gives row 2302, and 7.05 / 0.02 = 352.5 gives column
  // 352.
  const auto tiles = osmTilesForBox(46.05, 7.05, 46.0, 7.0, 46.01, 7.01);
  ASSERT_EQ(tiles.size(), 9u);
  // The camera stands inside this tile, hence distance 0.
  EXPECT_EQ(tiles.front(), (OsmBuildingTile{.x = 350, .y = 2300, .full = true, .distance = 0}));
  // Together with the size of 9 the set rules out duplicates. The order is tested only through the
  // distances, so tiles equally far away may come in either order.
  std::set<std::pair<int, int>> seen;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    seen.insert({tiles[i].x, tiles[i].y});
    if (i > 0) EXPECT_LE(tiles[i - 1].distance, tiles[i].distance);
  }
  std::set<std::pair<int, int>> expected;
  for (int y = 2300; y <= 2302; ++y) {
    for (int x = 350; x <= 352; ++x) expected.insert({x, y});
  }
  EXPECT_EQ(seen, expected);
  // By hand: the tile (352, 2302) is nearest at 46.04, 7.04, 0.03° north and east.
  const double k = 111320 * std::cos(46.01 * std::numbers::pi / 180);
  // A degree of longitude is shorter by the cosine of the latitude. The result is about 4066 m,
  // well over the 2000 m up to which tiles are full.
  const double far = std::hypot(0.03 * 111320, 0.03 * k);
  EXPECT_EQ(tiles.back().x, 352);
  EXPECT_EQ(tiles.back().y, 2302);
  EXPECT_NEAR(tiles.back().distance, far, 1e-6);
  EXPECT_FALSE(tiles.back().full);
}

TEST(OsmTilesForBox, FullExactlyUpTo2000Metres) {
  // The column 351 begins 2000 m (just under, just over) east of the camera in column 349.
  const double k = 111320 * std::cos(46.01 * std::numbers::pi / 180);
  for (const auto& [metres, full] : {std::pair{1999.9, true}, std::pair{2000.1, false}}) {
    // At this latitude 2000 m is about 0.0259°, which puts the camera near 6.994, in column 349.
    // Its latitude lies within the only row, so the distance to column 351 runs due east.
    const double cameraLongitude = 7.02 - metres / k;
    const auto tiles = osmTilesForBox(46.015, 7.03, 46.005, cameraLongitude, 46.01, cameraLongitude);
    ASSERT_EQ(tiles.size(), 3u) << metres;
    EXPECT_EQ(tiles[0].x, 349);
    EXPECT_EQ(tiles[2].x, 351);
    EXPECT_NEAR(tiles[2].distance, metres, 1e-6);
    EXPECT_EQ(tiles[2].full, full) << metres;
  }
}

TEST(OsmTilesForBox, AnEmptyBoxGivesNoTiles) {
  // No height, no width, and a north edge below the south edge.
  EXPECT_TRUE(osmTilesForBox(46.0, 7.05, 46.0, 7.0, 46.0, 7.0).empty());
  EXPECT_TRUE(osmTilesForBox(46.05, 7.0, 46.0, 7.0, 46.0, 7.0).empty());
  EXPECT_TRUE(osmTilesForBox(45.0, 7.05, 46.0, 7.0, 46.0, 7.0).empty());
}

TEST(OsmTilesForBox, WestAndSouthOfZeroTakeNegativeColumnsAndRows) {
  // The indices must round down, not towards zero: -0.01 / 0.02 = -0.5 belongs to column -1.
  // Truncation would put both sides of the meridian into column 0.
  const auto tiles = osmTilesForBox(-0.005, 0.005, -0.015, -0.01, -0.01, -0.01);
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0].x, -1);
  EXPECT_EQ(tiles[0].y, -1);
  EXPECT_EQ(tiles[1].x, 0);
  EXPECT_EQ(osmFullTileKey(tiles[0].x, 2300), "osm3:full:-1:2300");
  EXPECT_EQ(osmTileKey(tiles[0]), "osm3:full:-1:-1");
  // The key tells tall from full, so a body holding only tall buildings is never taken for a
  // complete tile.
  EXPECT_EQ(osmTileKey({.x = 352, .y = -7, .full = false}), "osm3:tall:352:-7");
}

TEST(OsmTileBatchQuery, AsksFullTilesForEveryBuildingAndTallTilesForHeightsAndLevels) {
  // The second tile leaves full unset and is asked as a tall one. Bounds are south, west, north,
  // east, so column -1 spans -0.02 to 0.00. The level pattern accepts 4 to 9 or a number of two or
  // more digits without a leading zero: 3 fails, 12 matches.
  const std::string query = osmTileBatchQuery({{.x = -1, .y = 2300, .full = true}, {.x = 351, .y = 2300}});
  EXPECT_EQ(query,
            "(way[\"building\"](46.00,-0.02,46.02,0.00);way[\"building:part\"](46.00,-0.02,46.02,0.00);"
            "way[\"building\"][\"height\"](46.00,7.02,46.02,7.04);"
            "way[\"building\"][\"building:levels\"~\"^([4-9]|[1-9][0-9]+)\"](46.00,7.02,46.02,7.04);"
            "way[\"building:part\"][\"height\"](46.00,7.02,46.02,7.04);"
            "way[\"building:part\"][\"building:levels\"~\"^([4-9]|[1-9][0-9]+)\"](46.00,7.02,46.02,7.04);"
            ");out geom;");
}

// A square way of side 0.001° with its south-west corner at the point.
std::string squareWay(int id, double latitude, double longitude, const std::string& tags) {
  std::string geometry;
  const double d = 0.001;
  // The fifth point repeats the first, which closes the way. The reader gives back a ring of four.
  for (const auto& [a, b] : {std::pair{0.0, 0.0}, {0.0, d}, {d, d}, {d, 0.0}, {0.0, 0.0}}) {
    if (!geometry.empty()) geometry += ",";
    geometry += "{\"lat\":" + std::to_string(latitude + a) + ",\"lon\":" + std::to_string(longitude + b) + "}";
  }
  return "{\"type\":\"way\",\"id\":" + std::to_string(id) + ",\"tags\":{" + tags + "},\"geometry\":[" + geometry + "]}";
}

TEST(SplitOsmBuildingAnswer, EachWayGoesToTheBatchTileThatHoldsItsMean) {
  const std::vector<OsmBuildingTile> tiles{{.x = 350, .y = 2300, .full = true}, {.x = -1, .y = 2300, .full = true}};
  // Half a side is 0.0005°, so way 2 centres on 7.0199 and way 3 on 7.0201, either side of the
  // tile border at 7.02. Way 4 centres on -0.0145, in column -1. The node and the way without
  // geometry yield no footprint.
  const std::string answer = "{\"elements\":[" + squareWay(1, 46.005, 7.005, "\"height\":\"12\"") + "," +
                             // Mean just west of 7.02: still tile 350, although it reaches into 351.
                             squareWay(2, 46.005, 7.0194, "\"building:levels\":\"5\",\"name\":\"x\"") + "," +
                             // Tile 351 is not in the batch: its own request keeps it.
                             squareWay(3, 46.005, 7.0196, "") + "," + squareWay(4, 46.01, -0.015, "") + "," +
                             R"({"type":"node","id":5,"lat":46.0,"lon":7.0},{"type":"way","id":6})" + "]}";
  const auto bodies = splitOsmBuildingAnswer(answer, tiles, "answer");
  ASSERT_EQ(bodies.size(), 2u);
  const auto near = readOsmFootprints(bodies.at("osm3:full:350:2300"), "body");
  ASSERT_EQ(near.size(), 2u);
  EXPECT_EQ(near[0].ring.size(), 4u);
  EXPECT_DOUBLE_EQ(near[0].height, 12);
  EXPECT_DOUBLE_EQ(near[1].height, 5 * 3.3);
  // The split keeps the tags that give the height but drops others, such as the name.
  EXPECT_EQ(bodies.at("osm3:full:350:2300").find("name"), std::string::npos);
  EXPECT_EQ(readOsmFootprints(bodies.at("osm3:full:-1:2300"), "body").size(), 1u);
  // A tile with no building still gets its (empty) body, so it is not asked again.
  const auto empty = splitOsmBuildingAnswer(R"({"elements":[]})", {{.x = 1, .y = 2, .full = false}}, "answer");
  EXPECT_EQ(empty.at("osm3:tall:1:2"), R"({"elements":[]})");
}

TEST(ReadOsmFootprints, HeightsFromHeightThenLevelsThenTheFallback) {
  struct Case {
    std::string tags;
    double height;
  };
  // A height with a unit is read by its number. Text without a number falls through to the levels,
  // at 3.3 m each: 4 · 3.3 = 13.2. Negative heights, zero levels, a height that is a JSON number
  // instead of a string, and missing tags end at the fallback of 6 m.
  for (const Case& c : std::vector<Case>{{"\"height\":\"12.5 m\"", 12.5},
                                         {"\"height\":\"tall\",\"building:levels\":\"4\"", 4 * 3.3},
                                         {"\"height\":\"-3\"", 6},
                                         {"\"building:levels\":\"0\"", 6},
                                         {"\"height\":7", 6},
                                         {"", 6}}) {
    const auto footprints = readOsmFootprints("{\"elements\":[" + squareWay(1, 1, 1, c.tags) + "]}", "body");
    ASSERT_EQ(footprints.size(), 1u) << c.tags;
    EXPECT_DOUBLE_EQ(footprints[0].height, c.height) << c.tags;
  }
  // Two points are no ring; a point off the globe makes the way unusable.
  EXPECT_TRUE(readOsmFootprints(R"({"elements":[{"type":"way","geometry":[{"lat":1,"lon":1},{"lat":2,"lon":2}]},
      {"type":"way","geometry":[{"lat":1,"lon":1},{"lat":95,"lon":2},{"lat":1,"lon":3}]}]})",
                                "body")
                  .empty());
}

TEST(OsmBuildingAnswer, UnreadableTextsNameTheirSource) {
  struct Case {
    std::string text;
    std::string message;
  };
  // The first message ends in a colon because the details of the parse error follow, which is why
  // only the beginning of each text is compared below.
  for (const Case& c : std::vector<Case>{{"<html>busy</html>", "tile osm3:full:1:2 is no JSON: "},
                                         {"[1,2]", "tile osm3:full:1:2 is no JSON object"},
                                         {R"({"elements":{}})", "tile osm3:full:1:2 has no \"elements\" list"},
                                         {R"({"remark":"x"})", "tile osm3:full:1:2 has no \"elements\" list"}}) {
    // Both entry points must refuse the same texts with the same wording, including the caller's
    // name for the source.
    for (int reader = 0; reader < 2; ++reader) {
      try {
        if (reader == 0) {
          splitOsmBuildingAnswer(c.text, {{.x = 1, .y = 2, .full = true}}, "tile osm3:full:1:2");
        } else {
          readOsmFootprints(c.text, "tile osm3:full:1:2");
        }
        // Reached only when the reader accepted the text. An exception of another type is not
        // caught here and fails the test too.
        ADD_FAILURE() << c.text;
      } catch (const OsmBuildingAnswerError& error) {
        EXPECT_EQ(std::string(error.what()).substr(0, c.message.size()), c.message) << error.what();
      }
    }
  }
  // Overpass answers what it found before a time-out with a remark: not a whole tile.
  EXPECT_THROW(splitOsmBuildingAnswer(R"({"elements":[],"remark":"runtime error: Query timed out"})",
                                      {{.x = 1, .y = 2, .full = true}}, "answer"),
               OsmBuildingAnswerError);
}

}  // namespace
}  // namespace orvane::viewfinder
