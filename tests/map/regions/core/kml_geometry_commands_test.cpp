/*
 * Exercises line-based shape commands at two levels: whole texts through parseKmlOverlayId, and
 * single commands as token lists that append to the caller's shape and error vectors. Text gives
 * longitude before latitude while GeoPoint holds latitude first, so expected points look swapped.
 * The last tests turn to kml_region documents: readKmlRegionShapes throws on a broken one,
 * parseKmlOverlayId reports an error text and parseRegionPolygonsSafe gives an empty list.
 */
#include "map/regions/core/kml_geometry_commands.h"
#include "map/regions/core/kml_overlay.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geo/map_datum.h"

namespace orvane::map {
namespace {

// The braces select the iterator-pair constructor, which makes a std::string of each word.
std::vector<std::string> tokens(std::initializer_list<const char*> words) { return {words.begin(), words.end()}; }

// Three points come back as four because the ring is closed. The note, the blank line and the
// unknown command add no error; only the two-point polygon does.
TEST(KmlCommands, PolygonClosedOrTooFewPoints) {
  const auto shapes = parseKmlOverlayId("kml_polygon_gcj 12.5,41.9 12.6,41.9 12.6,42.0\n# note\n\n"
                                         "kml_polygon_gcj 12.5,41.9 12.6,41.9\nunknown 1,2 3,4");
  ASSERT_EQ(shapes.polygons.size(), 1u);
  EXPECT_EQ(shapes.polygons[0].size(), 4u);
  EXPECT_EQ(shapes.polygons[0].front(), shapes.polygons[0].back());
  EXPECT_EQ(shapes.errors, (std::vector<std::string>{"kml_polygon_gcj requires at least 3 points"}));
}

// The leading 5 is the width, not a coordinate. The two given points end up at indices 1 and 2,
// between the far ends added on either side. The final false leaves coordinates unconverted.
TEST(KmlCommands, LineSkipsTheWidthAndReaches800KmBeyondBothEnds) {
  std::vector<GeoPoints> lines;
  std::vector<std::string> errors;
  kmlLineCommand(lines, errors, tokens({"kml_line_gcj", "5", "12.5,41.9", "12.6,41.9"}), false);
  ASSERT_EQ(lines.size(), 1u);
  const GeoPoints& line = lines[0];
  ASSERT_EQ(line.size(), 4u);
  EXPECT_EQ(line[1], (common::GeoPoint{41.9, 12.5}));
  EXPECT_EQ(line[2], (common::GeoPoint{41.9, 12.6}));
  EXPECT_NEAR(flatDistanceMetres(line[0], line[1]), 800000, 1);
  EXPECT_NEAR(flatDistanceMetres(line[2], line[3]), 800000, 1000);  // flat metres at the mean latitude
  EXPECT_LT(line[0].longitude, 12.5);
  EXPECT_GT(line[3].longitude, 12.6);
  kmlLineCommand(lines, errors, tokens({"kml_line_gcj", "12.5,41.9"}), false);
  EXPECT_EQ(errors, (std::vector<std::string>{"kml_line_gcj requires 2 points"}));
}

// The 7 at the end has no partner and is dropped, as is the third value 100 of a tuple. The last
// argument is the index of the first token to read, here just past the command name.
TEST(KmlCommands, CoordinatePairsAndPlainNumbersReadAlike) {
  EXPECT_EQ(parseCommandPoints(tokens({"kml_linestring_gcj", "12.5", "41.9", "12.6", "41.9", "7"}), false, 1),
            parseCommandPoints(tokens({"kml_linestring_gcj", "12.5,41.9,100", "12.6,41.9"}), false, 1));
  // A lone number directly before a pair is a width, so points start at 2; two plain numbers
  // already form a position, so they start at 1.
  EXPECT_EQ(commandPointsStart(tokens({"kml_line", "5", "12.5,41.9"})), 2u);
  EXPECT_EQ(commandPointsStart(tokens({"kml_line", "12.5", "41.9"})), 1u);
  // Tokens that are not numbers are skipped.
  EXPECT_EQ(parseCommandPoints(tokens({"c", "x,1", "12", "1,2", ","}), false, 1).size(), 1u);
}

// The other two positions would be enough for a path, yet latitude 95 discards them too, hence the
// error about too few points. The limits themselves, 180 and 90, are accepted.
TEST(KmlCommands, OnePositionOutOfRangeEmptiesTheCommand) {
  std::vector<GeoPoints> lines;
  std::vector<std::string> errors;
  kmlLinestringCommand(lines, errors, tokens({"kml_linestring_gcj", "12.5,41.9", "12.6,95", "12.7,42"}), false);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(errors, (std::vector<std::string>{"kml_linestring_gcj requires at least 2 points"}));
  EXPECT_TRUE(parseCommandPoints(tokens({"c", "-181,0", "0,0"}), false, 1).empty());
  EXPECT_EQ(parseCommandPoints(tokens({"c", "-180,-90", "180,90"}), false, 1).size(), 2u);
}

TEST(KmlCommands, CircleRingsAndErrors) {
  std::vector<GeoPoints> polygons, lines;
  std::vector<std::string> errors;
  const common::GeoPoint centre{45, 10};
  // The edge point 100 m north of the centre.
  kmlCircleCommand(polygons, lines, errors, tokens({"kml_circle_gcj", "10,45", "10,45.000898311175"}), false);
  ASSERT_EQ(polygons.size(), 1u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(polygons[0].size(), 37u);
  EXPECT_EQ(lines[0].size(), 145u);
  // The guide ring lies where the 100 m radius spans 0.25 degrees: 100 / 0.0043634 = 22918 m.
  EXPECT_NEAR(flatDistanceMetres(centre, lines[0][0]), 100 / std::tan(0.25 * M_PI / 180), 1);  // about 22.9 km
  EXPECT_NEAR(flatDistanceMetres(centre, lines[0][0]), 22918, 1);
  kmlCircleCommand(polygons, lines, errors, tokens({"kml_circle_gcj", "10,45", "10,45"}), false);
  kmlCircleCommand(polygons, lines, errors, tokens({"kml_circle_gcj", "10,45"}), false);
  EXPECT_EQ(errors, (std::vector<std::string>{"kml_circle_gcj needs a non-zero radius",
                                              "kml_circle_gcj requires a center and an edge point"}));
  EXPECT_TRUE(circleRing({90, 0}, 36, 100).empty());
}

// Longitudes run from 0 to 1.499, all in range, so the length limit alone shortens the path. The
// cut comes before closing, which leaves the polygon one point above the limit.
TEST(KmlCommands, LongPathsKeepTheFirst1000Points) {
  std::vector<std::string> line{"kml_linestring_gcj"};
  for (int i = 0; i < 1500; ++i) line.push_back(std::to_string(i * 0.001) + ",10");
  std::vector<GeoPoints> lines, polygons;
  std::vector<std::string> errors;
  kmlLinestringCommand(lines, errors, line, false);
  EXPECT_EQ(lines[0].size(), 1000u);
  line[0] = "kml_polygon_gcj";
  kmlPolygonCommand(polygons, errors, line, false);
  EXPECT_EQ(polygons[0].size(), 1001u);  // cut, then closed
}

// Beijing is used because the GCJ-02 offset applies inside China; without an offset both commands
// would give the same point and the last check would fail.
TEST(KmlCommands, ConvertedCommandsGoThroughGcj02) {
  const auto shapes = parseKmlOverlayId("kml_linestring 116.4,39.9 116.5,39.9\nkml_linestring_gcj 116.4,39.9 116.5,39.9");
  ASSERT_EQ(shapes.polylines.size(), 2u);
  EXPECT_EQ(shapes.polylines[0][0], common::gcj02ToWgs84({39.9, 116.4}));
  EXPECT_EQ(shapes.polylines[1][0], (common::GeoPoint{39.9, 116.4}));
  EXPECT_FALSE(shapes.polylines[0][0] == shapes.polylines[1][0]);
}

// 4278190335 is 0xFF0000FF and 1442840575 is 0x55FFFFFF. The third value 5 of a position is
// ignored, and the open ring keeps its 3 points: unlike a polygon command, reading a document does
// not close it.
TEST(KmlRegionDocument, PolygonsWithHolesOnlyInWgs84) {
  const auto shapes = parseKmlOverlayId(
      R"(kml_region {"datum":"WGS84","polygons":[{"rings":[[[10,45],[11,45],[11,46,5]],[[10.2,45.2],[10.3,45.2],[10.3,45.3]]],"stroke":4278190335,"fill":1442840575,"width":2.5}]})");
  ASSERT_EQ(shapes.regions.size(), 1u);
  const MapPolygon& polygon = shapes.regions[0];
  EXPECT_EQ(polygon.id, "");
  EXPECT_EQ(polygon.outerRing.size(), 3u);
  EXPECT_EQ(polygon.outerRing[2], (common::GeoPoint{46, 11}));
  ASSERT_EQ(polygon.holes.size(), 1u);
  EXPECT_EQ(polygon.strokeColour, 0xFF0000FFu);
  EXPECT_EQ(polygon.fillColour, 0x55FFFFFFu);
  EXPECT_EQ(polygon.strokeWidth, 2.5);
  EXPECT_EQ(polygon.drawingOrder, 0);

  EXPECT_TRUE(readKmlRegionShapes(R"({"datum":"GCJ02","polygons":[{"rings":[]}]})").empty());
  EXPECT_THROW(readKmlRegionShapes("[1]"), std::invalid_argument);
  EXPECT_THROW(readKmlRegionShapes("{"), std::invalid_argument);
  EXPECT_THROW(readKmlRegionShapes(R"({"datum":"WGS84","polygons":[{"rings":[[["a",1]]]}]})"), std::invalid_argument);
  const auto broken = parseKmlOverlayId("kml_region nope");
  EXPECT_TRUE(broken.regions.empty());
  ASSERT_EQ(broken.errors.size(), 1u);
  EXPECT_TRUE(broken.errors[0].starts_with("kml_region: the region document is not JSON"));
}

TEST(KmlRegionDocument, SafeReadingAndTheFillPickersStartColour) {
  const std::string document = R"(kml_region {"datum":"WGS84","polygons":[{"rings":[[[10,45],[11,45],[11,46]]],"fill":1442840575}]})";
  const auto polygons = parseRegionPolygonsSafe(document);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_TRUE(parseRegionPolygonsSafe("kml_region {broken").empty());
  // A colour already chosen wins over the document's fill, which serves when there is none.
  EXPECT_EQ(regionFillStartColour(std::nullopt, polygons), 0x55FFFFFFu);
  EXPECT_EQ(regionFillStartColour(0x80FF0000, polygons), 0x80FF0000u);
  // A document that does not read opens no picker.
  EXPECT_FALSE(regionFillStartColour(0x80FF0000, parseRegionPolygonsSafe("kml_region {broken")));
}

}  // namespace
}  // namespace orvane::map
