/*
 * Checks how the JSON text of a stored track becomes a Track. Most tests call decodeTrackDocument
 * directly, starting from a minimal document that each test changes by a few keys, so a failure
 * points at one rule. The round trip builds its text with trackItemPayload instead, which ties the
 * written keys to the ones read. The last test goes through trackFromItem, the task around the
 * same decoding, and needs runTask to get its result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/task_runner.h"
#include "user_data/items/track_from_item.h"
#include "user_data/tracks/core/track_item_payload.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;

json minimalTrack() { return json{{"os", 1000}, {"oe", 2000}}; }

TEST(TrackFromItemTest, DefaultsOfAMinimalDocument) {
  const auto stored = decodeTrackDocument("t1", minimalTrack().dump());
  ASSERT_TRUE(stored);
  const Track& track = stored->track;
  EXPECT_EQ(track.id, "t1");
  EXPECT_EQ(track.title, "Track");
  EXPECT_EQ(track.kind, TrackKind::flight);
  EXPECT_EQ(track.timeMode, TrackTimeMode::absolute);
  // Without an "ia" key the import time takes the value of "os", here 1000; SamplesAndKeys sets
  // "ia" to 5 and gets 5.
  EXPECT_EQ(track.importedAt, 1000);
  EXPECT_EQ(track.sampleCount, 0);
  EXPECT_FALSE(track.visible);
  EXPECT_FALSE(stored->regionModel);
  EXPECT_FALSE(track.regionDigest);
}

TEST(TrackFromItemTest, DocumentsThatGiveNoTrack) {
  json noStart = minimalTrack();
  noStart.erase("os");
  json samplesNotAList = minimalTrack();
  samplesNotAList["s"] = "1,2,3";
  json textForNumber = minimalTrack();
  // A numeric text in a top-level number refuses the whole document, while the same kind of text
  // inside a sample is read as a number (see SamplesAndKeys).
  textForNumber["sep"] = "12";
  // Every case must come back as an empty optional, not as an exception. The 300 nested arrays are
  // balanced and so well-formed JSON, unlike the cut-off object.
  const std::pair<const char*, std::string> cases[] = {
      {"no recorded start", noStart.dump()},
      {"samples not a list", samplesNotAList.dump()},
      {"text where a number belongs", textForNumber.dump()},
      {"not JSON", "{\"os\":"},
      {"not an object", "[1,2]"},
      {"nested too deep", std::string(300, '[') + std::string(300, ']')},
  };
  for (const auto& [name, data] : cases) EXPECT_FALSE(decodeTrackDocument("t", data)) << name;
}

TEST(TrackFromItemTest, SamplesAndKeys) {
  json document = minimalTrack();
  // A sample is a list read by position: latitude, longitude, altitude mode, altitude, time, and
  // spd in the seventh place. A bad sample is dropped alone and the rest move up, so samples[1]
  // below is the fourth row and samples[2] the fifth.
  document["s"] = {{47.0, 8.0, 2, 500.5, 1500, 1, 2},
                   {47.1, 8.1},               // too short: skipped
                   {nullptr, 8.2, 0},          // no latitude: skipped
                   {47.2, 8.2, 9},             // unknown mode: clamped to ground
                   {"47.3", "8.3", 2, "high"}};  // numeric texts read; an altitude that does not is none
  document["t"] = "Climb";
  document["k"] = 7;
  document["tm"] = 1;
  document["vis"] = "true";
  document["ro"] = true;
  document["du"] = 3'000'000;
  document["ia"] = 5;
  document["regionModel"] = "abc";
  document["regionFillColor"] = 0xff00ff;
  const auto stored = decodeTrackDocument("t", document.dump());
  ASSERT_TRUE(stored);
  const Track& track = stored->track;
  ASSERT_EQ(track.samples.size(), 3u);
  EXPECT_EQ(track.samples[0].altitudeMode, KmlAltitudeMode::absolute);
  EXPECT_EQ(track.samples[0].altitude, 500.5);
  EXPECT_EQ(track.samples[0].time, 1500);
  EXPECT_EQ(track.samples[0].spd, 2.0);
  EXPECT_EQ(track.samples[1].altitudeMode, KmlAltitudeMode::clampToGround);
  // The row ends after its mode, so the later places stay empty instead of becoming 0.
  EXPECT_FALSE(track.samples[1].time);
  EXPECT_EQ(track.samples[2].latitude, 47.3);
  EXPECT_EQ(track.samples[2].altitudeMode, KmlAltitudeMode::absolute);
  EXPECT_FALSE(track.samples[2].altitude);
  // Counts the samples kept, 3, not the 5 rows in the document.
  EXPECT_EQ(track.sampleCount, 3);
  EXPECT_EQ(track.title, "Climb");
  EXPECT_EQ(track.kind, TrackKind::flight) << "an index outside 0..2 is a flight";
  EXPECT_EQ(track.timeMode, TrackTimeMode::relative);
  EXPECT_FALSE(track.visible) << "only the boolean true";
  EXPECT_TRUE(track.readOnly);
  EXPECT_EQ(track.durationMicroseconds, 3'000'000);
  EXPECT_EQ(track.importedAt, 5);
  EXPECT_EQ(stored->regionModel, "abc");
  EXPECT_EQ(track.regionDigest, "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(track.regionFillColor, 0xff00ff);
}

// Give a new field a value other than its default here; a field left at its default can compare
// equal even when the payload drops it.
TEST(TrackFromItemTest, TheItemPayloadReadsBackAsItsTrack) {
  Track track;
  track.id = "trk_round";
  track.title = "Launch";
  track.subtitle = "trajectory.csv";
  track.kind = TrackKind::rocket;
  track.stage = 2;
  track.separationSeconds = 156.25;
  track.timeMode = TrackTimeMode::relative;
  track.recordedStart = 1000;
  track.recordedEnd = 2000;
  track.overrideStart = 5000;
  track.durationMicroseconds = 7;
  track.type = "B738";
  track.length = 70.1;
  track.visible = true;
  track.sampleCount = 1;
  track.importedAt = 9000;
  track.source = "launch.csv";
  track.readOnly = true;
  // 0x80FF0000 is 2164195328, above the largest signed 32-bit value, so a colour squeezed through
  // such an integer would not come back equal.
  track.regionFillColor = 0x80FF0000;
  KmlPoint sample;
  sample.latitude = 28.5;
  sample.longitude = -80.6;
  sample.altitudeMode = KmlAltitudeMode::absolute;
  sample.altitude = 120;
  sample.time = 1500;
  sample.hdg = 90;
  sample.spd = 400;
  // The samples and the region model are passed beside the track, and track.samples is still empty
  // here; that is why the expected track gets them added below.
  const auto stored = decodeTrackDocument(track.id, trackItemPayload(track, {sample}, "abc"));
  ASSERT_TRUE(stored);
  Track expected = track;
  expected.samples = {sample};
  expected.isRegion = true;  // the region model makes it a region again, with its digest
  expected.regionDigest = "900150983cd24fb0d6963f7d28e17f72";
  EXPECT_EQ(stored->track, expected);
  EXPECT_EQ(stored->regionModel, "abc");
  // A hidden, editable track carries neither flag and reads back so.
  track.visible = false;
  track.readOnly = false;
  const auto plain = decodeTrackDocument(track.id, trackItemPayload(track, {}, std::nullopt));
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->track.visible);
  EXPECT_FALSE(plain->track.readOnly);
  EXPECT_FALSE(plain->track.isRegion);
}

TEST(TrackFromItemTest, DecodesOffTheLoop) {
  UserDataItem item{.kind = OrvaneUserDataKind::track, .sid = "bg", .data = minimalTrack().dump()};
  // The item's sid becomes the track's id. Data that cannot be parsed ends the task with an empty
  // result, as the direct call does.
  const auto stored = testing::runTask(trackFromItem(item));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->track.id, "bg");
  item.data = "nonsense";
  EXPECT_FALSE(testing::runTask(trackFromItem(item)));
}

}  // namespace
}  // namespace orvane::user_data
