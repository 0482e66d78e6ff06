/*
 * Checks how a track file's name and text lead to a reader: importTrackFile chooses by the
 * extension, sniffTrackFile by the content. The tests look at the titles, kinds and sample counts
 * that come back, or at the message of the TrackImportError. KML regions come from a reader
 * installed in tracksKmlRegionsPort, which is shared by all tests of the process, so a test that
 * exchanges it has to put the previous one back. The last test reads a TrackXmlStream directly.
 */
#include "user_data/tracks/track_file_import.h"

#include <gtest/gtest.h>

#include <functional>

#include "user_data/tracks/ports.h"
#include "common/archive/core/document_reader.h"
#include "user_data/tracks/track_xml_stream.h"

namespace orvane::user_data {
namespace {

// Only a TrackImportError becomes a message; an exception of another type passes through and fails
// the test. "(no error)" makes a read that wrongly succeeds show up in the comparison.
std::string importMessage(const std::function<void()>& read) {
  try {
    read();
  } catch (const TrackImportError& error) {
    return error.what();
  }
  return "(no error)";
}

// The track itself has no name, so its title has to come from the metadata, with the entity
// decoded.
const char* kGpx = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">
  <metadata><name>Day &amp; night</name></metadata>
  <trk><trkseg>
    <trkpt lat="46.5" lon="7.5"><ele>1500</ele></trkpt>
    <trkpt lat="46.6" lon="7.6"><ele>1400</ele></trkpt>
  </trkseg></trk>
</gpx>)";

// A KML region reader that names the title it was given, so the tests see
// that the KML reader ran.
class KmlReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = tracksKmlRegionsPort.exchange(TracksKmlRegionsPort{[](std::string_view defaultTitle, std::string_view) {
      return std::vector<KmlRegionTrack>{{"kml:" + std::string(defaultTitle), "kml_region {}"}};
    }});
  }
  void TearDown() override { tracksKmlRegionsPort.exchange(std::move(previous_)); }
  std::optional<TracksKmlRegionsPort> previous_;
};

TEST_F(KmlReaderTest, ReaderByExtensionInAnyCase) {
  const auto gpx = importTrackFile("/t/track.GPX", kGpx);
  ASSERT_EQ(gpx.size(), 1u);
  EXPECT_EQ(gpx[0].title, "Day & night");
  EXPECT_EQ(gpx[0].kind, TrackKind::trail);
  EXPECT_EQ(importTrackFile("/t/a.kml", "<kml/>")[0].title, "kml:a");
  EXPECT_EQ(importTrackFile("/t/a.json", R"([{"lat":1,"lon":2},{"lat":1.1,"lon":2.1}])").size(), 1u);
  EXPECT_EQ(importTrackFile("/t/a.csv", "time,latitude,longitude,altitude\n0,1,1,0\n5,1,2,1\n")[0].kind,
            TrackKind::rocket);
}

TEST_F(KmlReaderTest, ReaderByContentWithoutAKnownExtension) {
  EXPECT_EQ(sniffTrackFile("/t/noext", kGpx)[0].title, "Day & night");
  EXPECT_EQ(sniffTrackFile("/t/noext", "  <?xml version=\"1.0\"?><kml></kml>")[0].title, "kml:noext");
  // One point is enough here, while importTrackFile turns away a file whose only track has a
  // single sample.
  EXPECT_EQ(sniffTrackFile("/t/x.txt", "\n {\"points\":[{\"lat\":1,\"lon\":2}]}").size(), 1u);
  EXPECT_EQ(sniffTrackFile("/t/x.txt", "Time,Latitude,Longitude,Altitude\n0,1,1,0\n5,1,2,1\n").size(), 1u);
  // The message gives the file's name without its folder.
  EXPECT_EQ(importMessage([] { sniffTrackFile("/t/notes.txt", "a,b,c\n1,2,3\n"); }),
            "Unsupported track file: notes.txt");
  EXPECT_EQ(importMessage([] { sniffTrackFile("/t/blank", ""); }), "Unsupported track file: blank");
}

TEST_F(KmlReaderTest, KeepsRegionsAndTracksOfTwoSamples) {
  EXPECT_EQ(importMessage([] { importTrackFile("/t/one.json", R"([{"lat":1,"lon":2}])"); }),
            "That file has no usable track points.");
  // The two rows belong to different stages and so do not make one track of two samples; without
  // the stage column, two such rows import.
  EXPECT_EQ(importMessage([] { importTrackFile("/t/one.csv", "time,latitude,longitude,altitude,stage\n0,1,1,0,1\n5,1,2,1,2\n"); }),
            "That file has no usable track points.");
  // A region needs no samples.
  EXPECT_EQ(importTrackFile("/t/area.kml", "<kml/>").size(), 1u);
}

