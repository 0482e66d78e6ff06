// KML documents read into tracks: names, segments, times, colours, kinds,
// sources and regions.
#include <gtest/gtest.h>

#include <string>

#include "base/date_time.h"
#include "user_data/tracks/core/kml_track_reader.h"
#include "user_data/tracks/ports.h"
#include "user_data/tracks/track_file_import.h"

namespace orvane::user_data {
namespace {

// The raw string starts right at the XML declaration because XML allows nothing before it, not
// even a line break. The body lands directly inside Document, under the default KML namespace and
// with the gx prefix declared; tests that need another prefix or broken XML write the whole text
// themselves.
std::string kml(const std::string& body) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2" xmlns:gx="http://www.google.com/kml/ext/2.2"><Document>)" +
         body + "</Document></kml>";
}

// An empty name leaves out the name element, while a name of blanks still writes one, so a test
// can build both kinds of unnamed placemark. The extra text goes in as a child of the Placemark,
// before the LineString, which is where styles and time spans belong.
std::string linePlacemark(const std::string& name, const std::string& coordinates, const std::string& extra = "") {
  return "<Placemark>" + (name.empty() ? std::string() : "<name>" + name + "</name>") + extra +
         "<LineString><coordinates>" + coordinates + "</coordinates></LineString></Placemark>";
}

// The whens come before the coords, and the reader pairs them by position: the first when with the
// first gx:coord, and so on. Here the inside text goes into the gx:Track itself, not into the
// Placemark, because that is where its altitude mode is read.
std::string trackPlacemark(const std::string& name, const std::string& whens, const std::string& coords,
                           const std::string& inside = "") {
  return "<Placemark><name>" + name + "</name><gx:Track>" + inside + whens + coords + "</gx:Track></Placemark>";
}

// Sample times and span starts are compared in milliseconds since the epoch, whereas span
// durations are in microseconds. Mixing up the two units puts an expectation off by a factor of
// 1000.
std::int64_t utcMs(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return base::DateTime::utc(year, month, day, hour, minute, second).millisecondsSinceEpoch();
}

// The KML reader alone: no region reader is wired, so the polygons of a file
// give no region tracks here (the root tests read them through the map).
class KmlTrackFileTest : public ::testing::Test {
 protected:
  // The port is shared state outside the fixture, so its earlier value is kept and put back in
  // TearDown. A test may install its own region reader without undoing it.
  void SetUp() override { previous_ = tracksKmlRegionsPort.exchange(std::nullopt); }
  void TearDown() override { tracksKmlRegionsPort.exchange(std::move(previous_)); }
  std::optional<TracksKmlRegionsPort> previous_;
};

// Pieces are grouped by name even when another name stands between them, and the tracks come out
// in the order in which their names first appear. Each line gives three samples to Ridge, and the
// second line is kept apart by a segment mark instead of being drawn on from the first.
TEST_F(KmlTrackFileTest, PlacemarksOfOneNameFormOneTrackWithSegments) {
  const auto tracks = readKmlTrackFile("/t/ridge.kml", kml(linePlacemark("Ridge", "8,46 8.1,46.1 8.2,46.2") +
                                                           linePlacemark("Other", "9,47 9.1,47.1") +
                                                           linePlacemark("Ridge", "8.3,46.3 8.4,46.4 8.5,46.5")));
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_EQ(tracks[0].title, "Ridge");
  ASSERT_EQ(tracks[0].samples.size(), 6u);
  // The mark sits on the first sample of the later piece only. Sample 0 has none, since a track's
  // beginning is not a break: with two pieces of three points, index 3 alone is marked.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(tracks[0].samples[i].seg, i == 3) << i;
  EXPECT_EQ(tracks[0].samples[3].longitude, 8.3);
  EXPECT_EQ(tracks[1].title, "Other");
  EXPECT_EQ(tracks[0].kind, TrackKind::trail);
  EXPECT_EQ(tracks[0].timeMode, TrackTimeMode::none);
}

// Timed pieces of one name are merged by time rather than set one after the other. The first
// placemark has seconds 0, 20 and 40 and the second 10, 30 and 50, so their samples alternate and
// no segment mark is left between them.
TEST_F(KmlTrackFileTest, TracksOfOneNameJoinAndInterleaveByTime) {
  const auto tracks = readKmlTrackFile(
      "/t/f.kml",
      kml(trackPlacemark("Climb",
                         "<when>2024-05-06T10:00:00Z</when><when>2024-05-06T10:00:20Z</when>"
                         "<when>2024-05-06T10:00:40Z</when>",
                         "<gx:coord>8 46 100</gx:coord><gx:coord>8.1 46 200</gx:coord><gx:coord>8.2 46 300</gx:coord>",
                         "<altitudeMode>absolute</altitudeMode>") +
          trackPlacemark("Climb",
                         "<when>2024-05-06T10:00:10Z</when><when>2024-05-06T10:00:30Z</when>"
                         "<when>2024-05-06T10:00:50Z</when>",
                         "<gx:coord>9 46 150</gx:coord><gx:coord>9.1 46 250</gx:coord><gx:coord>9.2 46 350</gx:coord>",
                         "<altitudeMode>absolute</altitudeMode>")));
  ASSERT_EQ(tracks.size(), 1u);
  ASSERT_EQ(tracks[0].samples.size(), 6u);
  // Longitudes near 8 come from the first placemark and those near 9 from the second, so this
  // order shows the merge directly. Index 3, for example, is 9.1 at 10:00:30, the second sample of
  // the second placemark.
  const double longitudes[] = {8, 9, 8.1, 9.1, 8.2, 9.2};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(tracks[0].samples[i].longitude, longitudes[i]) << i;
    EXPECT_FALSE(tracks[0].samples[i].seg) << i;
    EXPECT_EQ(tracks[0].samples[i].time, utcMs(2024, 5, 6, 10, 0, static_cast<int>(i) * 10)) << i;
  }
  EXPECT_EQ(tracks[0].kind, TrackKind::flight);
  EXPECT_EQ(tracks[0].timeMode, TrackTimeMode::absolute);
}

