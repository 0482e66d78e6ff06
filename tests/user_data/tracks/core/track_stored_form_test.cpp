/*
 * Checks the JSON in which tracks and their samples are stored, mostly by writing a value, reading
 * it back and comparing the two. Reading is lenient about optional fields, which fall back to
 * defaults, but gives nothing when a required one is missing or unusable. Further tests cover the
 * file names, preference keys and image values derived from a track, and the aircraft length typed
 * into a field.
 */
#include <gtest/gtest.h>

#include "base/date_time.h"
#include "user_data/tracks/core/track_stored_form.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::json;

std::int64_t utcMs(int y, int mo, int d, int h) { return base::DateTime::utc(y, mo, d, h).millisecondsSinceEpoch(); }

TEST(StoredTrack, KeysInOrderAndOptionsLeftOut) {
  Track track;
  track.id = "trk_1";
  track.title = "Ridge";
  track.kind = TrackKind::rocket;
  track.stage = 2;
  track.timeMode = TrackTimeMode::relative;
  track.recordedStart = utcMs(2024, 1, 1, 10);
  track.recordedEnd = utcMs(2024, 1, 1, 11);
  track.importedAt = utcMs(2024, 1, 2, 0);
  track.sampleCount = 5;
  track.isRegion = true;
  track.lineColor = 0xFF00FF00;
  const auto json = trackToJson(track);
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  // "visible" has a key although the track never sets it, while unset options such as the subtitle
  // have none. The extra parentheses keep the preprocessor from splitting the braced list at its
  // commas.
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "title", "kind", "stage", "timeMode", "start", "end", "visible",
                                            "count", "imported", "isRegion", "lineColor"}));
  // The stored form holds kinds and time modes by name, where the compact payload holds their
  // index.
  EXPECT_EQ(json["kind"], "rocket");
  EXPECT_EQ(json["timeMode"], "relative");
  EXPECT_EQ(json["start"], "2024-01-01T10:00:00.000Z");

  // Parsing into the plain Json type sorts the keys, so the round trip also shows that reading
  // does not depend on their order.
  const auto back = trackFromJson(Json::parse(json.dump()));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, track);
}

TEST(StoredTrack, ReadingRules) {
  // Just the id, start and end are usable here. The unknown kind, the numeric time mode and the
  // textual flag must each fall back to a default without rejecting the track.
  const Json minimal = {{"id", "a"}, {"start", "2024-01-01T10:00:00Z"}, {"end", "2024-01-01T11:00:00Z"},
                        {"kind", "zeppelin"}, {"timeMode", 3}, {"isRegion", "yes"}};
  const auto track = trackFromJson(minimal);
  ASSERT_TRUE(track);
  EXPECT_EQ(track->title, "Track");
  EXPECT_EQ(track->kind, TrackKind::flight);
  EXPECT_EQ(track->timeMode, TrackTimeMode::absolute);
  EXPECT_FALSE(track->visible);
  EXPECT_FALSE(track->readOnly);
  EXPECT_FALSE(track->isRegion);
  EXPECT_EQ(track->sampleCount, 0);
  // With no import time stored, the recorded start takes its place.
  EXPECT_EQ(track->importedAt, track->recordedStart);
  // Removes one required key at a time from a fresh copy, so each is shown to be necessary by
  // itself.
  for (const char* key : {"id", "start", "end"}) {
    Json missing = minimal;
    missing.erase(key);
    EXPECT_FALSE(trackFromJson(missing)) << key;
  }
  Json numericStart = minimal;
  // This number is the same instant as the text it replaces, 10:00 UTC on 1 January 2024. It is
  // refused because a stored time has to be a string.
  numericStart["start"] = 1704103200000;
  EXPECT_FALSE(trackFromJson(numericStart));
}

TEST(StoredSample, KeysAndLenientReading) {
  KmlPoint sample;
  sample.latitude = 47.1;
  sample.longitude = 8.2;
  // The altitude mode is written even at its default, while unset optional values and a false
  // segment flag get no key.
  EXPECT_EQ(sampleToJson(sample).dump(), R"({"lat":47.1,"lon":8.2,"altMode":"clampToGround"})");
  sample.altitudeMode = KmlAltitudeMode::absolute;
  sample.altitude = 350;
  sample.time = utcMs(2024, 5, 1, 10);
  sample.hdg = 10;
  sample.gimbalHdg = 20;
  sample.gimbalPitch = 30;
  sample.spd = 40;
  sample.seg = true;
  const auto full = sampleToJson(sample);
  EXPECT_EQ(full.dump(),
            R"({"lat":47.1,"lon":8.2,"altMode":"absolute","alt":350.0,"utc":"2024-05-01T10:00:00.000Z","hdg":10.0,)"
            R"("gimbalHdg":20.0,"gimbalPitch":30.0,"spd":40.0,"seg":true})");
  EXPECT_EQ(sampleFromJson(Json::parse(full.dump())), sample);

  // A number given as text is accepted despite the trailing space. The unknown mode becomes
  // clampToGround, and a time, flag or altitude of the wrong type is dropped while the sample
  // survives.
  const auto lenient = sampleFromJson(Json{{"lat", "47.1 "}, {"lon", 8.2}, {"altMode", "sideways"}, {"utc", 5},
                                           {"seg", 1}, {"alt", "high"}});
  ASSERT_TRUE(lenient);
  EXPECT_EQ(lenient->latitude, 47.1);
  EXPECT_EQ(lenient->altitudeMode, KmlAltitudeMode::clampToGround);
  EXPECT_FALSE(lenient->time);
  EXPECT_FALSE(lenient->seg);
  EXPECT_FALSE(lenient->altitude);
  // Both coordinates are required; with no longitude there is no sample.
  EXPECT_FALSE(sampleFromJson(Json{{"lat", 1}}));
}

