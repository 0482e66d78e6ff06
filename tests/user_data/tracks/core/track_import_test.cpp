/*
 * Checks the small steps that track importers share: splitting CSV text into rows, ordering
 * samples by time, filling in missing headings, choosing a title, kind, stage and time mode, and
 * parsing numbers. Most are called with a literal input and compared with the full result.
 * sortSamplesByTime changes its vector in place, while fillMissingHeadings returns a completed
 * list. Values that cannot be determined are expected to stay empty, except for the title, kind
 * and time mode, which have fallbacks.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "user_data/tracks/core/track_import.h"

namespace orvane::user_data {
namespace {

// The third value is the time and the fourth the heading; both are absent unless given.
KmlPoint at(double lat, double lon, std::optional<std::int64_t> time = std::nullopt,
            std::optional<double> heading = std::nullopt) {
  KmlPoint point;
  point.latitude = lat;
  point.longitude = lon;
  point.time = time;
  point.hdg = heading;
  return point;
}

using Rows = std::vector<std::vector<std::string>>;

TEST(CsvRows, QuotesCommasAndLineEnds) {
  // A doubled quote inside quotes is one quote; the final comma gives an empty cell.
  EXPECT_EQ(parseCsvRows("plain,\"a\"\"b\",\r\n"), (Rows{{"plain", "a\"b", ""}}));
  // A quote opens anywhere in a cell and is not kept; a quoted line break stays.
  EXPECT_EQ(parseCsvRows("x\"y,z\"w\nnext"), (Rows{{"xy,zw"}, {"next"}}));
  EXPECT_EQ(parseCsvRows("\"two\nlines\",b"), (Rows{{"two\nlines", "b"}}));
  // Rows of blanks and commas only are dropped; cells keep their white space.
  EXPECT_EQ(parseCsvRows(" a , b \n,,,\n  ,\n\n"), (Rows{{" a ", " b "}}));
  // CR alone ends a row; CRLF counts once.
  EXPECT_EQ(parseCsvRows("a\rb\r\nc"), (Rows{{"a"}, {"b"}, {"c"}}));
  // Empty text gives no rows, not one row with an empty cell.
  EXPECT_TRUE(parseCsvRows("").empty());
}

TEST(SampleOrder, TimedFirstInTimeOrderThenUntimedInTheirOrder) {
  // The latitude serves as a label. The times 100 and 300 come first as 4 and 2, then the untimed
  // 1 and 3 in the order they had.
  std::vector<KmlPoint> samples{at(1, 0), at(2, 0, 300), at(3, 0), at(4, 0, 100)};
  sortSamplesByTime(samples);
  ASSERT_EQ(samples.size(), 4u);
  EXPECT_EQ(samples[0].latitude, 4);
  EXPECT_EQ(samples[1].latitude, 2);
  EXPECT_EQ(samples[2].latitude, 1);
  EXPECT_EQ(samples[3].latitude, 3);

  // With no times at all nothing moves; sorting by position would put 1 before 5.
  std::vector<KmlPoint> untimed{at(5, 0), at(1, 0)};
  sortSamplesByTime(untimed);
  EXPECT_EQ(untimed[0].latitude, 5);
}

TEST(Headings, CompletedFromTheNextDifferentPositionOrTheLastHeading) {
  // A single sample has no other position to point to, so its heading stays empty.
  EXPECT_FALSE(fillMissingHeadings({at(1, 1)}).front().hdg);

  // A run at one position takes the bearing to the next different position;
  // a run at the end takes the last heading before it.
  const auto filled = fillMissingHeadings({at(0, 0), at(0, 0), at(0, 1), at(0, 1), at(0, 1)});
  ASSERT_EQ(filled.size(), 5u);
  // From (0, 0) to (0, 1) is due east. The first two samples get 90 from that bearing, and the
  // last three, with no other position after them, inherit it.
  EXPECT_NEAR(*filled[0].hdg, 90, 1e-9);
  EXPECT_NEAR(*filled[1].hdg, 90, 1e-9);
  EXPECT_NEAR(*filled[2].hdg, 90, 1e-9);
  EXPECT_NEAR(*filled[4].hdg, 90, 1e-9);

  // A heading already there is never changed, even between equal positions.
  const auto kept = fillMissingHeadings({at(0, 0), at(0, 0, std::nullopt, 17.0), at(0, 0)});
  EXPECT_EQ(*kept[1].hdg, 17.0);
  EXPECT_EQ(*kept[2].hdg, 17.0);
  EXPECT_FALSE(kept[0].hdg);  // nothing before it and no other position after it
}

TEST(Headings, NoneFoundStaysWithout) {
  const auto filled = fillMissingHeadings({at(3, 3), at(3, 3)});
  EXPECT_FALSE(filled[0].hdg);
  EXPECT_FALSE(filled[1].hdg);
}

TEST(Bearing, CompassPointsAndWrap) {
  EXPECT_NEAR(sampleBearing(0, 0, 1, 0), 0, 1e-9);
  EXPECT_NEAR(sampleBearing(0, 0, 0, 1), 90, 1e-9);
  EXPECT_NEAR(sampleBearing(1, 0, 0, 0), 180, 1e-9);
  EXPECT_NEAR(sampleBearing(0, 1, 0, 0), 270, 1e-9);
  // Just west of north, so the raw angle is about -6e-8° and has to come out slightly below 360,
  // not negative.
  const double b = sampleBearing(0, 0, 1, -1e-9);
  EXPECT_GE(b, 0);
  EXPECT_LT(b, 360);
}

TEST(Titles, BaseNameTrimmedOrImportedTrack) {
  EXPECT_EQ(importedTrackTitle("/tmp/ Ridge walk .gpx"), "Ridge walk");
  // The name is blank once the extension and white space are gone, so the fallback title is used.
  EXPECT_EQ(importedTrackTitle("/tmp/ .csv"), "Imported track");
  EXPECT_EQ(importedTrackTitle("/tmp/   .csv"), "Imported track");
}

TEST(KindByName, RocketFlightTrail) {
  // Matching goes by word and not by any part of the text. "flyover" begins with fly and counts,
  // "butterfly" and "overflying" do not; "Seaplane" ends in plane and counts, "planes" does not.
  // An underscore belongs to the word, so "airplane_2" does not end in plane, while the comma in
  // "Airplane, 2" ends the word. Hyphens do too, which frees uav in "x-uav-2".
  const std::vector<std::pair<std::optional<std::string_view>, TrackKind>> cases{
      {"Paraglider flight", TrackKind::flight}, {"Rocketry club", TrackKind::rocket},
      {"Morning walk", TrackKind::trail},       {"flyover", TrackKind::flight},
      {"Seaplane hop", TrackKind::flight},      {"Hang gliding", TrackKind::flight},
      {"UAV", TrackKind::flight},               {"Hot balloons", TrackKind::flight},
      {"aviation day", TrackKind::flight},      {"Helicopters", TrackKind::flight},
      {"Drone", TrackKind::flight},             {"aircraft", TrackKind::flight},
      {"butterfly", TrackKind::trail},          {std::nullopt, TrackKind::trail},
      {"uavx", TrackKind::trail},               {"planes", TrackKind::trail},
      {"x-uav-2", TrackKind::flight},           {"paragliders", TrackKind::flight},
      {"overflying", TrackKind::trail},         {"airplane_2", TrackKind::trail},
      {"Airplane, 2", TrackKind::flight},       {"", TrackKind::trail}};
  for (const auto& [name, kind] : cases) EXPECT_EQ(classifyTrackKindByName(name), kind) << name.value_or("(none)");
}

TEST(KindByName, AVeryLongWordIsReadWithoutRunningOutOfStack) {
  // Long enough to exhaust the stack of a matcher that recurses once per character. The two
  // variants place the deciding letters at the far end and at the start of the word.
  const std::string word(300000, 'a');
  EXPECT_EQ(classifyTrackKindByName(word), TrackKind::trail);
  EXPECT_EQ(classifyTrackKindByName(word + "plane"), TrackKind::flight);
  EXPECT_EQ(classifyTrackKindByName("fly" + word), TrackKind::flight);
}

TEST(Airborne, ModeAndAltitudeAboveZero) {
  KmlPoint point = at(0, 0);
  point.altitude = 10;
  // A clamped sample lies on the ground whatever its altitude says.
  EXPECT_FALSE(isAirborneSample(point));  // clamped
  point.altitudeMode = KmlAltitudeMode::absolute;
  EXPECT_TRUE(isAirborneSample(point));
  point.altitude = 0;
  EXPECT_FALSE(isAirborneSample(point));
  point.altitude.reset();
  EXPECT_FALSE(isAirborneSample(point));
  point.altitudeMode = KmlAltitudeMode::relativeToGround;
  point.altitude = 0.5;
  EXPECT_TRUE(isAirborneSample(point));
  // The second argument is the kind to use if a sample is airborne; without one the result is a
  // trail.
  EXPECT_EQ(inferTrackKind({point}, TrackKind::rocket), TrackKind::rocket);
  EXPECT_EQ(inferTrackKind({at(0, 0)}, TrackKind::rocket), TrackKind::trail);
  // One timed sample is enough to make the whole track absolute.
  EXPECT_EQ(timeModeOfSamples({at(0, 0), at(0, 0, 5)}), TrackTimeMode::absolute);
  EXPECT_EQ(timeModeOfSamples({at(0, 0)}), TrackTimeMode::none);
}

TEST(StageFromName, OneTwoOrNone) {
  EXPECT_EQ(stageFromFileName("upper_stage-2.csv"), 2);
  EXPECT_EQ(stageFromFileName("booster s1.csv"), 1);
  EXPECT_EQ(stageFromFileName("/data/Stage 1 ascent.csv"), 1);
  // Only stages 1 and 2 are known.
  EXPECT_EQ(stageFromFileName("stage3.csv"), std::nullopt);
  // The s of "s1" must begin a word, which it does in "booster s1" but not in "bus1".
  EXPECT_EQ(stageFromFileName("bus1.csv"), std::nullopt);
  // The digit must stand alone, so 12 is not read as stage 1.
  EXPECT_EQ(stageFromFileName("stage12.csv"), std::nullopt);
}

TEST(Decimal, FiniteNumbersOnly) {
  EXPECT_EQ(parseDecimal(" 12.5 "), 12.5);
  EXPECT_EQ(parseDecimal("+3"), 3);
  EXPECT_EQ(parseDecimal("-3e2"), -300);
  // The whole text has to be a finite decimal number: trailing letters, hexadecimal, a decimal
  // comma and values that overflow, such as 1e999, are all refused.
  for (const char* bad : {"", " ", "12a", "nan", "inf", "1e999", "0x10", "1,5"}) EXPECT_FALSE(parseDecimal(bad)) << bad;
}

}  // namespace
}  // namespace orvane::user_data