TEST(TrackFileImport, ErrorsOfTheReadersReachTheCaller) {
  EXPECT_TRUE(importMessage([] { importTrackFile("/t/bad.gpx", "<gpx><trk></gpx>"); })
                  .starts_with("That GPX could not be read: line "));
  EXPECT_TRUE(importMessage([] { importTrackFile("/t/empty.gpx", ""); }).starts_with("That GPX could not be read: "));
  EXPECT_TRUE(importMessage([] { importTrackFile("/t/bad.json", "{"); }).starts_with("That JSON could not be read: "));
  // With the root this makes 301 open elements and no closing tag. The depth error has to come
  // before the end of the text is reached, or the message would be about the missing end tags.
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<a>";
  EXPECT_TRUE(importMessage([&] { importTrackFile("/t/deep.gpx", "<gpx>" + deep); }).find("nested too deeply") !=
              std::string::npos);
}

TEST(TrackFileImport, NestedEntitiesAreNotExpandedWithoutBound) {
  // Nine levels of ten references each would expand to a gigabyte of text.
  std::string doctype = "<!DOCTYPE gpx [<!ENTITY e0 \"laugh\">";
  for (int level = 1; level < 10; ++level) {
    doctype += "<!ENTITY e" + std::to_string(level) + " \"";
    for (int i = 0; i < 10; ++i) doctype += "&e" + std::to_string(level - 1) + ";";
    doctype += "\">";
  }
  doctype += "]>";
  const std::string gpx = doctype + R"(<gpx><trk><name>&e9;</name><trkseg>
    <trkpt lat="46.5" lon="7.5"/><trkpt lat="46.6" lon="7.6"/></trkseg></trk></gpx>)";
  EXPECT_TRUE(importMessage([&] { importTrackFile("/t/laughs.gpx", gpx); }).starts_with("That GPX could not be read: "));
  // A small entity of the document is still read.
  std::string small = gpx;
  // The entity declarations refer only to e0 to e8, so the first "&e9;" found is the one in the
  // name. All the declarations stay in the text, which shows that declaring them is not what gets
  // refused.
  small.replace(small.find("&e9;"), 4, "&e1;");
  const auto tracks = importTrackFile("/t/small.gpx", small);
  ASSERT_EQ(tracks.size(), 1u);
  // e1 is ten times "laugh": 10 * 5 = 50 characters.
  EXPECT_EQ(tracks[0].title.size(), 50u);
}

TEST(TrackFileImport, KmlWithoutTheRegionReaderKeepsItsLines) {
  // An empty port leaves only the lines of a KML file, so a document without any has nothing to
  // import.
  auto previous = tracksKmlRegionsPort.exchange(std::nullopt);
  EXPECT_EQ(importMessage([] { importTrackFile("/t/a.kml", "<kml/>"); }), "That file has no usable track points.");
  const auto tracks = importTrackFile(
      "/t/a.kml", "<kml><Placemark><LineString><coordinates>8,46 8.1,46.1</coordinates></LineString></Placemark></kml>");
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0].title, "a");
  EXPECT_TRUE(importMessage([] { importTrackFile("/work/trips/bad.kml", "<kml><Placemark></kml>"); })
                  .starts_with("That KML could not be read: line 1, column "));
  tracksKmlRegionsPort.exchange(std::move(previous));
}

TEST(TrackXmlStream, LocalNamesAttributesAndText) {
  common::TextDocumentReader document(
      R"(<g:gpx xmlns:g="urn:x"><g:trk g:a="1"><name> A <![CDATA[&b]]></name></g:trk></g:gpx>)");
  TrackXmlStream stream(document);
  std::string seen;
  for (auto event = stream.next(); event != TrackXmlStream::Event::endOfDocument; event = stream.next()) {
    if (event == TrackXmlStream::Event::startElement) {
      seen += "<" + stream.name() + " " + stream.qualifiedName();
      // Attribute names come without their prefix, so g:a is listed as a.
      for (const auto& [name, value] : stream.attributes()) seen += " " + name + "=" + value;
      seen += ">";
    } else if (event == TrackXmlStream::Event::characters) {
      // The brackets show where each text event begins and ends: the CDATA section arrives as its
      // own event, and the blanks around "A" are kept.
      seen += "[" + stream.text() + "]";
    } else {
      seen += "/";
    }
  }
  // A declaration is an attribute of its own, named by its prefix.
  EXPECT_EQ(seen, "<gpx g:gpx g=urn:x><trk g:trk a=1><name name>[ A ][&b]///");
}

}  // namespace
}  // namespace orvane::user_data