// Grouping by name does not apply to placemarks without one: each line stays a track of its own
// and takes its title from the file name without folder and extension. A missing name and a name
// of blanks are treated alike, and placemarks without geometry add no track.
TEST_F(KmlTrackFileTest, UnnamedPlacemarksAreEachATrackTitledByTheFile) {
  const auto tracks = readKmlTrackFile(
      "/t/walk.kml", kml(linePlacemark("", "8,46 8.1,46.1") + "<Placemark><name></name></Placemark>" +
                         linePlacemark("", "9,46 9.1,46.1") + "<Placemark/>" + linePlacemark("  ", "7,46 7.1,46.1")));
  ASSERT_EQ(tracks.size(), 3u);
  // The tracks share one title, so the first longitude is what tells them apart and shows that
  // they keep the document's order.
  const double firstLongitudes[] = {8, 9, 7};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(tracks[i].title, "walk");
    EXPECT_EQ(tracks[i].samples.size(), 2u);
    EXPECT_EQ(tracks[i].samples[0].longitude, firstLongitudes[i]);
  }
  // A file name of blanks gives the shared default title.
  EXPECT_EQ(readKmlTrackFile("/t/ .kml", kml(linePlacemark("", "8,46 8.1,46.1")))[0].title, "Imported track");
}

