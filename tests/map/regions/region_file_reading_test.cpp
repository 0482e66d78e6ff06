/*
 * Feeds KML and GPX text, from fixture files and from strings built in place, to the XML reader
 * and to the region, point and track readers above it. The cases go from styles and ring geometry,
 * through malformed XML, to complete imports and the decision whether an import is worth offering.
 * The name passed beside the text matters: its extension selects the format, its stem becomes the
 * title of unnamed items, and XML errors begin with it. Nearly all expectations on fixtures depend
 * on the exact content and order of the fixture files, so the two have to change together.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "map/regions/core/file_track_reading.h"
#include "map/regions/core/kml_region_text.h"
#include "map/regions/region_file_reading.h"
#include "map/regions/xml_document_reader.h"
#include "map/regions/xml_stream_source.h"

namespace orvane::map {
namespace {

// Reads in binary mode so that line ends and odd bytes reach the parser unchanged. If the file
// can't be opened, the stream is neither good nor at its end, so the expectation reports the name
// and the test goes on with an empty string.
std::string fixture(const std::string& name) {
  std::ifstream file(std::string(ORVANE_REGION_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  EXPECT_TRUE(file.good() || file.eof()) << name;
  return content.str();
}

// Answers a reference into `sets`, so the vector must outlive it; with equal titles the first set
// wins. A missing title records a failure without ending the test, and the static empty set gives
// the reference something to bind to after the return.
const KmlRegionSet& titled(const std::vector<KmlRegionSet>& sets, const std::string& title) {
  for (const auto& set : sets) {
    if (set.title == title) return set;
  }
  ADD_FAILURE() << "no region set " << title;
  static const KmlRegionSet none;
  return none;
}

TEST(ReadKmlRegions, ResolvesSharedMappedAndInlineStyles) {
  const auto sets = readKmlRegions("parks", fixture("styles.kml"));
  ASSERT_EQ(sets.size(), 5u);
  struct Case {
    const char* title;
    std::uint32_t stroke;
    std::uint32_t fill;
    double width;
  };
  // Colours are expected as 0xAARRGGBB, while KML writes aabbggrr. Blue at alpha 0x40 is therefore
  // 0x400000FF here but 400000FF with its red and blue bytes swapped, 40ff0000, in KML text.
  const std::vector<Case> cases = {
      {"Shared", 0xFF00FF00u, 0x7F00FF00u, 3},
      {"Mapped", 0x00000000u, 0x400000FFu, 1},  // StyleMap's normal pair: blue, outline 0, width -2 -> 1
      {"Inline", 0xFFFF0000u, 0x22FFFFFFu, 1.5},  // an inline Style wins; no PolyStyle: default fill
      {"Bad colours", 0xFFFFFFFFu, 0x00000000u, 1},  // unreadable colours and width: defaults; fill 0
      {"parks", 0xFFFFFFFFu, 0x22FFFFFFu, 1},        // unnamed, unknown style: default title and colours
  };
  for (const Case& c : cases) {
    const KmlRegionSet& set = titled(sets, c.title);
    ASSERT_EQ(set.polygons.size(), 1u) << c.title;
    EXPECT_EQ(set.polygons[0].strokeColour, c.stroke) << c.title;
    EXPECT_EQ(set.polygons[0].fillColour, c.fill) << c.title;
    EXPECT_EQ(set.polygons[0].strokeWidth, c.width) << c.title;
    // Numbering starts again in each set, so all five polygons here carry the same id. An id
    // identifies a polygon only together with its set.
    EXPECT_EQ(set.polygons[0].id, "kml_region_0");
    EXPECT_EQ(set.polygons[0].drawingOrder, 0);
  }
}

TEST(ReadKmlRegions, OrientsClosesAndFiltersRings) {
  const auto sets = readKmlRegions("rings", fixture("rings.kml"));
  ASSERT_EQ(sets.size(), 3u);

  const KmlRegionSet& holed = titled(sets, "Clockwise with hole");
  ASSERT_EQ(holed.polygons.size(), 1u);
  const auto& outer = holed.polygons[0].outerRing;
  // Four corners and the first one again: a ring is stored closed.
  ASSERT_EQ(outer.size(), 5u);
  // Reversed into counter-clockwise: 0,0 -> 10,0 -> 10,10 (as longitude, latitude).
  EXPECT_EQ(outer[1], (common::GeoPoint{0, 10}));
  ASSERT_EQ(holed.polygons[0].holes.size(), 1u);  // the two-point hole is dropped
  const auto& hole = holed.polygons[0].holes[0];
  EXPECT_EQ(hole[1], (common::GeoPoint{4, 2}));    // reversed into clockwise

  const KmlRegionSet& triangle = titled(sets, "Triangle");
  // GeoPoint takes latitude first and KML longitude first, so {45, 10} stands for "10,45". Three
  // corners give four points, because the last repeats the first.
  const std::vector<common::GeoPoint> expected = {{45, 10}, {45, 11}, {46, 12}, {45, 10}};
  EXPECT_EQ(triangle.polygons[0].outerRing, expected);

  // Longitude 200, the repeat, "x,y", latitude 95 and the lone "5" are dropped.
  const KmlRegionSet& dropped = titled(sets, "Dropped points");
  // Four usable corners remain after the filtering, and the closing point is the fifth. The bad
  // entries are skipped one by one and don't cost the polygon its other points.
  const std::vector<common::GeoPoint> kept = {{10, 20}, {10, 21}, {11, 21}, {11, 20}, {10, 20}};
  EXPECT_EQ(dropped.polygons[0].outerRing, kept);
}

TEST(ReadKmlRegions, ReadsEveryPolygonOfAMultiGeometryUnderPrefixedNames) {
  const auto sets = readKmlRegions("multi", fixture("multi.kml"));
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].title, "Twin lakes");
  // Both polygons stay in the one set of their Placemark, and the number in the id follows their
  // order in it.
  ASSERT_EQ(sets[0].polygons.size(), 2u);
  EXPECT_EQ(sets[0].polygons[1].id, "kml_region_1");
}

TEST(ReadKmlRegions, TreatsLineFilesAsTracksUnlessAsked) {
  const std::string text = fixture("lines.kml");
  // By default a file with lines gives no regions at all, even though this one holds a polygon.
  // Passing true lifts that rule, and then the polygon "Field" comes back without the lines.
  EXPECT_TRUE(readKmlRegions("lines", text).empty());
  const auto sets = readKmlRegions("lines", text, true);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].title, "Field");
}

TEST(ReadXmlDocument, NamesTheFileAndTheFaultOfMalformedText) {
  struct Case {
    const char* name;
    std::string text;
    const char* fragment;
  };
  std::string deep;
  // One level more than the limit. The tags are never closed, so the depth has to be noticed while
  // reading, before the end of the text gives a different error. The expected message spells out
  // 256 and must follow kMaxXmlDepth if that changes.
  for (int i = 0; i < kMaxXmlDepth + 1; ++i) deep += "<a>";
  // The binary text is built with its length, 10, because a plain C string would end at the first
  // NUL and lose the last two bytes.
  const std::vector<Case> cases = {
      {"broken.kml", fixture("broken.kml"), "broken.kml: line 2, column"},
      {"empty.kml", fixture("empty.kml"), "empty.kml: Empty XML document"},
      {"nothing.kml", "", "nothing.kml: Empty XML document"},
      {"truncated.gpx", fixture("truncated.gpx"), "truncated.gpx: line 1"},
      {"two-roots.kml", "<a/><b/>", "two-roots.kml: line 1"},
      {"binary.kml", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "binary.kml: line 1"},
      {"deep.kml", deep, "nested deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    try {
      readXmlDocument(c.name, c.text);
      // Reached when no exception came. Another exception type is not caught below and fails the
      // test by itself.
      ADD_FAILURE() << c.name << " was read";
    } catch (const XmlDocumentError& error) {
      EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
    }
  }
  // The import entry point lets the XML error through unchanged instead of answering an empty
  // import.
  EXPECT_THROW(readPointImport("broken.kml", fixture("broken.kml")), XmlDocumentError);
}

TEST(ReadXmlDocument, KeepsLocalNamesAttributesAndCdata) {
  // The prefix k: disappears from element and attribute names alike, so k:a is found as "a" and
  // k:id as "id". The returned element is a wrapper whose single child is the root.
  const XmlElement document =
      readXmlDocument("x.kml", "<k:a xmlns:k='urn:k' k:id='7' plain='p'><b><![CDATA[<c>]]> &amp; d</b></k:a>");
  ASSERT_EQ(document.children.size(), 1u);
  const XmlElement& root = document.children[0];
  EXPECT_EQ(root.name, "a");
  ASSERT_NE(root.attribute("id"), nullptr);
  EXPECT_EQ(*root.attribute("id"), "7");
  EXPECT_EQ(*root.attribute("plain"), "p");
  ASSERT_NE(firstKmlChild(&root, "b"), nullptr);
  // The text joins both parts: the CDATA section stays literal as "<c>", and the entity after it
  // is decoded, giving " & d".
  EXPECT_EQ(firstKmlChild(&root, "b")->textContent(), "<c> & d");
}

TEST(ReadPointImport, ReadsGpxWaypointsAndLongTracks) {
  // The same content under both spellings: the extension is matched without regard to case, and
  // the stem "waypoints" is the fallback title either way.
  for (const char* name : {"waypoints.gpx", "waypoints.GPX"}) {
    const PointImport import = readPointImport(name, fixture("waypoints.gpx"));
    ASSERT_EQ(import.points.size(), 2u) << name;
    EXPECT_EQ(import.points[0].title, "Schilthorn");
    EXPECT_EQ(import.points[0].altitude, 2970);
    EXPECT_EQ(import.points[0].description, "Summit");
    EXPECT_EQ(import.points[1].title, "waypoints");  // no name: the file title
    EXPECT_EQ(import.points[1].altitude, std::nullopt);
    EXPECT_EQ(import.points[1].description, "Only a comment");
    // The single-point track is left out; the two segments join.
    ASSERT_EQ(import.tracks.size(), 1u);
    EXPECT_EQ(import.tracks[0].title, "waypoints");
    ASSERT_EQ(import.tracks[0].points.size(), 2u);
    EXPECT_EQ(import.tracks[0].points[0].altitude, 500);
    EXPECT_EQ(import.tracks[0].points[0].time, 1714557600000);
    // The summary counts points first and tracks second: two waypoints, one track.
    EXPECT_EQ(summarizePointImport(import), (PointImportSummary{2, 1}));
  }
  // Just the last extension is cut off, so the dot inside "trip.2024" survives.
  EXPECT_EQ(readPointImport("trip.2024.gpx", fixture("waypoints.gpx")).points[1].title, "trip.2024");
}

// The readers walk the file once: what a record needs may come after it.
TEST(ReadPointImport, UsesWhatTheFileDeclaresLater) {
  const std::string kml =
      "<kml><Document><Placemark><styleUrl>#m</styleUrl><Polygon><outerBoundaryIs><LinearRing>"
      "<coordinates>10,45 11,45 11,46 10,46</coordinates></LinearRing></outerBoundaryIs></Polygon></Placemark>"
      "<Placemark><LineString><coordinates>7,46 8,47</coordinates></LineString></Placemark>"
      "<StyleMap id='m'><Pair><key>normal</key><styleUrl>#s</styleUrl></Pair></StyleMap>"
      "<Style id='s'><PolyStyle><color>7f00ff00</color></PolyStyle></Style>"
      "<Folder><name>Later folder</name></Folder></Document></kml>";
  const PointImport import = readPointImport("areas.kml", kml);
  // Regions follow the lines whatever their order in the file: the polygon's Placemark comes first
  // in the text, yet it ends up as tracks[1].
  ASSERT_EQ(import.tracks.size(), 2u);
  EXPECT_EQ(import.tracks[0].title, "Later folder");  // the line, titled by the Folder after it
  ASSERT_TRUE(import.tracks[1].regionData.has_value());
  // The text also holds a line, so the regions have to be asked for explicitly.
  const auto sets = readKmlRegions("areas", kml, true);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].polygons[0].fillColour, 0x7f00ff00u);  // the style declared after its Placemark

  // The name follows the segment, so a title fixed on reaching the points would be the fallback
  // "walk".
  const std::string gpx =
      "<gpx><trk><trkseg><trkpt lat='46' lon='7'/><trkpt lat='46.1' lon='7.1'/></trkseg><name>Named last</name></trk>"
      "</gpx>";
  const PointImport walk = readPointImport("walk.gpx", gpx);
  ASSERT_EQ(walk.tracks.size(), 1u);
  EXPECT_EQ(walk.tracks[0].title, "Named last");
}

// The XML reader takes a file a slice at a time: a character or a line of
// coordinates that a slice's end cuts still reads whole.
TEST(ReadPointImport, ReadsTextThatSpansTheReadersSlices) {
  // Has to match the slice the reader takes. With another value the cut would miss the accented
  // letter, and the test would no longer exercise it.
  constexpr std::size_t kSlice = 64 * 1024;
  std::string gpx = "<gpx><wpt lat='46' lon='7'><desc>";
  const std::string opening = "</desc><name>Caf";
  // The padding brings the text to 65535 bytes. The first byte of the e-acute is then the last one
  // of the first slice, and its second byte opens the next.
  gpx += std::string(kSlice - 1 - gpx.size() - opening.size(), 'x') + opening;
  ASSERT_EQ(gpx.size(), kSlice - 1);
  gpx += "\u00e9</name></wpt></gpx>";  // the two bytes of the e-acute on both sides of the cut
  const PointImport waypoint = readPointImport("cafe.gpx", gpx);
  ASSERT_EQ(waypoint.points.size(), 1u);
  EXPECT_EQ(waypoint.points[0].title, "Caf\u00e9");

  std::string kml = "<kml><Placemark><LineString><coordinates>";
  // Writes pairs such as "7.000050 , 46.5", with blanks around the comma, so a pair can't simply
  // be split at white space. The index is appended as text, which makes the last latitude
  // 46.19999.
  for (int i = 0; i < 20000; ++i) kml += std::to_string(7 + i * 1e-5) + " , 46." + std::to_string(i) + " ";
  kml += "</coordinates></LineString></Placemark></kml>";
  // Over four slices long, so several cuts fall inside the coordinate list.
  ASSERT_GT(kml.size(), 4 * kSlice);
  const PointImport line = readPointImport("long.kml", kml);
  ASSERT_EQ(line.tracks.size(), 1u);
  ASSERT_EQ(line.tracks[0].points.size(), 20000u);
  EXPECT_DOUBLE_EQ(line.tracks[0].points[19999].latitude, std::stod("46.19999"));
  EXPECT_DOUBLE_EQ(line.tracks[0].points[19999].longitude, 7 + 19999 * 1e-5);
}

TEST(ReadPointImport, ReadsKmlPointsWithAbsoluteAltitudesOnly) {
  const PointImport import = readPointImport("summits.kml", fixture("multi.kml"));
  ASSERT_EQ(import.points.size(), 4u);
  EXPECT_EQ(import.points[0].title, "Twin lakes");
  EXPECT_EQ(import.points[1].title, "Twin lakes");
  EXPECT_EQ(import.points[0].description, "Two ponds");
  EXPECT_EQ(import.points[1].altitude, std::nullopt);  // no altitude mode
  EXPECT_EQ(import.points[2].title, "Peak");
  EXPECT_EQ(import.points[2].altitude, 1200);
  // The KML order "10,45" is turned round here too: latitude 45, longitude 10.
  EXPECT_EQ(import.points[2].point, (common::GeoPoint{45, 10}));
  EXPECT_EQ(import.points[3].title, "summits");
  EXPECT_EQ(import.points[3].altitude, std::nullopt);
  // The Placemark's two polygons come along as one region track.
  ASSERT_EQ(import.tracks.size(), 1u);
  // A region track carries its polygons as text, and this prefix marks that text as KML regions.
  EXPECT_TRUE(import.tracks[0].regionData->starts_with(kKmlRegionTextPrefix));
  EXPECT_TRUE(hasImportableContent(import));
}

TEST(HasImportableContent, NeedsPointsOrRegionsBesideLines) {
  const PointImport lines = readPointImport("lines.kml", fixture("lines.kml"));
  EXPECT_TRUE(lines.points.empty());
  ASSERT_EQ(lines.tracks.size(), 3u);  // walk, flight, field
  // There are no points, so the answer rests on the field region standing beside the two lines.
  EXPECT_TRUE(hasImportableContent(lines));

  PointImport onlyLines = lines;
  // Removes the field, which is last because regions follow lines; the walk and the flight remain.
  onlyLines.tracks.pop_back();
  EXPECT_FALSE(hasImportableContent(onlyLines));
  PointImport onlyRegions = lines;
  // Removes the two lines and leaves the field alone, which is not enough by itself either.
  onlyRegions.tracks.erase(onlyRegions.tracks.begin(), onlyRegions.tracks.begin() + 2);
  EXPECT_FALSE(hasImportableContent(onlyRegions));
  EXPECT_FALSE(hasImportableContent(PointImport{}));
}

TEST(ReadKmlTracks, TimesLinesAndPairsTrackCoordinates) {
  const std::string text = fixture("lines.kml");
  XmlStreamSource source("lines.kml", text);
  KmlFileContent content = readKmlFileContent(source);
  // Works on what the previous step collected: reading walks the XML once, and the tracks are made
  // from that content afterwards.
  const auto tracks = takeKmlTracks("lines.kml", content);
  ASSERT_EQ(tracks.size(), 3u);
  EXPECT_EQ(tracks[0].title, "Walk");
  // A TimeStamp before a TimeSpan wins, and a time stamp alone gives no span.
  EXPECT_FALSE(tracks[0].isTimed());
  EXPECT_EQ(tracks[1].title, "Flight");
  ASSERT_EQ(tracks[1].points.size(), 2u);  // the bad coordinate and its time are gone
  // Times and coordinates pair by position, so a dropped coordinate must take its time along, or
  // each later point would get the time of the one before it.
  EXPECT_EQ(tracks[1].points[1].time, 1714557720000);
  EXPECT_EQ(tracks[1].points[1].altitude, 300);
  EXPECT_TRUE(tracks[2].regionData.has_value());
  const std::string multi = fixture("multi.kml");
  XmlStreamSource multiSource("m.kml", multi);
  // This is the name that titles unnamed lines, as "Later folder" does above.
  EXPECT_EQ(readKmlFileContent(multiSource).firstFolderName, "Summits");
}

}  // namespace
}  // namespace orvane::map
