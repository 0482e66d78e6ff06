/*
 * Feeds small JSON and GPX inputs to the track readers and checks the titles, kinds, time modes
 * and samples that come out. The JSON tests hand over text directly. The GPX tests build an
 * XmlElement tree, which TreeEvents flattens into the pull events the reader consumes, so no XML
 * text is parsed here. Times are compared as UTC milliseconds since the epoch.
 */
#include <gtest/gtest.h>

#include "base/date_time.h"
#include "base/xml_element.h"
#include "user_data/tracks/core/track_gpx_reader.h"
#include "user_data/tracks/core/track_json_reader.h"

namespace orvane::user_data {
namespace {

std::int64_t utcMs(int y, int mo, int d, int h, int mi = 0, int s = 0) {
  return base::DateTime::utc(y, mo, d, h, mi, s).millisecondsSinceEpoch();
}

// Runs the read and returns the import error's message. A read that succeeds gives "(no error)",
// so a missing exception appears as a text mismatch. Other exception types are not caught and fail
// the test by themselves.
std::string importMessage(const std::function<void()>& read) {
  try {
    read();
  } catch (const TrackImportError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(JsonTracks, OneTrackPerFlightTitledByFlightNumber) {
  // The rows of two flights are interleaved and mix several spellings of the same field, with
  // numbers given both as numbers and as strings. The last entry is not an object and must be
  // skipped without spoiling the rest.
  const std::string text = R"([
    {"fnum": "CA981", "anum": "B-2447", "lat": 40.0, "lng": 116.5, "height": 1000, "updatetime": 1714557600, "angle": 45, "speed": 800},
    {"fnum": "LH 720", "lat": "50.0", "lon": "8.5", "alt": 0, "UTC Time": "2024-05-01 10:00:00"},
    {"fnum": "CA981", "anum": "B-2447", "latitude": 40.1, "longitude": 116.6, "height": "1200", "updatetime": 1714557500},
    {"fnum": "LH 720", "lat": 50.1, "lon": 8.6, "alt": null, "altitude": 5},
    {"fnum": "LH 720", "lat": null, "latitude": 3, "lon": 8.6},
    "not an object"
  ])";
  const auto tracks = readJsonTrackFile("/f/flights.json", text);
  ASSERT_EQ(tracks.size(), 2u);
  const ParsedTrack& ca = tracks[0];
  EXPECT_EQ(ca.title, "CA981");
  EXPECT_EQ(ca.subtitle, "B-2447");
  EXPECT_EQ(ca.kind, TrackKind::flight);
  EXPECT_EQ(ca.timeMode, TrackTimeMode::absolute);
  ASSERT_EQ(ca.samples.size(), 2u);
  // The seconds in "updatetime" become milliseconds: 1714557500 * 1000. This row comes later in
  // the text than the other CA981 row but is 100 seconds older.
  EXPECT_EQ(ca.samples[0].time, 1714557500000);  // sorted by time
  EXPECT_EQ(ca.samples[0].altitude, 1200);
  EXPECT_EQ(ca.samples[0].altitudeMode, KmlAltitudeMode::absolute);
  EXPECT_EQ(ca.samples[1].hdg, 45);
  EXPECT_EQ(ca.samples[1].spd, 800);

  const ParsedTrack& lh = tracks[1];
  EXPECT_EQ(lh.title, "LH 720");
  EXPECT_FALSE(lh.subtitle);  // no "anum"
  // Just one of these three rows has a time. The untimed ones are kept and follow it in their
  // order in the text.
  ASSERT_EQ(lh.samples.size(), 3u);
  EXPECT_EQ(lh.samples[0].time, utcMs(2024, 5, 1, 10));
  // An altitude of 0 is kept as a value but leaves the sample clamped to the ground, whereas the
  // 1200 above made its sample absolute.
  EXPECT_EQ(lh.samples[0].altitudeMode, KmlAltitudeMode::clampToGround);
  EXPECT_EQ(lh.samples[0].altitude, 0);
  EXPECT_EQ(lh.samples[1].altitude, 5);   // "altitude" before the null "alt"
  EXPECT_EQ(lh.samples[2].latitude, 3);   // "latitude" before the null "lat"
}

TEST(JsonTracks, RowListsOfObjectsAndTitles) {
  // "data" is present but is not a list, so the reader goes on to "points". With no flight or
  // aircraft number in the rows, the title is the file name without folder and extension.
  const auto tracks = readJsonTrackFile("/f/walk.json", R"({"data": 5, "points": [{"lat": 1, "lon": 2}, {"lat": 1.1, "lon": 2.1}]})");
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0].title, "walk");
  EXPECT_EQ(tracks[0].kind, TrackKind::trail);
  EXPECT_EQ(tracks[0].timeMode, TrackTimeMode::none);
  const auto byAircraft = readJsonTrackFile("x.json", R"([{"anum": "N123", "lat": 1, "lon": 2}])");
  EXPECT_EQ(byAircraft[0].title, "N123");
  // The aircraft number already serves as the title here, so it is not repeated as the subtitle as
  // it is for CA981.
  EXPECT_FALSE(byAircraft[0].subtitle);
  // A list whose rows are all unusable gives an empty result, while the empty list in the next
  // test is an error.
  EXPECT_TRUE(readJsonTrackFile("x.json", R"([{"lat": "north", "lon": 2}])").empty());
}