TEST_F(KmlTrackFileTest, TrackTimesAnglesAndSkippedCoordinates) {
  // Three times, two coordinates, one angle: the second sample takes the
  // second time and, by the heading fill, the first sample's heading.
  auto tracks = readKmlTrackFile(
      "/t/a.kml", kml(trackPlacemark("A",
                                     "<when>2024-05-06T10:00:00Z</when><when>2024-05-06T10:00:05Z</when>"
                                     "<when>2024-05-06T10:00:09Z</when>",
                                     "<gx:coord>8 46</gx:coord><gx:angles>370 0 0</gx:angles><gx:coord>8.1 46</gx:coord>")));
  ASSERT_EQ(tracks.size(), 1u);
  ASSERT_EQ(tracks[0].samples.size(), 2u);
  EXPECT_EQ(tracks[0].samples[0].time, utcMs(2024, 5, 6, 10, 0, 0));
  EXPECT_EQ(tracks[0].samples[1].time, utcMs(2024, 5, 6, 10, 0, 5));
  // The angle of 370 is brought into the range of a full turn: 370 - 360 = 10. The third time has
  // no coordinate to go with and adds no sample.
  EXPECT_EQ(tracks[0].samples[0].hdg, 10);
  EXPECT_EQ(tracks[0].samples[1].hdg, 10);
  // A coordinate that does not read is skipped without shifting the others'
  // times; a time that does not read leaves its sample untimed.
  tracks = readKmlTrackFile(
      "/t/a.kml", kml(trackPlacemark("A", "<when>2024-05-06T10:00:00Z</when><when>soon</when><when>2024-05-06T10:00:09Z</when>",
                                     "<gx:coord>8 46</gx:coord><gx:coord>x 46</gx:coord><gx:coord>8.2 46</gx:coord>"
                                     "<gx:coord>8.3 46</gx:coord>")));
  // Pairing happens by position before anything is dropped: 8 with 10:00:00, x with soon, 8.2 with
  // 10:00:09, and 8.3 with no time at all. Dropping the second pair leaves three samples. Were the
  // bad coordinate removed first, 8.2 would move up to the second time and lose its own.
  ASSERT_EQ(tracks[0].samples.size(), 3u);
  EXPECT_EQ(tracks[0].samples[0].time, utcMs(2024, 5, 6, 10, 0, 0));
  EXPECT_EQ(tracks[0].samples[1].time, utcMs(2024, 5, 6, 10, 0, 9));
  EXPECT_EQ(tracks[0].samples[1].longitude, 8.2);
  EXPECT_FALSE(tracks[0].samples[2].time);  // untimed samples follow the timed ones
  EXPECT_EQ(tracks[0].samples[2].longitude, 8.3);
}

// A gx:MultiTrack is read as one track, and gx:interpolate decides whether its inner tracks run on
// or are split by a segment mark. The only value that joins them is 1, with blanks around it
// allowed; 0, an empty element and even the word true keep the split.
TEST_F(KmlTrackFileTest, MultiTrackJoinsOnlyWithInterpolateOne) {
  struct Case {
    const char* interpolate;
    bool segmentAtJoin;
  };
  for (const Case& c : {Case{"1", false}, Case{" 1 ", false}, Case{"0", true}, Case{"true", true}, Case{"", true}}) {
    const std::string body = std::string("<Placemark><name>M</name><gx:MultiTrack><gx:interpolate>") + c.interpolate +
                             "</gx:interpolate><gx:Track><gx:coord>8 46</gx:coord><gx:coord>8.1 46</gx:coord></gx:Track>"
                             "<gx:Track><gx:coord>8.2 46</gx:coord><gx:coord>8.3 46</gx:coord></gx:Track>"
                             "</gx:MultiTrack></Placemark>";
    const auto tracks = readKmlTrackFile("/t/m.kml", kml(body));
    ASSERT_EQ(tracks.size(), 1u);
    ASSERT_EQ(tracks[0].samples.size(), 4u);
    EXPECT_FALSE(tracks[0].samples[0].seg);
    // Each inner track holds two coordinates, so index 2 is the first sample of the second one,
    // the place where a join or a break shows.
    EXPECT_EQ(tracks[0].samples[2].seg, c.segmentAtJoin) << '"' << c.interpolate << '"';
  }
}

