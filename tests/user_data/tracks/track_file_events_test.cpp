/*
 * Feeds small GPX and KML texts through a TrackXmlStream into readGpxTrackFile and readKmlTracks
 * and checks the tracks that come out. The table tests flatten the tracks to one line with summary
 * and run each text twice, whole and one byte a read, so a result may not depend on where the
 * input is cut. Separate tests check the fields summary leaves out, such as colour, heading and
 * speed. The last one checks that an error of the stream leaves both readers with its position and
 * wording unchanged.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/archive/core/document_reader.h"
#include "user_data/tracks/core/kml_track_reader.h"
#include "user_data/tracks/core/track_gpx_reader.h"
#include "user_data/tracks/track_xml_stream.h"

namespace orvane::user_data {
namespace {

// A document that gives one byte a read, so that every event crosses slices.
class ByteAtATime final : public common::DocumentReader {
 public:
  explicit ByteAtATime(std::string_view text) : text_(text) {}
  std::size_t read(char* buffer, std::size_t size) override {
    // Capping the size at 1 still lets a request for 0 bytes through as 0, and the end of the text
    // is reported just as the wrapped reader reports it.
    return text_.read(buffer, std::min<std::size_t>(size, 1));
  }

 private:
  common::TextDocumentReader text_;
};

// The path is only a name and no file is opened. Its stem, "Day out", is the title expected when
// the document gives none. A ByteAtATime binds to this overload, while a string goes to the one
// taking a string_view.
std::vector<ParsedTrack> gpxTracks(common::DocumentReader& document) {
  TrackXmlStream stream(document);
  return readGpxTrackFile("/trips/Day out.gpx", stream);
}

std::vector<ParsedTrack> gpxTracks(std::string_view text) {
  common::TextDocumentReader document(text);
  return gpxTracks(document);
}

std::vector<ParsedTrack> kmlTracks(common::DocumentReader& document) {
  TrackXmlStream stream(document);
  return readKmlTracks("/trips/Day out.kml", stream);
}

std::vector<ParsedTrack> kmlTracks(std::string_view text) {
  common::TextDocumentReader document(text);
  return kmlTracks(document);
}

// "title: lat lon[ ele][ @mm:ss][ |]; ..." for every track; "|" marks a segment start.
std::string summary(const std::vector<ParsedTrack>& tracks) {
  std::string text;
  for (const ParsedTrack& track : tracks) {
    if (!text.empty()) text += " / ";
    text += track.title + ":";
    for (const KmlPoint& sample : track.samples) {
      char part[80];
      // Latitude is printed first, so the KML coordinates "8,46", which give the longitude first,
      // show up as "46 8". %g drops trailing zeros, which lets the expected texts use short
      // numbers.
      std::snprintf(part, sizeof part, " %g %g", sample.latitude, sample.longitude);
      text += part;
      if (sample.altitude) {
        std::snprintf(part, sizeof part, " %g", *sample.altitude);
        text += part;
      }
      if (sample.time) {
        // Sample times are in milliseconds. 12:02:00+02:00 is 10:02 UTC, which leaves 120 seconds
        // and prints as "@02:00".
        const std::int64_t seconds = *sample.time / 1000 - 1714557600;  // from 2024-05-01T10:00Z
        std::snprintf(part, sizeof part, " @%02lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
        text += part;
      }
      // The mark follows the sample that starts a segment. The first sample of a track carries
      // none in the expected texts, even where a segment element opens there.
      if (sample.seg) text += " |";
      text += ";";
    }
  }
  return text;
}

TEST(GpxTrackEvents, TracksRoutesNamesTimesAndElevations) {
  struct Case {
    const char* what;
    std::string gpx;
    std::string expected;
  };
  // In the first case the empty segment adds no mark of its own, and the time without a zone is
  // read as UTC. In the "Flat" case the segment sits inside another element, so the track has no
  // segment of its own and both points count. In the CDATA case the "&" from CDATA does not join
  // the "amp;" after it into an entity, so the title keeps both as plain text.
  const std::vector<Case> cases = {
      {"segments, each after the first starting a segment; times with and without a zone",
       R"(<gpx><trk><name>Ridge</name><trkseg><trkpt lat="46.5" lon="7.5"><ele>1500</ele>
          <time>2024-05-01T10:00:00Z</time></trkpt><trkpt lat="46.6" lon="7.6"><ele> 1400 </ele>
          <time>2024-05-01T10:01:00</time></trkpt></trkseg><trkseg/><trkseg><trkpt lat="46.7" lon="7.7">
          <time>2024-05-01T12:02:00+02:00</time></trkpt></trkseg></trk></gpx>)",
       "Ridge: 46.5 7.5 1500 @00:00; 46.6 7.6 1400 @01:00; 46.7 7.7 @02:00 |;"},
      {"tracks before routes; the metadata's name titles the unnamed; waypoints are no track",
       R"(<gpx><rte><rtept lat="1" lon="2"/><rtept lat="1.1" lon="2.1"/></rte><wpt lat="5" lon="5"><name>W</name></wpt>
          <metadata><name> Alps </name></metadata><trk><trkpt lat="3" lon="4"/></trk></gpx>)",
       "Alps: 3 4; / Alps: 1 2; 1.1 2.1;"},
      {"only the first metadata names the file; without it the file does",
       R"(<gpx><metadata><desc>x</desc></metadata><metadata><name>Later</name></metadata>
          <trk><trkpt lat="3" lon="4"/></trk></gpx>)",
       "Day out: 3 4;"},
      {"with segments, a point outside them is left out; without, every point inside counts",
       R"(<gpx><trk><trkpt lat="9" lon="9"/><trkseg><trkpt lat="1" lon="1"/></trkseg></trk>
          <trk><name>Flat</name><x><trkpt lat="2" lon="2"/><trkseg><trkpt lat="3" lon="3"/></trkseg></x></trk></gpx>)",
       "Day out: 1 1; / Flat: 2 2; 3 3;"},
      {"a point needs both numbers; prefixes are dropped; a blank first name falls back",
       R"(<g:gpx xmlns:g="urn:g"><g:trk><g:name> </g:name><g:name>Second</g:name><g:trkseg>
          <g:trkpt lat="x" lon="1"/><g:trkpt lon="1"/><g:trkpt g:lat="4" lon="5"/></g:trkseg></g:trk></g:gpx>)",
       "Day out: 4 5;"},
      {"the first ele child only; its name from CDATA and entities",
       R"(<gpx><trk><name><![CDATA[A&]]>amp;B &lt;C&gt;</name>
          <trkpt lat="1" lon="2"><ele>high</ele><ele>5</ele></trkpt>
          <trkpt lat="1" lon="3"><x><ele>7</ele></x></trkpt></trk></gpx>)",
       "A&amp;B <C>: 1 2; 1 3;"},
      {"a track inside a track: the outer holds the inner's points too",
       R"(<gpx><trk><name>Outer</name><trkpt lat="1" lon="1"/><trk><name>Inner</name><trkpt lat="2" lon="2"/>
          <trkpt lat="3" lon="3"/></trk></trk></gpx>)",
       "Outer: 1 1; 2 2; 3 3; / Inner: 2 2; 3 3;"},
      {"no tracks", R"(<gpx><wpt lat="1" lon="2"/><trk><trkseg/></trk></gpx>)", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(summary(gpxTracks(c.gpx)), c.expected) << c.what;
    // A named reader is needed because gpxTracks takes it by non-const reference, and each case
    // needs a new one because reading uses it up.
    ByteAtATime slowly(c.gpx);
    EXPECT_EQ(summary(gpxTracks(slowly)), c.expected) << c.what << ", a byte at a time";
  }
}

TEST(KmlTrackEvents, LinesTracksAndPlacemarks) {
  struct Case {
    const char* what;
    std::string kml;
    std::string expected;
  };
  // Several cases put the deciding element last: the times of a gx:Track follow its coords, and
  // interpolate follows the tracks it joins. The points can therefore be settled only when the
  // enclosing element closes. In the case of equal names, the second "A" adds a new segment to the
  // first one's track, which keeps its place ahead of the unnamed placemark's.
  const std::vector<Case> cases = {
      {"a LineString: blanks around a comma keep a tuple whole",
       "<kml><Placemark><name>L</name><LineString><coordinates> 8 , 46 8.1,46.1,100 </coordinates></LineString>"
       "</Placemark></kml>",
       "L: 46 8; 46.1 8.1 100;"},
      {"a gx:Track whose times and altitude mode come after its coords",
       R"(<kml xmlns:gx="urn:gx"><Placemark><name>T</name><gx:Track><gx:coord>8 46 100</gx:coord>
          <gx:coord>8.1 46.1 110</gx:coord><when>2024-05-01T10:00:00Z</when><when>2024-05-01T10:01:00Z</when>
          <altitudeMode>absolute</altitudeMode></gx:Track></Placemark></kml>)",
       "T: 46 8 100 @00:00; 46.1 8.1 110 @01:00;"},
      {"the lines of a MultiGeometry, each after the first starting a segment",
       "<kml><Placemark><name>M</name><MultiGeometry><LineString><coordinates>8,46 8.1,46</coordinates></LineString>"
       "<LineString><coordinates>9,47</coordinates></LineString></MultiGeometry></Placemark></kml>",
       "M: 46 8; 46 8.1; 47 9 |;"},
      {"a MultiTrack that interpolates joins its tracks, though it says so after them",
       R"(<kml xmlns:gx="urn:gx"><Placemark><name>J</name><gx:MultiTrack><gx:Track><gx:coord>1 1</gx:coord></gx:Track>
          <gx:Track><gx:coord>2 2</gx:coord></gx:Track><gx:interpolate>1</gx:interpolate></gx:MultiTrack>
          </Placemark></kml>)",
       "J: 1 1; 2 2;"},
      {"placemarks of one name make one track; an unnamed one is titled by the file",
       "<kml><Placemark><name>A</name><LineString><coordinates>1,1</coordinates></LineString></Placemark>"
       "<Placemark><LineString><coordinates>2,2</coordinates></LineString></Placemark>"
       "<Placemark><name>A</name><LineString><coordinates>3,3</coordinates></LineString></Placemark></kml>",
       "A: 1 1; 3 3 |; / Day out: 2 2;"},
      {"a prefixed kml:Placemark is no placemark: the document's lines make the track",
       R"(<kml><kml:Placemark xmlns:kml="urn:k"><name>N</name><LineString><coordinates>1,2 3,4</coordinates>
          </LineString></kml:Placemark></kml>)",
       "Day out: 2 1; 4 3;"},
      {"no lines", "<kml><Placemark><name>P</name><Point><coordinates>8,46</coordinates></Point></Placemark></kml>",
       ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(summary(kmlTracks(c.kml)), c.expected) << c.what;
    ByteAtATime slowly(c.kml);
    EXPECT_EQ(summary(kmlTracks(slowly)), c.expected) << c.what << ", a byte at a time";
  }
}

TEST(KmlTrackEvents, ColourSpanAndSource) {
  // The placemark's style #map leads through the normal pair to #line, and both are defined after
  // it, so the colour can be resolved only once they have been read.
  const auto tracks = kmlTracks(R"(<kml><Document><Folder><name> Trips </name>
      <Placemark><name>Walk</name><styleUrl>#map</styleUrl><TimeSpan><begin>2024-05-01T10:00:00Z</begin>
      <end>2024-05-01T11:00:00Z</end></TimeSpan><LineString><coordinates>1,1 2,2</coordinates></LineString></Placemark>
      </Folder><StyleMap id="map"><Pair><key>normal</key><styleUrl>#line</styleUrl></Pair></StyleMap>
      <Style id="line"><LineStyle><color>ff0000ff</color></LineStyle></Style></Document></kml>)");
  ASSERT_EQ(tracks.size(), 1u);
  // KML writes colours as alpha, blue, green, red, so ff0000ff is opaque red and becomes
  // 0xFFFF0000 with red ahead of blue.
  EXPECT_EQ(tracks[0].lineColor, 0xFFFF0000u) << "through the style map, both after the placemark";
  // One hour is 3,600 seconds, or 3,600,000,000 microseconds.
  EXPECT_EQ(tracks[0].spanDurationMicroseconds, 3'600'000'000LL);
  EXPECT_EQ(tracks[0].subtitle, "Trips");
}

TEST(GpxTrackEvents, CourseSpeedAndKind) {
  // The blank course is passed over and the nested 370 is taken, ahead of the later 20. The second
  // point has its course directly inside it, without an extensions element.
  const auto tracks = gpxTracks(R"(<gpx><trk><type>Paragliding</type><trkpt lat="46" lon="7"><ele>1500</ele>
      <extensions><course> </course><a><course>370</course></a><course>20</course><speed>10</speed></extensions>
      </trkpt><trkpt lat="46.1" lon="7"><ele>1400</ele><course>-90</course></trkpt></trk></gpx>)");
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0].kind, TrackKind::flight);
  ASSERT_EQ(tracks[0].samples.size(), 2u);
  // Headings are brought into one turn: 370 - 360 = 10, and below, -90 + 360 = 270.
  EXPECT_EQ(tracks[0].samples[0].hdg, 10);
  // A speed of 10 m/s is 36 km/h. A missing speed counts as 0 and fails the check instead of
  // reading an empty optional.
  EXPECT_NEAR(tracks[0].samples[0].spd.value_or(0), 36, 1e-9);
  EXPECT_EQ(tracks[0].samples[1].hdg, 270);
  EXPECT_EQ(tracks[0].samples[0].altitudeMode, KmlAltitudeMode::absolute);
}

TEST(GpxTrackEvents, ANameLongerThanManySlicesReadsWhole) {
  // A name this long can reach the reader as several pieces of text, which it has to join without
  // loss.
  const std::string name(300000, 'n');
  const auto tracks = gpxTracks("<gpx><trk><name>" + name + "</name><trkpt lat=\"1\" lon=\"2\"/></trk></gpx>");
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0].title, name);
}

TEST(TrackFileEvents, MalformedXmlAndTheNestingLimit) {
  const auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
  };
  struct Case {
    const char* what;
    std::string gpx;
    std::string message;  // empty: read
  };
  // The columns point at the end of the offending tag: the first text is 16 characters long and
  // fails at column 16. Each opening tag of the nested text takes 3 characters, so the first one
  // beyond the limit ends at 3 * (kMaxTrackXmlDepth + 1).
  const std::vector<Case> cases = {
      {"mismatched tags", "<gpx><trk></gpx>", "line 1, column 16: Opening and ending tag mismatch."},
      {"cut short", "<gpx><trk>", "line 1, column 10: Premature end of document."},
      {"blank lines before it count", "\n\n<gpx>\n<trk></gpx>", "line 4, column 11: Opening and ending tag mismatch."},
      {"content after the root", "<gpx/><gpx/>", "line 1, column 12: Extra content at end of document."},
      {"as deep as allowed", nested(kMaxTrackXmlDepth), ""},
      {"one level deeper", nested(kMaxTrackXmlDepth + 1),
       "line 1, column " + std::to_string(3 * (kMaxTrackXmlDepth + 1)) + ": Elements nested too deeply."},
  };
  // Both readers stop where the stream does.
  for (const Case& c : cases) {
    for (const bool gpx : {true, false}) {
      // Stays empty when nothing is thrown, which is what the case at the allowed depth expects.
      std::string message;
      try {
        // The same text goes through both readers whatever its root is called. The text that reads
        // without an error holds no points, so its list of tracks must be empty.
        EXPECT_TRUE((gpx ? gpxTracks(c.gpx) : kmlTracks(c.gpx)).empty()) << c.what;
      } catch (const TrackXmlError& error) {
        message = error.what();
      }
      EXPECT_EQ(message, c.message) << c.what << (gpx ? " (GPX)" : " (KML)");
    }
  }
}

}  // namespace
}  // namespace orvane::user_data