TEST(JsonTracks, Errors) {
  EXPECT_EQ(importMessage([] { readJsonTrackFile("x.json", R"({"data": {}})"); }), "That JSON has no track points.");
  EXPECT_EQ(importMessage([] { readJsonTrackFile("x.json", "[]"); }), "That JSON has no track points.");
  EXPECT_EQ(importMessage([] { readJsonTrackFile("x.json", "42"); }), "That JSON has no track points.");
  // Only the start of the message is compared, which leaves the detail after the colon free to
  // change.
  EXPECT_TRUE(importMessage([] { readJsonTrackFile("x.json", "[{"); }).starts_with("That JSON could not be read: "));
  // 5000 unclosed arrays must end in the same import error as any other broken text, despite the
  // depth.
  EXPECT_TRUE(importMessage([] { readJsonTrackFile("x.json", std::string(5000, '[')); })
                  .starts_with("That JSON could not be read: "));
}

TEST(JsonSampleTime, KeysInOrder) {
  using Json = nlohmann::json;
  // Fractions of a second survive the conversion: 1714557600.5 seconds become 1714557600500
  // milliseconds.
  EXPECT_EQ(readJsonSampleTime(Json{{"updatetime", 1714557600.5}}), 1714557600500);
  // A zero "updatetime" counts as no time, so the search moves on to "utc".
  EXPECT_EQ(readJsonSampleTime(Json{{"updatetime", 0}, {"utc", "2024-05-01 10:00:00"}}), utcMs(2024, 5, 1, 10));
  EXPECT_FALSE(readJsonSampleTime(Json{{"utc", "2024-05-01T10:00:00Z"}}));  // "Z" appended again
  // The text is trimmed, may leave out the seconds and is taken as UTC when it names no zone.
  EXPECT_EQ(readJsonSampleTime(Json{{"time", " 2024-05-01T10:00 "}}), utcMs(2024, 5, 1, 10));
  // Unlike a zero "updatetime", an empty "UTC Time" ends the search: the good "utc" value beside
  // it is not tried.
  EXPECT_FALSE(readJsonSampleTime(Json{{"UTC Time", ""}, {"utc", "2024-05-01 10:00:00"}}));
  EXPECT_FALSE(readJsonSampleTime(Json::object()));
}

using base::XmlElement;

// The events of a tree as a reader of its text gives them, each element's
// own text before its children.
class TreeEvents final : public common::XmlEventSource {
 public:
  // Flattens the whole tree up front. The steps point into the tree, so root must outlive this
  // object and stay unchanged while it is read.
  explicit TreeEvents(const XmlElement& root) { add(root); }

  Event next() override {
    // Once the steps run out, each further call gives endOfDocument again and current_ stays on
    // the last step.
    if (at_ == events_.size()) return Event::endOfDocument;
    // The pointer stays valid because events_ grows only while the constructor runs.
    current_ = &events_[at_++];
    return current_->event;
  }
  // This and the other accessors follow current_, so next() has to deliver an event before any of
  // them is called. At an end event they still answer for the element being closed.
  const std::string& name() const override { return current_->element->name; }
  const std::string& qualifiedName() const override { return current_->element->name; }
  const common::XmlAttributes& attributes() const override { return current_->element->attributes; }
  const std::string& text() const override { return current_->element->text; }
  // Empty text counts as whitespace too, since the search then finds nothing.
  bool isWhitespace() const override { return text().find_first_not_of(" \t\r\n") == std::string::npos; }

 private:
  struct Step {
    Event event;
    const XmlElement* element;
  };

  // Walks depth first. An element a with text x and one empty child b gives start a, characters,
  // start b, end b, end a. An element without text gets no characters event.
  void add(const XmlElement& element) {
    events_.push_back({Event::startElement, &element});
    if (!element.text.empty()) events_.push_back({Event::characters, &element});
    for (const XmlElement& child : element.children) add(child);
    events_.push_back({Event::endElement, &element});
  }

  std::vector<Step> events_{};
  std::size_t at_ = 0;
  // Null until the first call of next().
  const Step* current_ = nullptr;
};

std::vector<ParsedTrack> readGpxTrackFile(std::string_view path, const XmlElement& root) {
  TreeEvents events(root);
  // The qualification is required. The helper in this unnamed namespace hides the reader of the
  // same name, so an unqualified call would find only the helper, which does not take events.
  return user_data::readGpxTrackFile(path, events);
}

XmlElement element(std::string name, std::string text = {}, std::vector<XmlElement> children = {},
                   std::vector<std::pair<std::string, std::string>> attributes = {}) {
  // XmlElement is filled in member order, with attributes before text and children. The helper's
  // own parameters put attributes last, because few elements in these tests have any.
  return XmlElement{std::move(name), std::move(attributes), std::move(text), std::move(children)};
}

