#include "user_data/tracks/core/kml_track_reader.h"

#include <gtest/gtest.h>

#include "base/date_time.h"

namespace orvane::user_data {
namespace {

std::int64_t utcMs(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return base::DateTime::utc(year, month, day, hour, minute, second).millisecondsSinceEpoch();
}

TEST(KmlDateTime, EveryFormOfTimeText) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> expected;
  };
  const Case cases[] = {
      {"2024", utcMs(2024, 1, 1)},
      {" 2024-05 ", utcMs(2024, 5, 1)},
      {"2024-13", utcMs(2025, 1, 1)},  // the month rolls over into the next year
      {"2024-05-06", utcMs(2024, 5, 6)},
      {"2024-05-06T10:20:30", utcMs(2024, 5, 6, 10, 20, 30)},
      {"2024-05-06T10:20:30Z", utcMs(2024, 5, 6, 10, 20, 30)},
      {"2024-05-06T10:20:30+02:00", utcMs(2024, 5, 6, 8, 20, 30)},
      {"2024-05-06T10:20:30-0130", utcMs(2024, 5, 6, 11, 50, 30)},
      {"2024-05-06T10:20:30.250Z", utcMs(2024, 5, 6, 10, 20, 30) + 250},
      {"noon", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"2024-05-06Tnoon", std::nullopt},
      {"2024-05-06T10:20:30+2", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseKmlDateTime(c.text), c.expected) << c.text;
}

TEST(KmlColour, KmlByteOrderBecomesArgb) {
  struct Case {
    std::optional<std::string_view> text;
    std::optional<std::uint32_t> expected;
  };
  const Case cases[] = {
      {"ff0000ff", 0xFFFF0000u},  // opaque red
      {"7f00ff00", 0x7F00FF00u},
      {" FFFF0000 ", 0xFF0000FFu},  // blue, upper case, blanks around
      {"12345678", 0x12785634u},
      {"#ff0000ff", std::nullopt},
      {"ff0000f", std::nullopt},  // seven digits
      {"ff0000fff", std::nullopt},
      {"gg0000ff", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(kmlColourToArgb(c.text), c.expected) << c.text.value_or("(none)");
}

TEST(KmlCoordinate, TuplesAtCommasOrBlanks) {
  const auto tuple = parseKmlCoordinate(KmlAltitudeMode::absolute, " 8.5,46.25,1200 ", ",");
  ASSERT_TRUE(tuple);
  EXPECT_EQ(tuple->longitude, 8.5);
  EXPECT_EQ(tuple->latitude, 46.25);
  EXPECT_EQ(tuple->altitude, 1200);
  EXPECT_EQ(tuple->altitudeMode, KmlAltitudeMode::absolute);
  EXPECT_FALSE(tuple->seg);
  EXPECT_FALSE(tuple->hdg);

  const auto coord = parseKmlCoordinate(KmlAltitudeMode::relativeToGround, "8.5 \t 46.25  30", " ", 1000, -90);
  ASSERT_TRUE(coord);
  EXPECT_EQ(coord->latitude, 46.25);
  EXPECT_EQ(coord->altitude, 30);
  EXPECT_EQ(coord->time, 1000);
  EXPECT_EQ(coord->hdg, 270);

  // Two numbers: no altitude; an unreadable altitude: none either.
  EXPECT_FALSE(parseKmlCoordinate(KmlAltitudeMode::clampToGround, "8,46", ",")->altitude);
  EXPECT_FALSE(parseKmlCoordinate(KmlAltitudeMode::clampToGround, "8,46,high", ",")->altitude);
  // Values are not range-checked.
  EXPECT_EQ(parseKmlCoordinate(KmlAltitudeMode::clampToGround, "200,95", ",")->latitude, 95);
  for (const char* bad : {"8", "", "x,46", "8,y", "8 46"}) {
    EXPECT_FALSE(parseKmlCoordinate(KmlAltitudeMode::clampToGround, bad, ",")) << bad;
  }
  EXPECT_FALSE(parseKmlCoordinate(KmlAltitudeMode::clampToGround, "8,46", " "));
}

TEST(KmlCoordinate, HeadingsComeIntoZeroTo360) {
  struct Case {
    double heading;
    double expected;
  };
  for (const Case& c : {Case{0, 0}, Case{359.5, 359.5}, Case{360, 0}, Case{725, 5}, Case{-10, 350}, Case{-360, 0},
                        Case{-1e-20, 0}}) {
    const auto sample = parseKmlCoordinate(KmlAltitudeMode::clampToGround, "1 2", " ", std::nullopt, c.heading);
    ASSERT_TRUE(sample && sample->hdg);
    EXPECT_DOUBLE_EQ(*sample->hdg, c.expected) << c.heading;
    EXPECT_GE(*sample->hdg, 0);
    EXPECT_LT(*sample->hdg, 360);
  }
}

}  // namespace
}  // namespace orvane::user_data