// Within one placemark the gx:Track pieces are read first and the LineStrings after them in their
// own order, wherever they stand in the MultiGeometry. Here the Track lies between the two lines
// and still leads. Each piece after the first opens a segment, hence the marks at 2 and 4.
TEST_F(KmlTrackFileTest, MultiGeometryReadsTracksBeforeLines) {
  const auto tracks = readKmlTrackFile(
      "/t/g.kml", kml("<Placemark><name>G</name><MultiGeometry>"
                      "<LineString><coordinates>1,1 2,2</coordinates></LineString>"
                      "<gx:Track><gx:coord>5 5</gx:coord><gx:coord>6 6</gx:coord></gx:Track>"
                      "<LineString><coordinates>3,3 4,4</coordinates></LineString>"
                      "</MultiGeometry></Placemark>"));
  ASSERT_EQ(tracks.size(), 1u);
  const double longitudes[] = {5, 6, 1, 2, 3, 4};
  const bool segments[] = {false, false, true, false, true, false};
  ASSERT_EQ(tracks[0].samples.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(tracks[0].samples[i].longitude, longitudes[i]) << i;
    EXPECT_EQ(tracks[0].samples[i].seg, segments[i]) << i;
  }
}

// Blanks separate tuples in a coordinates element, but blanks next to a comma belong to the tuple.
// Splitting on blanks alone would tear "8.1 , 46.2 ,300" into three parts. A tuple holds
// longitude, latitude and an optional altitude, in that order.
TEST_F(KmlTrackFileTest, LineTuplesWithBlanksAroundCommas) {
  const auto tracks = readKmlTrackFile(
      "/t/l.kml", kml(linePlacemark("L", "\n  8.1 , 46.2 ,300   8.3,46.4  \n 8.5,\t46.6,  700 ")));
  ASSERT_EQ(tracks.size(), 1u);
  ASSERT_EQ(tracks[0].samples.size(), 3u);
  EXPECT_EQ(tracks[0].samples[0].longitude, 8.1);
  EXPECT_EQ(tracks[0].samples[0].latitude, 46.2);
  EXPECT_EQ(tracks[0].samples[0].altitude, 300);
  // A tuple without a third number leaves the altitude unset rather than 0, so a missing height
  // can be told from sea level.
  EXPECT_FALSE(tracks[0].samples[1].altitude);
  EXPECT_EQ(tracks[0].samples[2].altitude, 700);
}

TEST_F(KmlTrackFileTest, AltitudeModesAndTheFlightRule) {
  struct Case {
    const char* mode;  // the altitudeMode element, or none
    KmlAltitudeMode expected;
  };
  // The element is accepted with or without the gx prefix, with blanks around its text and with a
  // different capital. The two sea floor modes fold into their ground counterparts, and an unknown
  // or absent mode becomes clampToGround.
  const Case modes[] = {
      {"<altitudeMode>absolute</altitudeMode>", KmlAltitudeMode::absolute},
      {"<gx:altitudeMode> relativeToSeaFloor </gx:altitudeMode>", KmlAltitudeMode::relativeToGround},
      {"<altitudeMode>RelativeToGround</altitudeMode>", KmlAltitudeMode::relativeToGround},
      {"<gx:altitudeMode>clampToSeaFloor</gx:altitudeMode>", KmlAltitudeMode::clampToGround},
      {"<altitudeMode>sideways</altitudeMode>", KmlAltitudeMode::clampToGround},
      {"", KmlAltitudeMode::clampToGround},
  };
  for (const Case& c : modes) {
    const auto tracks =
        readKmlTrackFile("/t/m.kml", kml(trackPlacemark("T", "", "<gx:coord>8 46 100</gx:coord>", c.mode)));
    ASSERT_EQ(tracks.size(), 1u) << c.mode;
    EXPECT_EQ(tracks[0].samples.at(0).altitudeMode, c.expected) << c.mode;
  }
  struct KindCase {
    std::string body;
    TrackKind expected;
  };
  // A flight needs three things together: a gx:Track, a mode that is not clamped, and an altitude
  // other than 0. Each trail row lacks one of them. Times play no part, as the flight row has no
  // whens.
  const KindCase kinds[] = {
      {trackPlacemark("T", "", "<gx:coord>8 46 100</gx:coord><gx:coord>8.1 46 120</gx:coord>",
                      "<altitudeMode>absolute</altitudeMode>"),
       TrackKind::flight},
      // Every altitude 0, or clamped: a trail even with a gx:Track.
      {trackPlacemark("T", "", "<gx:coord>8 46 0</gx:coord><gx:coord>8.1 46 0</gx:coord>",
                      "<altitudeMode>absolute</altitudeMode>"),
       TrackKind::trail},
      {trackPlacemark("T", "", "<gx:coord>8 46 100</gx:coord><gx:coord>8.1 46 120</gx:coord>"), TrackKind::trail},
      // LineStrings only: a trail even with altitudes.
      {"<Placemark><name>T</name><LineString><altitudeMode>absolute</altitudeMode>"
       "<coordinates>8,46,900 8.1,46,950</coordinates></LineString></Placemark>",
       TrackKind::trail},
  };
  for (const KindCase& c : kinds) EXPECT_EQ(readKmlTrackFile("/t/k.kml", kml(c.body))[0].kind, c.expected) << c.body;
}

