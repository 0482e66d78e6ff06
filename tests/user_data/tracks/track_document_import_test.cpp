#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/archive/imported_document.h"
#include "support/zip_writer.h"
#include "user_data/tracks/ports.h"
#include "user_data/tracks/track_file_import.h"

namespace orvane::user_data {
namespace {

// The tracks a reading gave, or its message.
struct Imported {
  std::vector<ParsedTrack> tracks{};
  std::string message{};
};

Imported imported(const std::function<std::vector<ParsedTrack>()>& read) {
  try {
    return {read(), ""};
  } catch (const TrackImportError& error) {
    return {{}, error.what()};
  }
}

// A region reader that names the title and the size of the text it was
// given, so that a region track shows it read the whole document.
class TrackDocumentImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = tracksKmlRegionsPort.exchange(TracksKmlRegionsPort{[](std::string_view title, std::string_view text) {
      return std::vector<KmlRegionTrack>{{std::string(title) + ":" + std::to_string(text.size()), "kml_region {}"}};
    }});
  }
  void TearDown() override { tracksKmlRegionsPort.exchange(std::move(previous_)); }

  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = folder_.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::optional<TracksKmlRegionsPort> previous_;
  QTemporaryDir folder_;
};

// A track file read from the disk (and a KML file from a KMZ around it)
// gives the tracks, or the message, that its text gives.
TEST_F(TrackDocumentImportTest, AFileImportsAsItsText) {
  const std::string points = R"(<trkpt lat="46.5" lon="7.5"><ele>1500</ele><time>2024-05-01T10:00:00Z</time></trkpt>
    <trkpt lat="46.6" lon="7.6"><ele>1400</ele><time>2024-05-01T10:05:00Z</time></trkpt>)";
  std::string longGpx = "<gpx><trk><name>Long</name><trkseg>";
  for (int i = 0; i < 2000; ++i) longGpx += points;
  longGpx += "</trkseg></trk></gpx>";
  std::string longPath = "<kml><Placemark><name>Ridge</name><LineString><coordinates>\n";
  for (int i = 0; i < 20000; ++i) longPath += "  " + std::to_string(7 + i * 1e-5) + ",46,1500\n";
  longPath += "</coordinates></LineString></Placemark></kml>";
  struct Case {
    std::string name;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"day.gpx", "<?xml version=\"1.0\"?>\n<gpx><trk><name>Day</name><trkseg>" + points + "</trkseg></trk></gpx>"},
      {"long.gpx", longGpx},
      {"walk.kml", R"(<kml xmlns:gx="http://www.google.com/kml/ext/2.2"><Placemark><name>Walk</name>
        <LineString><coordinates>8,46 8.1,46.1</coordinates></LineString></Placemark>
        <Placemark><gx:Track><when>2024-05-01T10:00:00Z</when><when>2024-05-01T10:01:00Z</when>
        <gx:coord>8 46 100</gx:coord><gx:coord>8.1 46.1 110</gx:coord></gx:Track></Placemark></kml>)"},
      {"ridge.kml", longPath},
      {"bad.gpx", "<gpx><trk></gpx>"},
      {"bad.kml", "<kml><Placemark></kml>"},
      {"blank.gpx", "\n\n\n<gpx><trk></gpx>"},
      // Blank lines beyond the reader's first slice still count in the line of an error.
      {"far.gpx", std::string(70000, '\n') + "<gpx><trk></gpx>"},
      {"nothing.gpx", "<gpx/>"},
      {"log.json", R"([{"lat":1,"lon":2},{"lat":1.1,"lon":2.1}])"},
      {"log.csv", "time,latitude,longitude,altitude\n0,1,1,0\n5,1,2,1\n"},
  };
  for (const Case& c : cases) {
    const Imported fromText = imported([&] { return importTrackFile(c.name, c.text); });
    const auto fromFile = common::ImportedDocument::file(write(c.name, c.text));
    const Imported fromDocument = imported([&] { return importTrackFile(fromFile); });
    EXPECT_EQ(fromDocument.tracks, fromText.tracks) << c.name;
    EXPECT_EQ(fromDocument.message, fromText.message) << c.name;
    if (c.name.ends_with(".kml")) {
      const std::string stem = c.name.substr(0, c.name.size() - 4);
      const auto kmz = common::ImportedDocument::kmzFile(
          write(stem + ".kmz", orvane::testing::zipArchive({{.path = "doc.kml", .content = c.text}})));
      const Imported fromKmz = imported([&] { return importTrackFile(kmz); });
      EXPECT_EQ(fromKmz.tracks, fromText.tracks) << c.name << " in a KMZ";
      EXPECT_EQ(fromKmz.message, fromText.message) << c.name << " in a KMZ";
    }
  }
  // What the cases read.
  const auto message = [&](const std::string& name) {
    for (const Case& c : cases) {
      if (c.name == name) return imported([&] { return importTrackFile(c.name, c.text); }).message;
    }
    return std::string();
  };
  EXPECT_TRUE(message("blank.gpx").starts_with("That GPX could not be read: line 4, column ")) << message("blank.gpx");
  EXPECT_TRUE(message("far.gpx").starts_with("That GPX could not be read: line 70001, column ")) << message("far.gpx");
  EXPECT_EQ(message("nothing.gpx"), "That file has no usable track points.");
  const Imported walk = imported([&] { return importTrackFile(cases[2].name, cases[2].text); });
  ASSERT_EQ(walk.tracks.size(), 3u) << walk.message;
  EXPECT_EQ(walk.tracks[0].title, "walk:" + std::to_string(cases[2].text.size()));
  EXPECT_EQ(importTrackFile(cases[1].name, cases[1].text)[0].samples.size(), 4000u);
  // A text far longer than the reader is given at once reads whole.
  const auto ridge = importTrackFile(cases[3].name, cases[3].text);
  ASSERT_EQ(ridge.size(), 2u);
  EXPECT_EQ(ridge[1].samples.size(), 20000u);
}

// With a reader of documents in the port, a KML document goes to it and is
// never read whole for the text reader.
TEST_F(TrackDocumentImportTest, AKmlDocumentGoesToTheDocumentRegionReader) {
  tracksKmlRegionsPort.exchange(TracksKmlRegionsPort{
      .readKmlRegionTracks = [](std::string_view, std::string_view) -> std::vector<KmlRegionTrack> {
        ADD_FAILURE() << "the text reader was asked";
        return {};
      },
      .readKmlRegionTracksOfDocument =
          [](std::string_view title, const common::ImportedDocument& document) {
            return std::vector<KmlRegionTrack>{{std::string(title) + " of " + document.name(), "kml_region {}"}};
          },
  });
  const auto tracks = importTrackFile(common::ImportedDocument::file(write("areas.kml", "<kml/>")));
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0].title, "areas of areas.kml");
}

}  // namespace
}  // namespace orvane::user_data
