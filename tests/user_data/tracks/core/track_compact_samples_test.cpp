/*
 * Checks the compact JSON form of track samples, in which a sample is an array with fixed
 * positions: latitude, longitude, altitude mode, altitude, time, heading, speed. decodeTrackSample
 * reads shorter or untidy arrays, compactTrackSample writes the full seven elements, and
 * encodeTrackSamples places the samples under "s" beside the metadata. The remaining tests cover
 * the time and altitude mode readers and the joining of segments. KmlPoint's equality compares
 * whole samples, so a field set by mistake also fails a test.
 */
#include <gtest/gtest.h>

#include "user_data/tracks/core/track_compact_samples.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::json;

KmlPoint point(double latitude, double longitude) {
  KmlPoint sample;
  sample.latitude = latitude;
  sample.longitude = longitude;
  return sample;
}

TEST(CompactTrackSamples, ReadsEachPositionByArrayLength) {
  struct Case {
    const char* json;
    // No value means the whole sample is refused. A bad optional element only leaves its own field
    // unset.
    std::optional<KmlPoint> expected;
  };
  KmlPoint clamped = point(47.1, 8.2);
  KmlPoint absolute350 = clamped;
  absolute350.altitudeMode = KmlAltitudeMode::absolute;
  absolute350.altitude = 350;
  KmlPoint full = point(47.1, 8.2);
  full.altitudeMode = KmlAltitudeMode::relativeToGround;
  full.altitude = 12.5;
  full.time = 1714557600123;
  full.hdg = 90;
  full.spd = 36;
  KmlPoint timeOnly = clamped;
  timeOnly.time = 1000;
  // At least three elements and a readable latitude and longitude are required. Modes are 0
  // clamped, 1 relative to ground and 2 absolute, and anything else counts as clamped. Coordinates
  // and altitude may be numeric texts, but mode and time may not: a mode of "2" falls back to
  // clamped while its altitude of 350 is still read.
  const std::vector<Case> cases = {
      {"[47.1, 8.2, 5]", clamped},                               // mode outside 0..2, no altitude read
      {"[47.1, 8.2, 9]", clamped},
      {"[47.1, 8.2, -1, 3]", [&] { auto p = clamped; p.altitude = 3; return p; }()},
      {"[\"47.1\", \"8.2\", 2, 350]", absolute350},              // numeric texts
      {"[47.1, 8.2, 2.9, \"350\"]", absolute350},                // integer part of the mode
      {"[47.1, 8.2, \"2\", 350]", [&] { auto p = absolute350; p.altitudeMode = KmlAltitudeMode::clampToGround; return p; }()},
      {"[47.1, 8.2, 1, 12.5, 1714557600123.9, 90, 36]", full},  // time from the integer part
      {"[47.1, 8.2, 0, null, 1000, null, null]", timeOnly},
      {"[47.1, 8.2, 0, \"x\", \"1000\", {}, []]", clamped},       // a time must be a number
      {"[47.1, 8.2, null, null]", clamped},
      {"[47.1, null, 0]", std::nullopt},
      {"[\"north\", 8.2, 0]", std::nullopt},
      {"[47.1, 8.2]", std::nullopt},
      {"{\"lat\": 47.1, \"lon\": 8.2}", std::nullopt},
      {"47.1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeTrackSample(Json::parse(c.json)), c.expected) << c.json;
  }
}

TEST(CompactTrackSamples, WritesSevenElementsAndDropsWhatTheFormDoesNotCarry) {
  KmlPoint sample = point(-33.9, 151.2);
  sample.altitudeMode = KmlAltitudeMode::absolute;
  sample.altitude = 120;
  sample.time = 1700000000000;
  sample.hdg = 271.5;
  sample.spd = 50;
  sample.gimbalHdg = 10;
  sample.gimbalPitch = 45;
  sample.seg = true;
  EXPECT_EQ(compactTrackSample(sample), Json::parse("[-33.9, 151.2, 2, 120.0, 1700000000000, 271.5, 50.0]"));
  // Absent values are written as null and not left out, because the reader knows each element only
  // by its position.
  EXPECT_EQ(compactTrackSample(point(1, 2)), Json::parse("[1.0, 2.0, 0, null, null, null, null]"));

  // Gimbal angles and the segment flag have no position in the array, so a round trip loses
  // exactly these three.
  KmlPoint expected = sample;
  expected.gimbalHdg.reset();
  expected.gimbalPitch.reset();
  expected.seg = false;
  EXPECT_EQ(decodeTrackSample(compactTrackSample(sample)), expected);
}

TEST(CompactTrackSamples, EncodesIntoACopyOfTheMetadata) {
  const Json metadata = {{"t", "Ridge"}, {"n", 2}};
  // Parsed again before comparing, so the checks do not depend on key order or spacing in the
  // text.
  const Json encoded = Json::parse(encodeTrackSamples(metadata, std::vector{point(1, 2), point(3, 4)}));
  EXPECT_EQ(encoded["t"], "Ridge");
  EXPECT_EQ(encoded["s"].size(), 2u);
  EXPECT_EQ(encoded["s"][1][0], 3.0);
  // An empty list and no list are kept apart: the first writes an empty "s", the second writes no
  // "s" at all.
  EXPECT_EQ(Json::parse(encodeTrackSamples(metadata, std::vector<KmlPoint>{}))["s"], Json::array());
  EXPECT_FALSE(Json::parse(encodeTrackSamples(metadata, std::nullopt)).contains("s"));
  EXPECT_FALSE(metadata.contains("s"));
}

TEST(CompactTrackSamples, TimesFromNumbersOnly) {
  EXPECT_EQ(sampleTimeFromMillis(Json(1714557600000.7)), 1714557600000);
  // Cut towards zero; rounding down would give -1501.
  EXPECT_EQ(sampleTimeFromMillis(Json(-1500.9)), -1500);
  EXPECT_EQ(sampleTimeFromMillis(Json("1714557600000")), std::nullopt);
  EXPECT_EQ(sampleTimeFromMillis(Json()), std::nullopt);
  // Far outside the 64-bit range, so it has to be refused before any conversion to an integer.
  EXPECT_EQ(sampleTimeFromMillis(Json(1e300)), std::nullopt);
}

TEST(CompactTrackSamples, AltitudeModeByExactName) {
  EXPECT_EQ(altitudeModeByName(Json{{"altMode", "absolute"}}), KmlAltitudeMode::absolute);
  EXPECT_EQ(altitudeModeByName(Json{{"altMode", "relativeToGround"}}), KmlAltitudeMode::relativeToGround);
  EXPECT_EQ(altitudeModeByName(Json{{"altMode", "clampToGround"}}), KmlAltitudeMode::clampToGround);
  EXPECT_EQ(altitudeModeByName(Json{{"altMode", "Absolute"}}), KmlAltitudeMode::clampToGround);
  // The number 2 means absolute in the compact array, but here only the exact name counts.
  // Everything unknown, wrongly typed or missing becomes clamped.
  EXPECT_EQ(altitudeModeByName(Json{{"altMode", 2}}), KmlAltitudeMode::clampToGround);
  EXPECT_EQ(altitudeModeByName(Json::object()), KmlAltitudeMode::clampToGround);
}

// Points one degree of latitude apart, so a point's latitude tells which segment it came from.
std::vector<KmlPoint> line(double startLatitude, int count) {
  std::vector<KmlPoint> points;
  for (int i = 0; i < count; ++i) points.push_back(point(startLatitude + i, 0));
  return points;
}

TEST(CompactTrackSamples, SegmentsJoinWithAStartFlagUnlessTheyContinue) {
  std::vector<KmlPoint> joined;
  appendTrackSegment(joined, line(0, 3), false);
  // An empty segment adds no point and leaves no flag behind for the next one.
  appendTrackSegment(joined, {}, false);
  appendTrackSegment(joined, line(10, 3), false);
  ASSERT_EQ(joined.size(), 6u);
  std::vector<bool> flags;
  for (const KmlPoint& p : joined) flags.push_back(p.seg);
  // The very first segment gets no flag, as there is nothing before it to be separated from. Index
  // 3 is the first point of the second filled segment.
  EXPECT_EQ(flags, (std::vector<bool>{false, false, false, true, false, false}));
  EXPECT_EQ(joined[3].latitude, 10);

  std::vector<KmlPoint> interpolated;
  appendTrackSegment(interpolated, line(0, 2), true);
  // With true the segment continues the one before, so the join carries no flag.
  appendTrackSegment(interpolated, line(5, 2), true);
  for (const KmlPoint& p : interpolated) EXPECT_FALSE(p.seg);

  KmlPoint sample = point(1, 2);
  sample.hdg = 5;
  KmlPoint marked = markSegmentStart(sample);
  EXPECT_TRUE(marked.seg);
  // With the flag taken back the copy must equal the source. This shows that no other field
  // changed and that the source itself was not marked.
  marked.seg = false;
  EXPECT_EQ(marked, sample);
}

}  // namespace
}  // namespace orvane::user_data