// KML writes a colour as alpha, blue, green, red, while the track holds alpha, red, green, blue.
// Red and blue therefore change places: ffff0000 in the file is opaque blue and is expected as
// 0xFF0000FF.
TEST_F(KmlTrackFileTest, LineColoursFromOwnStylesSharedStylesAndStyleMaps) {
  // The decoys matter here. The blue style also has a green PolyStyle, which must not be taken for
  // the line's colour, and the StyleMap lists its highlight pair first, so a reader taking the
  // first pair instead of the normal one would end at poly and find no line colour.
  const std::string styles =
      "<Style id=\"blue\"><LineStyle><color>ffff0000</color></LineStyle>"
      "<PolyStyle><color>ff00ff00</color></PolyStyle></Style>"
      "<Style id=\"poly\"><PolyStyle><color>ff00ff00</color></PolyStyle></Style>"
      "<StyleMap id=\"pair\"><Pair><key>highlight</key><styleUrl>#poly</styleUrl></Pair>"
      "<Pair><key>normal</key><styleUrl>#blue</styleUrl></Pair></StyleMap>";
  struct Case {
    const char* style;
    std::optional<std::uint32_t> expected;
  };
  // A styleUrl is looked up only within this document: other.kml#blue gives no colour although a
  // local style has the id blue. A colour that is not hexadecimal, such as red, gives none either,
  // and the import still succeeds.
  const Case cases[] = {
      {"<styleUrl>#blue</styleUrl>", 0xFF0000FFu},
      {"<styleUrl>#pair</styleUrl>", 0xFF0000FFu},
      {"<styleUrl>#poly</styleUrl>", std::nullopt},  // polygon styles are not consulted
      {"<styleUrl>other.kml#blue</styleUrl>", std::nullopt},
      {"<styleUrl>#missing</styleUrl>", std::nullopt},
      // The placemark's own last Style wins over its styleUrl.
      {"<styleUrl>#blue</styleUrl><Style><LineStyle><color>ff00ff00</color></LineStyle></Style>"
       "<Style><LineStyle><color>ff0000ff</color></LineStyle></Style>",
       0xFFFF0000u},
      {"<Style><LineStyle><color>red</color></LineStyle></Style>", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto tracks = readKmlTrackFile("/t/c.kml", kml(styles + linePlacemark("C", "8,46 8.1,46", c.style)));
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0].lineColor, c.expected) << c.style;
  }
  // The first colour found for a name wins.
  const auto tracks = readKmlTrackFile(
      "/t/c.kml", kml(styles + linePlacemark("C", "8,46 8.1,46") + linePlacemark("C", "8,46 8.1,46", "<styleUrl>#blue</styleUrl>") +
                      linePlacemark("C", "8,46 8.1,46", "<Style><LineStyle><color>ff0000ff</color></LineStyle></Style>")));
  // The first placemark of the name has no colour and is passed over, so the second one's blue is
  // used. The third one's own style comes too late, although an own style would win within a
  // single placemark.
  EXPECT_EQ(tracks[0].lineColor, 0xFF0000FFu);
}

