/*
 * Feeds command texts and region documents to parseKmlOverlayId and follows the resulting
 * KmlOverlay through the steps that use it: building styled map shapes and lines, simplifying, and
 * picking footprints. The overlay keeps polygons and polylines apart, and a region appears twice,
 * complete in regions and by its outer ring in polygons. Rejected input leaves texts in errors,
 * which isEmpty does not count, so an overlay with errors can still be empty.
 */
#include "map/regions/core/kml_overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/geo/map_datum.h"

namespace orvane::map {
namespace {

std::vector<double> latitudesOf(const GeoPoints& points) {
  std::vector<double> latitudes;
  for (const auto& point : points) latitudes.push_back(point.latitude);
  return latitudes;
}

TEST(KmlOverlay, CommandTableShapesAndConversion) {
  // Rome lies outside China, so a converted and a raw command read alike;
  // Beijing's points move only for the converted ones.
  struct Row {
    const char* command;
    std::size_t polylines, polygons;
    bool converted;
  };
  const Row rows[] = {
      {"kml_linestring", 1, 0, true}, {"kml_polyline", 1, 0, true}, {"kml_linestring_gcj", 1, 0, false},
      {"kml_polygon", 0, 1, true},    {"kml_polygon_gcj", 0, 1, false}, {"kml_line", 1, 0, true},
      {"kml_line_gcj", 1, 0, false},  {"kml_circle", 1, 1, true},      {"kml_circle_gcj", 1, 1, false},
  };
  for (const Row& row : rows) {
    // Three points satisfy each command in the table: an area needs three, while a sight line and
    // a circle use two and ignore the third without an error.
    const std::string text = std::string(row.command) + " 116.40,39.90 116.41,39.90 116.41,39.91";
    const KmlOverlay overlay = parseKmlOverlayId(text);
    EXPECT_TRUE(overlay.errors.empty()) << row.command;
    EXPECT_EQ(overlay.polylines.size(), row.polylines) << row.command;
    EXPECT_EQ(overlay.polygons.size(), row.polygons) << row.command;
    const common::GeoPoint raw{39.90, 116.40};
    const common::GeoPoint expected = row.converted ? common::gcj02ToWgs84(raw) : raw;
    // kml_linestring also begins with kml_line, so it enters here too. Circle commands are left
    // out because their rings hold points around the centre, not the given positions.
    if (std::string(row.command).starts_with("kml_line") || std::string(row.command).starts_with("kml_poly")) {
      const GeoPoints& points = row.polygons ? overlay.polygons[0] : overlay.polylines[0];
      // A sight line's second point is A; a path's and an area's first.
      const auto& first = std::string(row.command).starts_with("kml_line_") || std::string(row.command) == "kml_line"
                              ? points[1]
                              : points[0];
      EXPECT_EQ(first, expected) << row.command;
    }
  }
  // Command names are case-sensitive, and a name outside the table yields no shapes.
  EXPECT_TRUE(parseKmlOverlayId("KML_POLYGON 1,1 2,2 3,1\nkml_model 1,2 3,4").isEmpty());
}

// The 1 stands before a pair and is no coordinate. Latitudes 20, 20, 21 gain a final 20 from the
// closing point.
TEST(KmlOverlay, AreaSkipsANumberBeforeAPairAndCloses) {
  const KmlOverlay overlay = parseKmlOverlayId("kml_polygon 1 10,20 11,20 11,21");
  ASSERT_EQ(overlay.polygons.size(), 1u);
  EXPECT_EQ(latitudesOf(overlay.polygons[0]), (std::vector<double>{20, 20, 21, 20}));
  EXPECT_EQ(overlay.polygons[0].front().longitude, 10);
}

TEST(KmlOverlay, SeparateNumbersReadAsLongitudeLatitudePairs) {
  const KmlOverlay overlay = parseKmlOverlayId("kml_linestring 10 20 11 21");
  ASSERT_EQ(overlay.polylines.size(), 1u);
  EXPECT_EQ(overlay.polylines[0], (GeoPoints{{20, 10}, {21, 11}}));
}

// Five of the lines fail, and their texts come in line order; comment and blank lines leave none.
// Latitude 95 empties its polygon, and a failed circle adds neither disc nor guide ring, so the
// last command gives the only shape.
TEST(KmlOverlay, RejectedLinesLeaveOneErrorEach) {
  const KmlOverlay overlay = parseKmlOverlayId(
      "# a comment 1,1 2,2\n\n   \nkml_polygon 0,95 1,1 2,2\nkml_linestring 1,1\nkml_line 1,1\n"
      "kml_circle 5,5\nkml_circle 5,5 5,5\nkml_polygon_gcj 1,1 2,2 3,1");
  EXPECT_EQ(overlay.errors, (std::vector<std::string>{
                                "kml_polygon requires at least 3 points", "kml_linestring requires at least 2 points",
                                "kml_line requires 2 points", "kml_circle requires a center and an edge point",
                                "kml_circle needs a non-zero radius"}));
  EXPECT_EQ(overlay.polygons.size(), 1u);
  EXPECT_TRUE(overlay.polylines.empty());
}

// A last point 5e-13 degrees from the first counts as closing, so 4 points stay 4; at 2e-12 the
// first point is added again, giving 5.
TEST(KmlOverlay, RingClosingToleratesOnly1e12Degrees) {
  EXPECT_EQ(closeRing({{0, 0}, {1, 0}, {1, 1}, {5e-13, 0}}).size(), 4u);
  EXPECT_EQ(closeRing({{0, 0}, {1, 0}, {1, 1}, {2e-12, 0}}).size(), 5u);
}

TEST(KmlOverlay, RegionTextGivesRegionsAndTheirOuterRings) {
  const KmlOverlay overlay = parseKmlOverlayId(
      R"(  kml_region {"datum":"WGS84","polygons":[{"rings":[[[10,45],[11,45],[11,46],[10,45]],[[10.2,45.2],[10.3,45.2],[10.3,45.3]]],"stroke":4278190335,"fill":1442840575,"width":2.5}]})");
  ASSERT_EQ(overlay.regions.size(), 1u);
  ASSERT_EQ(overlay.polygons.size(), 1u);
  EXPECT_EQ(overlay.polygons[0], overlay.regions[0].outerRing);
  EXPECT_TRUE(overlay.polylines.empty());
  EXPECT_TRUE(overlay.errors.empty());

  const KmlOverlay otherDatum = parseKmlOverlayId(R"(kml_region {"datum":"GCJ02","polygons":[{"rings":[[[1,1],[2,1],[2,2]]]}]})");
  EXPECT_TRUE(otherDatum.isEmpty());
  EXPECT_TRUE(otherDatum.regions.empty());
  // Valid JSON with a value of the wrong type is an error too, while another datum, as above, is
  // passed over without shapes.
  const KmlOverlay broken = parseKmlOverlayId(R"(kml_region {"datum":"WGS84","polygons":7})");
  EXPECT_TRUE(broken.isEmpty());
  EXPECT_EQ(broken.errors.size(), 1u);
}

// Shapes are numbered across commands in text order, so the circle's disc is polygon 1, and its
// guide ring, read before the path, is polyline 0. Without a prefix the id also loses the
// underscore.
TEST(KmlOverlay, MapShapesTakeIdsStylesAndRegionStyles) {
  const KmlOverlay commands = parseKmlOverlayId("kml_polygon_gcj 1,1 2,1 2,2\nkml_circle_gcj 5,5 5,5.01\nkml_linestring_gcj 1,1 2,2");
  const auto polygons = commands.buildMapShapes("m1", 7);
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0].id, "m1_kml_polygon_0");
  EXPECT_EQ(polygons[1].id, "m1_kml_polygon_1");
  EXPECT_EQ(polygons[0].fillColour, 0x22FFFFFFu);
  EXPECT_EQ(polygons[0].strokeColour, 0xFFFFFFFFu);
  EXPECT_EQ(polygons[0].strokeWidth, 1);
  EXPECT_EQ(polygons[0].drawingOrder, 7);
  EXPECT_TRUE(polygons[0].holes.empty());
  EXPECT_EQ(commands.buildMapShapes()[0].id, "kml_polygon_0");