TEST(SamplesFile, BothFormsAndNothingElse) {
  KmlPoint sample;
  sample.latitude = 1;
  sample.longitude = 2;
  EXPECT_EQ(trackSamplesText({sample}, std::nullopt), R"([{"lat":1.0,"lon":2.0,"altMode":"clampToGround"}])");
  // With a region model the file becomes an object. The model is stored as a string, hence the
  // escaped quotes, and is not nested as JSON.
  EXPECT_EQ(trackSamplesText({}, std::string("{\"datum\":\"WGS84\"}")),
            R"({"samples":[],"regionModel":"{\"datum\":\"WGS84\"}"})");

  // The middle row has no longitude and is left out without failing the others, so two of three
  // remain.
  const auto plain = readTrackSamplesText(R"([{"lat":1,"lon":2},{"lat":3},{"lat":4,"lon":5}])");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->samples.size(), 2u);
  EXPECT_FALSE(plain->regionModel);
  const auto region = readTrackSamplesText(R"({"samples":[],"regionModel":"m"})");
  ASSERT_TRUE(region);
  EXPECT_EQ(region->regionModel, "m");
  // The object form needs an array of samples and a region model together; either one alone is
  // refused, as is anything that is neither array nor object.
  for (const char* bad : {R"({"samples":[]})", "42", "not json", R"({"samples":{},"regionModel":"m"})"}) {
    EXPECT_FALSE(readTrackSamplesText(bad)) << bad;
  }
}

TEST(SmallRules, NamesKeysTimesAndImageValues) {
  EXPECT_EQ(trackSamplesFileName("trk_1a2b/3"), "trk_1a2b_3.json");
  // Slash and space both become an underscore, so these two ids share one file name.
  EXPECT_EQ(trackSamplesFileName("trk_1a2b 3"), trackSamplesFileName("trk_1a2b/3"));
  EXPECT_EQ(trackSamplesFileName("a.B-9_z"), "a.B-9_z.json");
  EXPECT_EQ(samplesPreferenceKey("x"), "track_samples_x");
  EXPECT_TRUE(isSamplesPreferenceKey("track_samples_x"));
  EXPECT_FALSE(isSamplesPreferenceKey("track_sample_x"));
  EXPECT_TRUE(isMarkerTrackId("marker_track_7"));
  // The marker prefix counts only at the very start of the id.
  EXPECT_FALSE(isMarkerTrackId("trk_marker_track_7"));
  EXPECT_EQ(trackImageKeyValue(TrackKind::trail, 13), 0);
  // Angles go to the nearest multiple of 5, so 13 gives 15 and 12.4 gives 10. A trail gives 0
  // whatever the angle.
  EXPECT_EQ(trackImageKeyValue(TrackKind::flight, 13), 15);
  EXPECT_EQ(trackImageKeyValue(TrackKind::rocket, 12.4), 10);

  ParsedTrack track;
  KmlPoint untimed, early, late;
  early.time = 10;
  late.time = 20;
  EXPECT_FALSE(firstSampleTime(track));
  // Untimed samples stand at both ends, so the first and last times have to be searched for past
  // them.
  track.samples = {untimed, early, late, untimed};
  EXPECT_EQ(firstSampleTime(track), 10);
  EXPECT_EQ(lastSampleTime(track), 20);
  EXPECT_EQ(parseStoredInstant(Json("2024-01-01T10:00:00+01:00")), utcMs(2024, 1, 1, 9));
  EXPECT_FALSE(parseStoredInstant(Json(5)));
}

}  // namespace
}  // namespace orvane::user_data

#include "user_data/tracks/core/aircraft_length_entry.h"

namespace orvane::user_data {
namespace {

TEST(AircraftLength, FieldTextAndEnteredLengths) {
  // The flag selects feet: 21.34 / 0.3048 is about 70.01, shown with one decimal.
  EXPECT_EQ(aircraftLengthFieldText(21.34, true), "70.0");
  EXPECT_EQ(aircraftLengthFieldText(21.34, false), "21.3");
  EXPECT_EQ(aircraftLengthFieldText(std::nullopt, false), "");
  EXPECT_NEAR(aircraftLengthFromField(" 100 ", true), 30.48, 1e-9);
  EXPECT_EQ(aircraftLengthFromField("37.6", false), 37.6);
  // Unreadable text gives 0, which storedAircraftLength turns into no stored length. The last
  // check below runs the two together.
  EXPECT_EQ(aircraftLengthFromField("long", false), 0);
  EXPECT_EQ(storedAircraftLength(30.48), 30.48);
  EXPECT_EQ(storedAircraftLength(0), std::nullopt);
  EXPECT_EQ(storedAircraftLength(aircraftLengthFromField("letters", true)), std::nullopt);
}

}  // namespace
}  // namespace orvane::user_data