// Spans of one name are united: the earliest begin is 09:00 and the latest end 11:00, which gives
// two hours and matches neither placemark's own span. The TimeStamp at 12:00 is left out; counting
// it would stretch the result to three hours.
TEST_F(KmlTrackFileTest, TimeSpansAcrossPlacemarksOfOneName) {
  const auto span = [](const char* begin, const char* end) {
    return std::string("<TimeSpan><begin>") + begin + "</begin><end>" + end + "</end></TimeSpan>";
  };
  auto tracks = readKmlTrackFile(
      "/t/s.kml", kml(linePlacemark("S", "8,46 8.1,46", span("2024-05-06T10:00:00Z", "2024-05-06T11:00:00Z")) +
                      linePlacemark("S", "8,46 8.1,46", span("2024-05-06T09:00:00Z", "2024-05-06T10:30:00Z")) +
                      linePlacemark("S", "8,46 8.1,46", "<TimeStamp><when>2024-05-06T12:00:00Z</when></TimeStamp>")));
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0].spanStart, utcMs(2024, 5, 6, 9));
  // The factor of 2 is 64 bits wide on purpose, since 2 * 3600 * 1000000 = 7,200,000,000
  // microseconds does not fit into a 32-bit int.
  EXPECT_EQ(tracks[0].spanDurationMicroseconds, std::int64_t{2} * 3600 * 1000000);
  // A begin after its end keeps the start and gives no duration; so does an
  // end equal to the start.
  for (const auto& [begin, end] : {std::pair{"2024-05-06T12:00:00Z", "2024-05-06T11:00:00Z"},
                                   std::pair{"2024-05-06T12:00:00Z", "2024-05-06T12:00:00Z"}}) {
    tracks = readKmlTrackFile("/t/s.kml", kml(linePlacemark("S", "8,46 8.1,46", span(begin, end))));
    EXPECT_EQ(tracks[0].spanStart, utcMs(2024, 5, 6, 12));
    EXPECT_FALSE(tracks[0].spanDurationMicroseconds) << end;
  }
}

// What suppresses the source is a folder name that contains the title, not the reverse. "Hikes
// 2023 day 1" contains the folder name and keeps it as subtitle, while "Hikes" is contained in it
// and gets none. The folder named with blanks supplies no subtitle.
TEST_F(KmlTrackFileTest, FolderNameIsTheSourceUnlessTheTitleHoldsIt) {
  const std::string folders =
      "<Folder><name>  </name></Folder><Folder><name>Hikes 2023</name>" + linePlacemark("Hikes 2023 day 1", "8,46 8.1,46") +
      linePlacemark("Hikes", "8,46 8.1,46") + "</Folder>";
  const auto tracks = readKmlTrackFile("/t/h.kml", kml(folders));
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_EQ(tracks[0].subtitle, "Hikes 2023");
  EXPECT_FALSE(tracks[1].subtitle);  // "Hikes 2023" contains "Hikes"
  EXPECT_FALSE(readKmlTrackFile("/t/h.kml", kml(linePlacemark("X", "8,46 8.1,46")))[0].subtitle);
}

// With a prefix on Placemark the elements are not taken as placemarks, so the whole document
// becomes one track titled by the file. The names A and B neither split nor title it, and no
// colour or span is set. The gx prefix is bound to another address here, which does not stop
// gx:Track from being read.
TEST_F(KmlTrackFileTest, PrefixedPlacemarksFallBackToTheWholeDocument) {
  const std::string text = R"(<kml:kml xmlns:kml="http://www.opengis.net/kml/2.2" xmlns:gx="urn:gx"><kml:Document>
    <kml:Placemark><kml:name>A</kml:name><kml:LineString><kml:coordinates>8,46 8.1,46</kml:coordinates></kml:LineString></kml:Placemark>
    <kml:Placemark><kml:name>B</kml:name><gx:Track><gx:coord>9 46 50</gx:coord><gx:coord>9.1 46 60</gx:coord></gx:Track></kml:Placemark>
    </kml:Document></kml:kml>)";
  const auto tracks = readKmlTrackFile("/t/prefixed.kml", text);
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0].title, "prefixed");
  ASSERT_EQ(tracks[0].samples.size(), 4u);
  EXPECT_EQ(tracks[0].samples[0].longitude, 9);  // the Track piece first
  // The Track's two samples fill indexes 0 and 1, so the line that stands first in the document
  // begins at index 2, as a new segment.
  EXPECT_TRUE(tracks[0].samples[2].seg);
  EXPECT_FALSE(tracks[0].lineColor);
  EXPECT_FALSE(tracks[0].spanStart);
  // A prefix the file never declares still reads.
  EXPECT_EQ(readKmlTrackFile("/t/u.kml", "<kml><Placemark><name>U</name><gx:Track><gx:coord>1 2</gx:coord>"
                                         "<gx:coord>1 3</gx:coord></gx:Track></Placemark></kml>")[0]
                .samples.size(),
            2u);
}

