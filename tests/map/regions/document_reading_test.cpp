/*
 * Checks that a map document reads the same whichever way it arrives: as text in memory, as a
 * plain file or packed in a KMZ. The text reading is the reference, and the file and KMZ readings
 * are compared with it through expectSame, errors included. Small fixtures cover valid, cut-off
 * and broken input, while generated documents of several hundred kilobytes make the reader work
 * through its input in pieces. Fixed counts at the end show that the readings agree on real
 * content and not on nothing.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/archive/imported_document.h"
#include "map/regions/region_file_reading.h"
#include "map/regions/xml_document_reader.h"
#include "support/zip_writer.h"

namespace orvane::map {
namespace {

// A file that cannot be opened gives an empty string, not an exception; the test below asserts
// that the text is not empty.
std::string fixture(const std::string& name) {
  std::ifstream file(std::string(ORVANE_REGION_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

// What a reading gave: the points and tracks, the region sets, or the error.
struct Reading {
  PointImport content{};
  std::vector<KmlRegionSet> regions{};
  std::optional<std::string> error{};
};

// Lets `read` fill the reading step by step and turns an XmlDocumentError into data that can be
// compared. What was assigned before the throw stays, so a failing point import leaves the regions
// empty. Other exceptions pass through and fail the test.
template <typename Read>
Reading readingOf(Read read) {
  Reading reading;
  try {
    read(reading);
  } catch (const XmlDocumentError& error) {
    reading.error = error.what();
  }
  return reading;
}

void expectSame(const Reading& a, const Reading& b, const std::string& what) {
  EXPECT_EQ(a.error, b.error) << what;
  EXPECT_EQ(a.content.points, b.content.points) << what;
  EXPECT_EQ(a.content.tracks, b.content.tracks) << what;
  EXPECT_EQ(a.regions, b.regions) << what;
}

// A GPX of many points: its text crosses many of the reader's slices.
std::string longGpx() {
  std::string text = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><trk><name>Long</name><trkseg>\n";
  // Latitudes run from 45 to 45.4999; the step of 1e-4 survives std::to_string, which writes six
  // decimals.
  for (int i = 0; i < 5000; ++i) {
    text += "  <trkpt lat=\"" + std::to_string(45 + i * 1e-4) + "\" lon=\"" + std::to_string(7 + i * 1e-4) +
            "\"><ele>" + std::to_string(1000 + i) + "</ele><time>2024-05-01T10:00:00Z</time></trkpt>\n";
  }
  return text + "</trkseg></trk></gpx>\n";
}

// A KML of many placemarks, points and polygons, as long.
std::string longKml() {
  std::string text = "<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>\n";
  for (int i = 0; i < 3000; ++i) {
    const std::string x = std::to_string(7 + i * 1e-3);
    // The é takes two bytes in UTF-8, so a slice may end in the middle of a character.
    text += "<Placemark><name>P\u00e9ak " + std::to_string(i) + "</name><Point><coordinates>" + x +
            ",46,1200</coordinates></Point></Placemark>\n";
    // One area for every tenth point: 300 polygons beside the 3000 points.
    if (i % 10 == 0) {
      text += "<Placemark><name>Area " + std::to_string(i) + "</name><Polygon><outerBoundaryIs><LinearRing>"
              "<coordinates>" + x + ",46 " + x + ",46.1 7.5,46.1 " + x + ",46</coordinates>"
              "</LinearRing></outerBoundaryIs></Polygon></Placemark>\n";
    }
  }
  return text + "</Document></kml>\n";
}

// A KML of one path of 20,000 points in one coordinates text, far longer
// than a text the reader is given at once.
std::string longPathKml() {
  std::string text = "<kml><Document><Placemark><name>Ridge</name><LineString><coordinates>\n";
  for (int i = 0; i < 20000; ++i) {
    text += "  " + std::to_string(7 + i * 1e-5) + "," + std::to_string(46 + i * 1e-5) + ",1500\n";
  }
  return text + "</coordinates></LineString></Placemark></Document></kml>\n";
}

// The same file read from the disk, from a KMZ around it and from its text in
// memory gives the same points, tracks and regions, or the same error.
TEST(DocumentReading, AFileReadsAsItsText) {
  QTemporaryDir folder;
  struct Case {
    std::string name;
    std::string text;
  };
  std::vector<Case> cases;
  for (const char* name : {"one_waypoint_one_track.gpx", "waypoints.gpx", "truncated.gpx", "lines.kml",
                           "multi.kml", "path_only.kml", "rings.kml", "styles.kml", "broken.kml", "empty.kml"}) {
    cases.push_back({name, fixture(name)});
    // Without this check an unread fixture would compare as equal, empty on every route.
    ASSERT_FALSE(cases.back().text.empty()) << name;
  }
  cases.push_back({"long.gpx", longGpx()});
  cases.push_back({"long.kml", longKml()});
  cases.push_back({"path.kml", longPathKml()});
  for (const Case& c : cases) {
    const std::string path = folder.filePath(QString::fromStdString(c.name)).toStdString();
    // The temporary stream closes at the end of the statement, so the text is on the disk before
    // it is read back.
    std::ofstream(path, std::ios::binary) << c.text;
    const std::string title = std::filesystem::path(c.name).stem().string();
    const Reading fromText = readingOf([&](Reading& r) {
      r.content = readPointImport(c.name, c.text);
      r.regions = readKmlRegions(title, c.text, true, c.name);
    });
    const auto fromDocument = [&](const common::ImportedDocument& document) {
      return readingOf([&](Reading& r) {
        r.content = readPointImport(document);
        r.regions = readKmlRegions(title, document, true, document.name());
      });
    };
    expectSame(fromText, fromDocument(common::ImportedDocument::file(path)), c.name + " from its file");
    if (c.name.ends_with(".kml")) {
      const std::string kmzPath = folder.filePath(QString::fromStdString(title + ".kmz")).toStdString();
      // The icon comes first in the archive, so the KML has to be found among the entries. For
      // broken.kml the error must still be the one of the text reading, although the entry is
      // called doc.kml.
      std::ofstream(kmzPath, std::ios::binary) << orvane::testing::zipArchive(
          {{.path = "files/icon.png", .content = "png"}, {.path = "doc.kml", .content = c.text}});
      expectSame(fromText, fromDocument(common::ImportedDocument::kmzFile(kmzPath)), c.name + " from a KMZ");
    }
  }
  // The cases read what they should: a track, a region, an error.
  const Reading longOne = readingOf([&](Reading& r) { r.content = readPointImport("long.gpx", longGpx()); });
  ASSERT_EQ(longOne.content.tracks.size(), 1u);
  EXPECT_EQ(longOne.content.tracks[0].points.size(), 5000u);
  const Reading longAreas = readingOf([&](Reading& r) {
    r.content = readPointImport("long.kml", longKml());
    r.regions = readKmlRegions("long", longKml());
  });
  // The 300 polygons must not add to the points.
  EXPECT_EQ(longAreas.content.points.size(), 3000u);
  ASSERT_FALSE(longAreas.regions.empty());
  const Reading path = readingOf([&](Reading& r) { r.content = readPointImport("path.kml", longPathKml()); });
  ASSERT_EQ(path.content.tracks.size(), 1u);
  ASSERT_EQ(path.content.tracks[0].points.size(), 20000u);
  // The last point shows that the end of the long text is not lost: 7 + 19999 * 1e-5 is 7.19999.
  EXPECT_DOUBLE_EQ(path.content.tracks[0].points.back().longitude, 7 + 19999 * 1e-5);
  const Reading broken =
      readingOf([&](Reading& r) { r.content = readPointImport("broken.kml", fixture("broken.kml")); });
  ASSERT_TRUE(broken.error);
  EXPECT_TRUE(broken.error->starts_with("broken.kml: line 2")) << *broken.error;
}

}  // namespace
}  // namespace orvane::map
