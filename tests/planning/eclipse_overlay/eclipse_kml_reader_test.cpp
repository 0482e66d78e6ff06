/*
 * Feeds small KML texts to parseEclipseKml and checks the polylines and polygons that come out.
 * The helpers build a document from a body, and a placemark from a style and a geometry, so a case
 * table can vary one part and keep the rest fixed. The tests go from style lookup through geometry
 * rules, such as the split at the antimeridian, to encoding and malformed input. Two conversions
 * run through the expected values: KML writes longitude before latitude and colours as alpha,
 * blue, green, red, while the shapes hold latitude first and alpha, red, green, blue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planning/eclipse_overlay/eclipse_kml_reader.h"
#include "map/regions/xml_document_reader.h"

namespace orvane::planning {
namespace {

using common::GeoPoint;

std::string kml(const std::string& body) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><kml xmlns="http://www.opengis.net/kml/2.2"><Document>)" + body +
         "</Document></kml>";
}

// The map lists its highlight pair before the normal one, so a reader that simply took the first
// pair would give red and be noticed. The green style has no width, which lets the tests see the
// default.
const char* const kStyles = R"(
  <Style id="red"><LineStyle><color>7f0000ff</color><width>3.5</width></LineStyle>
    <PolyStyle><color>400000ff</color><fill>0</fill><outline>0</outline></PolyStyle></Style>
  <Style id="green"><LineStyle><color>ff00ff00</color></LineStyle><PolyStyle><fill>false</fill></PolyStyle></Style>
  <StyleMap id="map"><Pair><key>highlight</key><styleUrl>#red</styleUrl></Pair>
    <Pair><key>normal</key><styleUrl>#green</styleUrl></Pair></StyleMap>
)";

std::string placemark(const std::string& style, const std::string& geometry) {
  return "<Placemark>" + style + geometry + "</Placemark>";
}

// The first point is longitude 10, latitude 20, and is expected back as GeoPoint{20, 10}.
const char* const kLine = "<LineString><coordinates>10,20 11,21</coordinates></LineString>";
// Three corners, with the first repeated to close the ring.
const char* const kSquare =
    "<Polygon><outerBoundaryIs><LinearRing><coordinates>0,0 1,0 1,1 0,0</coordinates></LinearRing>"
    "</outerBoundaryIs></Polygon>";

TEST(EclipseKmlReader, PlacemarkStylesResolveInlineThenThroughStyleMapsThenById) {
  struct Case {
    const char* name;
    std::string style;
    std::uint32_t lineColour;
    double width;
  };
  // Colours swap their red and blue bytes: 7f0000ff in the red style becomes 0x7FFF0000, and the
  // inline ffff0000 becomes 0xFF0000FF. A reference that leads nowhere is no error; the line falls
  // back to opaque white with width 2.
  const std::vector<Case> cases = {
      {"inline style wins over the url", "<Style><LineStyle><color>ffff0000</color></LineStyle></Style>"
                                         "<styleUrl>#red</styleUrl>", 0xFF0000FFu, 2},
      {"by id", "<styleUrl>#red</styleUrl>", 0x7FFF0000u, 3.5},
      {"a style map's normal pair", "<styleUrl>#map</styleUrl>", 0xFF00FF00u, 2},
      {"unknown id", "<styleUrl>#nothing</styleUrl>", 0xFFFFFFFFu, 2},
      {"a url without #", "<styleUrl>red</styleUrl>", 0xFFFFFFFFu, 2},
      {"no style", "", 0xFFFFFFFFu, 2},
  };
  for (const Case& c : cases) {
    const EclipseOverlayShapes shapes = parseEclipseKml("t.kml", kml(kStyles + placemark(c.style, kLine)));
    ASSERT_EQ(shapes.polylines.size(), 1u) << c.name;
    EXPECT_EQ(shapes.polylines[0].colour, c.lineColour) << c.name;
    EXPECT_EQ(shapes.polylines[0].width, c.width) << c.name;
    // Lines have order 1 and polygons 0, whatever their style.
    EXPECT_EQ(shapes.polylines[0].drawingOrder, 1) << c.name;
    EXPECT_EQ(shapes.polylines[0].points, (std::vector<GeoPoint>{{20, 10}, {21, 11}})) << c.name;
  }
}

TEST(EclipseKmlReader, PolygonsTakeFillAndOutlineFromTheirStyle) {
  struct Case {
    const char* name;
    std::string style;
    std::uint32_t stroke;
    double strokeWidth;
    std::uint32_t fill;
  };
  // A polygon's outline defaults to width 1, not the 2 of a line, and its fill to a faint white.
  // In the red case the outline colour is still read from the line style; only the width drops to
  // 0, and the fill colour becomes 0 in spite of the colour given in the style.
  const std::vector<Case> cases = {
      {"defaults", "", 0xFFFFFFFFu, 1, 0x22FFFFFFu},
      {"fill and outline 0 turn both off", "<styleUrl>#red</styleUrl>", 0x7FFF0000u, 0, 0},
      {"fill false keeps the fill on", "<styleUrl>#green</styleUrl>", 0xFF00FF00u, 1, 0x22FFFFFFu},
  };
  for (const Case& c : cases) {
    const EclipseOverlayShapes shapes = parseEclipseKml("t.kml", kml(kStyles + placemark(c.style, kSquare)));
    ASSERT_EQ(shapes.polygons.size(), 1u) << c.name;
    const map::MapPolygon& polygon = shapes.polygons[0];
    EXPECT_EQ(polygon.id, "eclipse_kml_poly_0");
    EXPECT_EQ(polygon.strokeColour, c.stroke) << c.name;
    EXPECT_EQ(polygon.strokeWidth, c.strokeWidth) << c.name;
    EXPECT_EQ(polygon.fillColour, c.fill) << c.name;
    EXPECT_EQ(polygon.drawingOrder, 0);
    EXPECT_TRUE(polygon.holes.empty());
    // The closing point is kept, so three corners give four points.
    EXPECT_EQ(polygon.outerRing.size(), 4u);
  }
}

TEST(EclipseKmlReader, APolygonWithOnlyAnInnerRingUsesItAndShortGeometryIsSkipped) {
  // Three geometries in one placemark: an inner ring of three points, which is promoted to the
  // outer ring, an outer ring of only two points, and a line left with a single point once "bad"
  // is dropped. The last two are too short to draw.
  const EclipseOverlayShapes shapes = parseEclipseKml(
      "t.kml", kml(placemark("", "<Polygon><innerBoundaryIs><LinearRing><coordinates>5,5 6,5 6,6"
                                 "</coordinates></LinearRing></innerBoundaryIs></Polygon>"
                                 "<Polygon><outerBoundaryIs><LinearRing><coordinates>0,0 1,1</coordinates>"
                                 "</LinearRing></outerBoundaryIs></Polygon>"
                                 "<LineString><coordinates>1,1 bad</coordinates></LineString>")));
  ASSERT_EQ(shapes.polygons.size(), 1u);
  EXPECT_EQ(shapes.polygons[0].outerRing, (std::vector<GeoPoint>{{5, 5}, {5, 6}, {6, 6}}));
  EXPECT_TRUE(shapes.polylines.empty());
}

TEST(EclipseKmlReader, LinesAcrossTheAntimeridianSplitAndIdsCountAcrossTheDocument) {
  // The first line steps from 179.5 to -179.5, one degree across the antimeridian, and must not be
  // drawn the long way round the globe.
  const std::string crossing =
      "<MultiGeometry><LineString><coordinates>179.5,10 -179.5,10</coordinates></LineString>"
      "<LineString><coordinates>0,0 1,1</coordinates></LineString></MultiGeometry>";
  const EclipseOverlayShapes shapes =
      parseEclipseKml("t.kml", kml(placemark("", crossing) + placemark("", kLine) + placemark("", kSquare)));
  // Two halves of the crossing line, the other line of the MultiGeometry and the second
  // placemark's line make four. Line ids run on from one placemark to the next, while polygons
  // have a counter of their own starting at 0.
  ASSERT_EQ(shapes.polylines.size(), 4u);
  EXPECT_EQ(shapes.polylines[0].points.back(), (GeoPoint{10, 180}));
  EXPECT_EQ(shapes.polylines[1].points.front(), (GeoPoint{10, -180}));
  for (std::size_t i = 0; i < shapes.polylines.size(); ++i) {
    EXPECT_EQ(shapes.polylines[i].id, "eclipse_kml_line_" + std::to_string(i));
  }
  EXPECT_EQ(shapes.polylines[3].points.front(), (GeoPoint{20, 10})) << "the second placemark's line is number 3";
  ASSERT_EQ(shapes.polygons.size(), 1u);
  EXPECT_EQ(shapes.polygons[0].id, "eclipse_kml_poly_0");
}

TEST(EclipseKmlReader, PointsOutsideTheWorldAreSkippedAndTheEdgeIsKept) {
  // Longitudes 180.5 and -180.5 are dropped, but exactly 180 and -180 stay. The remaining step
  // from (11, 180) to (12, -180) is a crossing that starts on the edge itself, so the split falls
  // at latitude 11. This is why (11, 180) appears twice at the end of the first piece and (11,
  // -180) opens the second.
  const EclipseOverlayShapes shapes = parseEclipseKml(
      "t.kml", kml(placemark("", "<LineString><coordinates>179.5,10 180.5,10 180,11 -180.5,11 -180,12 -179.5,12"
                                 "</coordinates></LineString>")));
  ASSERT_EQ(shapes.polylines.size(), 2u);
  EXPECT_EQ(shapes.polylines[0].points, (std::vector<GeoPoint>{{10, 179.5}, {11, 180}, {11, 180}}));
  EXPECT_EQ(shapes.polylines[1].points, (std::vector<GeoPoint>{{11, -180}, {12, -180}, {12, -179.5}}));
}

TEST(EclipseKmlReader, BytesAreReadAsUtf8WithoutTheByteOrderMark) {
  // The byte order mark stands before the XML declaration, and 0xFF can never occur in valid
  // UTF-8. Neither may cost the document its line.
  const std::string text = "\xEF\xBB\xBF" + kml("<name>Bad \xFF byte</name>" + placemark("", kLine));
  const EclipseOverlayShapes shapes = parseEclipseKml("t.kml", text);
  EXPECT_EQ(shapes.polylines.size(), 1u);
  // A well-formed document without placemarks is a valid, empty result, unlike the texts in the
  // next test, which throw.
  EXPECT_TRUE(parseEclipseKml("t.kml", kml("")).empty());
}

TEST(EclipseKmlReader, MalformedDocumentsFailNamingTheFileAndTheFault) {
  // A wrongly closed element, no text at all, and the opening bytes of a ZIP archive.
  for (const std::string& text : {std::string("<kml><Document></kml>"), std::string(""),
                                  std::string("PK\x03\x04 not xml")}) {
    try {
      parseEclipseKml("tse_2030_06_01.kml", text);
      // Without this, a text that parsed without throwing would let the test pass unnoticed.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const map::XmlDocumentError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("tse_2030_06_01.kml: ")) << error.what();
    }
  }
}

}  // namespace
}  // namespace orvane::planning