// A file without lines or tracks gives an empty result, not an error; only text that is not
// well-formed XML makes the reader itself throw. The dispatcher is stricter and throws when no
// usable track is left.
TEST_F(KmlTrackFileTest, NothingToReadAndMalformedText) {
  EXPECT_TRUE(readKmlTrackFile("/t/e.kml", kml("<Placemark><name>P</name><Point><coordinates>8,46</coordinates>"
                                              "</Point></Placemark>"))
                  .empty());
  // One sample stays here; the dispatcher drops it.
  EXPECT_EQ(readKmlTrackFile("/t/o.kml", kml(linePlacemark("O", "8,46")))[0].samples.size(), 1u);
  try {
    importTrackFile("/t/o.kml", kml(linePlacemark("O", "8,46")));
    ADD_FAILURE() << "no error";
  } catch (const TrackImportError& error) {
    EXPECT_STREQ(error.what(), "That file has no usable track points.");
  }
  // These are a wrongly closed element, an empty text, a root left open and a second root. Each
  // breaks XML itself, before any KML rule applies.
  for (const std::string& bad : {std::string("<kml><Placemark></kml>"), std::string(""), std::string("<kml>"),
                                std::string("<kml></kml><kml/>")}) {
    try {
      readKmlTrackFile("/t/bad.kml", bad);
      ADD_FAILURE() << "no error for " << bad;
    } catch (const TrackImportError& error) {
      // Only the fixed beginning is compared, so the detail after the colon may change without
      // breaking this test.
      EXPECT_TRUE(std::string(error.what()).starts_with("That KML could not be read: ")) << error.what();
    }
  }
}

TEST_F(KmlTrackFileTest, RegionTracksComeFirst) {
  // This stands in for the region reader and returns two regions. The second one repeats the
  // default title it was handed, so that the expected "areas" below shows that the reader is given
  // the file's title. The replaced value can be ignored, as SetUp already holds the one to
  // restore.
  tracksKmlRegionsPort.exchange(TracksKmlRegionsPort{[](std::string_view defaultTitle, std::string_view) {
    return std::vector<KmlRegionTrack>{{"Meadow", "kml_region {\"a\":1}"}, {std::string(defaultTitle), "kml_region {}"}};
  }});
  const auto tracks = readKmlTrackFile("/t/areas.kml", kml(linePlacemark("Line", "8,46 8.1,46")));
  ASSERT_EQ(tracks.size(), 3u);
  EXPECT_EQ(tracks[0].title, "Meadow");
  EXPECT_EQ(tracks[0].regionModel, "kml_region {\"a\":1}");
  EXPECT_EQ(tracks[0].kind, TrackKind::trail);
  EXPECT_EQ(tracks[0].timeMode, TrackTimeMode::none);
  // A region track carries its model text unchanged and has no samples, so code that goes through
  // the result must not count on a first sample.
  EXPECT_TRUE(tracks[0].samples.empty());
  EXPECT_EQ(tracks[1].title, "areas");
  EXPECT_EQ(tracks[2].title, "Line");
  EXPECT_FALSE(tracks[2].regionModel);
}

}  // namespace
}  // namespace orvane::user_data
