/*
 * Feeds small GPX and KML texts through a document reader and an XML stream into the path readers,
 * then compares the name and points that come out. The cases fix which points are dropped, where
 * the name comes from when the document has none, and how KML content that arrives late changes
 * the result. The last tests cover the opposite direction, points written as line text or JSON,
 * and the error for broken XML.
 */
#include "user_data/tracks/core/path_import.h"

#include <gtest/gtest.h>

#include "common/archive/core/document_reader.h"
#include "user_data/tracks/track_xml_stream.h"

namespace orvane::user_data {
namespace {

// The reader and stream end with this call, so the PathImport must own its strings and points.
PathImport gpxPath(std::string_view fileName, std::string_view text) {
  common::TextDocumentReader document(text);
  TrackXmlStream stream(document);
  return readGpxPath(fileName, stream);
}

PathImport kmlPath(std::string_view fileName, std::string_view text) {
  common::TextDocumentReader document(text);
  TrackXmlStream stream(document);
  return readKmlPath(fileName, stream);
}

// Takes latitude first, as GPX attributes are usually written, whereas KML puts longitude first:
// "8.1,47.1,400" is at(47.1, 8.1, 400).
PathImportPoint at(double latitude, double longitude, std::optional<double> altitude = std::nullopt,
             std::optional<std::string> time = std::nullopt) {
  return {latitude, longitude, altitude, std::move(time)};
}

// A point needs a numeric latitude and longitude, so "north" and the missing lat cost two of the
// five. An unreadable elevation loses only the altitude, and an empty time element gives an empty
// string, not an absent time.
TEST(GpxPath, NamesAndPointsOfTheTrackPoints) {
  const auto path = gpxPath("walks/ridge.gpx", R"(<gpx xmlns="http://www.topografix.com/GPX/1/1">
    <metadata><name>  Ridge walk  </name></metadata>
    <trk><name>Track name</name><trkseg>
      <trkpt lat="46.5" lon="7.5"><ele>1500.5</ele><time> 2024-05-01T10:00:00Z </time></trkpt>
      <trkpt lat="46.6" lon="7.6"><time></time></trkpt>
      <trkpt lat="north" lon="7.7"><ele>1</ele></trkpt>
      <trkpt lon="7.8"/>
      <trkpt lat="46.9" lon="7.9"><ele>high</ele></trkpt>
    </trkseg></trk>
  </gpx>)");
  EXPECT_EQ(path.name, "Ridge walk") << "the first name element anywhere";
  EXPECT_EQ(path.points, (std::vector<PathImportPoint>{at(46.5, 7.5, 1500.5, "2024-05-01T10:00:00Z"), at(46.6, 7.6, {}, ""),
                                                 at(46.9, 7.9)}));
}

TEST(GpxPath, WithoutANameTheFileStem) {
  EXPECT_EQ(gpxPath("/tmp/ morning.run.gpx", "<gpx><trk/></gpx>").name, "morning.run");
  // The blank name counts as none, and the stem left of ".gpx" is blank too, so the fixed title is
  // used.
  EXPECT_EQ(gpxPath("/tmp/ .gpx", "<gpx><metadata><name> </name></metadata></gpx>").name, "Imported file");
  // Backslashes separate folders as well, and the extension is removed whatever its case.
  EXPECT_EQ(importedPathTitle("a\\b\\Lake.KML"), "Lake");
  EXPECT_EQ(importedPathTitle(" "), "Imported file");
  EXPECT_EQ(importedPathTitle(""), "Imported file");
}

// Tuples are split at white space and need two numbers: "bad,47.4" has no longitude and "8.5" no
// latitude, so both are dropped. The second placemark adds nothing.
TEST(KmlPath, FirstLineStringOnly) {
  const auto path = kmlPath("coast.kml", R"(<kml xmlns="http://www.opengis.net/kml/2.2"><Document>
    <Placemark><name> Coast </name><LineString><coordinates>
      8.1,47.1,400 8.2,47.2
      8.3, 47.3  bad,47.4  8.5
    </coordinates></LineString></Placemark>
    <Placemark><LineString><coordinates>9,48 9.1,48.1</coordinates></LineString></Placemark>
  </Document></kml>)");
  EXPECT_EQ(path.name, "Coast");
  // "8.3," and "47.3" are two tuples of one piece each once the blank splits them.
  EXPECT_EQ(path.points, (std::vector<PathImportPoint>{at(47.1, 8.1, 400.0), at(47.2, 8.2)}));
}

// The unreadable second coordinate is dropped before times are matched, so the third coordinate
// takes the second time, 10:01, and the 10:02 entry is unused.
TEST(KmlPath, TimedTrackTakesTheNthTimeForTheNthPointKept) {
  const auto path = kmlPath("flight.kml", R"(<kml xmlns="http://www.opengis.net/kml/2.2"
      xmlns:gx="http://www.google.com/kml/ext/2.2"><Document><Placemark><name></name><gx:Track>
    <when>2024-05-01T10:00:00Z</when><when> 2024-05-01T10:01:00Z </when><when>2024-05-01T10:02:00Z</when>
    <gx:coord>8.1 47.1 500</gx:coord><gx:coord>oops 47.2</gx:coord><gx:coord>8.3 47.3</gx:coord>
  </gx:Track></Placemark></Document></kml>)");
  EXPECT_EQ(path.name, "flight") << "an empty placemark name gives the file stem";
  EXPECT_EQ(path.points, (std::vector<PathImportPoint>{at(47.1, 8.1, 500.0, "2024-05-01T10:00:00Z"),
                                                 at(47.3, 8.3, {}, "2024-05-01T10:01:00Z")}));
}

// What the reader only learns later in the document: a LineString after
// the coords, times after the coords, a child's text after all the own
// text ("3," and "4" around the child make "3,4" and then "9 ")
TEST(KmlPath, WhatComesLaterStillCounts) {
  struct Case {
    const char* what;
    std::string kml;
    std::vector<PathImportPoint> points;
  };
  // In the first case the point from the coord is already read but gives way to the LineString. In
  // the second, one time serves two points, so the later point has none. In the third, the joined
  // text is "1,2 3,49 ", which gives latitude 49 at longitude 3.
  const std::vector<Case> cases = {
      {"a LineString after the coords is the path",
       R"(<kml><gx:Track><gx:coord>1 2</gx:coord></gx:Track><LineString><coordinates>3,4</coordinates></LineString>
          <LineString><coordinates>5,6</coordinates></LineString></kml>)",
       {at(4, 3)}},
      {"times after the coords", "<kml><coord>1 2</coord><coord>3 4</coord><when>t1</when></kml>",
       {at(2, 1, {}, "t1"), at(4, 3)}},
      {"a child's text follows the coordinates' own text",
       "<kml><LineString><coordinates>1,2 3,<b>9 </b>4</coordinates></LineString></kml>", {at(2, 1), at(49, 3)}},
  };
  for (const Case& c : cases) EXPECT_EQ(kmlPath("k.kml", c.kml).points, c.points) << c.what;
  std::string longLine = "<kml><LineString><coordinates>";
  // Builds roughly 319,000 characters. A number cut at a slice boundary could add, lose or alter a
  // point; the count and the last longitude, 7.29999 from i = 29999, are checked for that.
  for (int i = 0; i < 30000; ++i) longLine += " 7." + std::to_string(i) + ",46";
  const auto path = kmlPath("long.kml", longLine + "</coordinates></LineString></kml>");
  ASSERT_EQ(path.points.size(), 30000u) << "a text over many slices";
  EXPECT_EQ(path.points.back(), at(46, 7.29999));
}

TEST(PathMarkerText, PointJsonAndLineText) {
  const std::vector<PathImportPoint> points{at(47.5, 8.25, 12.0, "t1"), at(47.0, -8.0, {}, ""), at(1e-7, 1.5e21)};
  // Longitude comes first and the time is left out. Whole numbers keep ".0", and very small or
  // large ones use the shortest exponent form.
  EXPECT_EQ(pathLineText(points), "kml_linestring 8.25,47.5,12.0 -8.0,47.0 1.5e+21,1e-7");
  EXPECT_EQ(pathPointJson(points[0]).dump(), R"({"lat":47.5,"lon":8.25,"altitudeMeters":12.0,"time":"t1"})");
  // An empty time is omitted just like a missing altitude, so no empty string reaches the JSON.
  EXPECT_EQ(pathPointJson(points[1]).dump(), R"({"lat":47.0,"lon":-8.0})");
  EXPECT_EQ(pathLineText({}), "kml_linestring");
}

// The trkpt is closed by the wrong end tag; the caller gets an exception, not a partial path.
TEST(PathImportXml, MalformedTextThrows) {
  EXPECT_THROW(gpxPath("x.gpx", "<gpx><trkpt></gpx>"), TrackXmlError);
}

}  // namespace
}  // namespace orvane::user_data