  const auto lines = commands.buildMapPolylines(0xFF00FF00u, "m1", 3);
  ASSERT_EQ(lines.size(), 2u);  // the circle's guide ring and the path
  EXPECT_EQ(lines[0].id, "m1_kml_polyline_0");
  EXPECT_EQ(lines[1].points, (GeoPoints{{1, 1}, {2, 2}}));
  EXPECT_EQ(lines[1].width, 2.0);
  EXPECT_EQ(lines[1].colour, 0xFF00FF00u);
  EXPECT_EQ(lines[1].drawingOrder, 3);
  EXPECT_EQ(commands.buildMapPolylines(0xFF000000u)[1].id, "kml_polyline_1");

  const KmlOverlay regions = parseKmlOverlayId(
      R"(kml_region {"datum":"WGS84","polygons":[{"rings":[[[10,45],[11,45],[11,46]],[[10.2,45.2],[10.3,45.2],[10.3,45.3]]],"stroke":4278190335,"fill":1442840575,"width":2.5}]})");
  const auto own = regions.buildMapShapes("r", 1);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].strokeColour, 0xFF0000FFu);
  EXPECT_EQ(own[0].strokeWidth, 2.5);
  EXPECT_EQ(own[0].fillColour, 0x55FFFFFFu);
  EXPECT_EQ(own[0].holes.size(), 1u);
  // The last argument replaces even the region's own fill 0x55FFFFFF; the 0x22FFFFFF passed before
  // it does not.
  EXPECT_EQ(regions.buildMapShapes("r", 1, 0x22FFFFFFu, 0xFFFFFFFFu, 1, 0x11223344u)[0].fillColour, 0x11223344u);
}