// Coordinates are passed as text so that a test can also supply an unreadable one, such as the "x"
// below.
XmlElement trkpt(std::string lat, std::string lon, std::vector<XmlElement> children = {}) {
  return element("trkpt", {}, std::move(children), {{"lat", std::move(lat)}, {"lon", std::move(lon)}});
}

TEST(GpxTracks, SegmentsRoutesAndValues) {
  // The route stands before the track in this tree, which makes the order of the results a real
  // check. The track has a type but no name, an empty segment, and a point whose latitude cannot
  // be read.
  const XmlElement gpx = element(
      "gpx", {},
      {element("metadata", {}, {element("name", " Alps day ")}),
       element("rte", {},
               {element("rtept", {}, {}, {{"lat", "46.0"}, {"lon", "7.0"}}),
                element("rtept", {}, {}, {{"lat", "46.1"}, {"lon", "7.1"}})}),
       element("trk", {},
               {element("type", "Paragliding"),
                element("trkseg", {},
                        {trkpt("46.5", "7.5",
                               {element("ele", "1500"), element("time", "2024-06-01T08:00:00"),
                                element("extensions", {}, {element("course", " "), element("course", "370"),
                                                           element("speed", "10")})}),
                         trkpt("46.6", "7.6", {element("ele", "1400")})}),
                element("trkseg"),
                element("trkseg", {}, {trkpt("46.7", "7.7"), trkpt("x", "7.8")}),
                element("trkseg", {}, {trkpt("46.8", "7.9", {element("time", "2024-06-01T09:00:00+01:00")})})})});
  const auto tracks = readGpxTrackFile("/g/day.gpx", gpx);
  ASSERT_EQ(tracks.size(), 2u);  // the track first, then the route
  const ParsedTrack& track = tracks[0];
  // Neither the track nor the route has a name, so both take the metadata name with its outer
  // spaces trimmed.
  EXPECT_EQ(track.title, "Alps day");
  EXPECT_EQ(track.kind, TrackKind::flight);
  EXPECT_EQ(track.timeMode, TrackTimeMode::absolute);
  // The first segment gives two samples, the empty one none, the third one because "x" is dropped,
  // and the last one.
  ASSERT_EQ(track.samples.size(), 4u);
  // Two timed samples (both 08:00 UTC), then the untimed ones.
  std::vector<bool> segments;
  for (const auto& sample : track.samples) segments.push_back(sample.seg);
  EXPECT_EQ(std::count(segments.begin(), segments.end(), true), 2);  // the third and fourth segments' starts
  // Two samples share 08:00 UTC, so this one is found by its latitude instead of by its place in
  // the list.
  const auto first = std::find_if(track.samples.begin(), track.samples.end(),
                                  [](const KmlPoint& p) { return p.latitude == 46.5; });
  EXPECT_EQ(first->time, utcMs(2024, 6, 1, 8));
  EXPECT_EQ(first->altitude, 1500);
  EXPECT_EQ(first->altitudeMode, KmlAltitudeMode::absolute);
  // The blank course is passed over, and 370 wraps round to 370 - 360 = 10.
  EXPECT_EQ(first->hdg, 10);
  // The speed is scaled from metres per second to km/h: 10 * 3.6 = 36.
  EXPECT_NEAR(*first->spd, 36, 1e-9);
  EXPECT_EQ(tracks[1].title, "Alps day");
  EXPECT_EQ(tracks[1].kind, TrackKind::trail);  // no type, no elevation
}

TEST(GpxTracks, KindNeedsElevationAndTitleFallsBackToTheFile) {
  // These points sit directly under the track with no segment around them, and are still read. The
  // type is the same as in the test above, but without elevations the kind falls back to trail.
  const XmlElement gpx = element(
      "gpx", {},
      {element("trk", {},
               {element("name", "Glide"), element("type", "Paragliding"), trkpt("1", "2"), trkpt("1.1", "2.1")})});
  const auto tracks = readGpxTrackFile("/g/file.gpx", gpx);
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0].title, "Glide");
  EXPECT_EQ(tracks[0].kind, TrackKind::trail);
  EXPECT_EQ(tracks[0].samples[0].altitudeMode, KmlAltitudeMode::clampToGround);
  EXPECT_FALSE(tracks[0].samples[1].seg);

  // With no name anywhere, the title is the file name without folder and extension. A single point
  // is enough to give a track.
  const auto untitled = readGpxTrackFile("/g/morning.gpx", element("gpx", {}, {element("trk", {}, {trkpt("1", "2")})}));
  EXPECT_EQ(untitled[0].title, "morning");
  // A document without tracks gives an empty list, not an import error as an empty JSON list does.
  EXPECT_TRUE(readGpxTrackFile("/g/e.gpx", element("gpx")).empty());
}

}  // namespace
}  // namespace orvane::user_data