TEST(KmlOverlay, SimplifyingThinsRegionsAndKeepsCommands) {
  const KmlOverlay commands = parseKmlOverlayId("kml_polygon_gcj 1,1 2,1 2,2");
  EXPECT_EQ(simplifyKmlOverlay(commands), commands);

  // A ring of 400 points on a 1 km circle, nearly straight between
  // neighbours: the tolerance is clamped up to 0.5 m and thins it.
  std::string rings = "[";
  // k = 400 repeats k = 0 and closes the ring. Neighbours lie 2 * pi * 1000 / 400 = 15.7 m apart,
  // and the arc between them bulges about 15.7 * 15.7 / 8000 = 0.03 m from the chord, far below
  // 0.5 m.
  for (int k = 0; k <= 400; ++k) {
    const double t = 2 * M_PI * k / 400;
    rings += (k ? "," : "") + std::string("[") + std::to_string(10 + 0.0127 * std::cos(t)) + "," +
             std::to_string(45 + 0.009 * std::sin(t)) + "]";
  }
  rings += "]";
  // Used twice: as the hole of the first region, where it alone is dropped, and as the outer ring
  // of the second, where the whole region goes with it.
  const std::string degenerate = "[[10,45],[10,45],[10,45],[10,45],[10,45],[10,45],[10,45],[10,45],[10,45],[10,45]]";
  const KmlOverlay overlay = parseKmlOverlayId(R"(kml_region {"datum":"WGS84","polygons":[{"rings":[)" + rings + "," +
                                               degenerate + R"(]},{"rings":[)" + degenerate + "]}]}");
  ASSERT_EQ(overlay.regions.size(), 2u);
  const KmlOverlay simplified = simplifyKmlOverlay(overlay);
  ASSERT_EQ(simplified.regions.size(), 1u);  // the region of one repeated point is dropped
  EXPECT_LT(simplified.regions[0].outerRing.size(), overlay.regions[0].outerRing.size());
  EXPECT_GT(simplified.regions[0].outerRing.size(), 8u);
  EXPECT_TRUE(simplified.regions[0].holes.empty());  // so is the hole of one point
  EXPECT_EQ(simplified.polygons[0], simplified.regions[0].outerRing);
  EXPECT_EQ(simplified.errors, overlay.errors);
}

// The result is none, not an empty list, when no area is found. Circles are left out even beside a
// polygon, so the mixed text gives a single ring of 4 points.
TEST(KmlOverlay, FootprintsAreAreaCommandsOnly) {
  EXPECT_FALSE(footprintPolygonsOfText("kml_circle 1,1 1,1.01\nkml_circle_gcj 1,1 1,1.02"));
  EXPECT_FALSE(footprintPolygonsOfText(""));
  EXPECT_FALSE(footprintPolygonsOfText("kml_polygon 1,1 2,2"));  // an area with too few points
  const auto footprint = footprintPolygonsOfText("kml_circle 1,1 1,1.01\nkml_polygon_gcj 1,1 2,1 2,2");
  ASSERT_TRUE(footprint);
  ASSERT_EQ(footprint->size(), 1u);
  EXPECT_EQ(footprint->front().size(), 4u);
  // The word kml_polygon inside the document's JSON must not count as a command.
  EXPECT_FALSE(footprintPolygonsOfText(
      R"(kml_region {"datum":"WGS84","polygons":[{"rings":[[[1,1],[2,1],[2,2]]],"name":"kml_polygon"}]})"));
}

}  // namespace
}  // namespace orvane::map
