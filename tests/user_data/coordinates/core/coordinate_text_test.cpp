/*
 * Checks how typed coordinates become plain points along two routes: one text holding both
 * numbers, and a pair of separate fields. The first route runs through a table in which nullopt
 * marks a text to be refused, so accepted and refused spellings share one loop. It fills an empty
 * half from the defaults it is given, while the field route answers nothing when a field is blank.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "user_data/coordinates/core/coordinate_text.h"

namespace orvane::user_data {
namespace {

using common::GeoPoint;

TEST(CoordinateText, ReadsNotationsAndRefusesOutOfRange) {
  struct Case {
    const char* text;
    std::optional<GeoPoint> point;
  };
  const Case cases[] = {
      {"35.5, 139", GeoPoint{35.5, 139}},
      {"(35.5, 139)", GeoPoint{35.5, 139}},
      {"[ -12.25 ; 45 ]", GeoPoint{-12.25, 45}},
      {"35 30 0, 139 15 0", GeoPoint{35.5, 139.25}},
      {"35\xC2\xB0" "30'0\", 139\xC2\xB0" "15'", GeoPoint{35.5, 139.25}},
      {"35:30, 139:15", GeoPoint{35.5, 139.25}},
      {"35.5N 139.25E", GeoPoint{35.5, 139.25}},
      {"35.5S, 139.25W", GeoPoint{-35.5, -139.25}},
      {"90, 180", GeoPoint{90, 180}},
      {"90.1, 10", std::nullopt},
      {"10, -180.5", std::nullopt},
      {"35.5", std::nullopt},
      {"abc, 10", std::nullopt},
      {"", std::nullopt},
      {"nan, 10", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto point = parseCoordinateEntryText(c.text, 0, 0);
    // Stops the test at the first row whose outcome differs, which also guards the dereference of
    // c.point below.
    ASSERT_EQ(point.has_value(), c.point.has_value()) << c.text;
    if (point) {
      EXPECT_NEAR(point->latitude, c.point->latitude, 1e-9) << c.text;
      EXPECT_NEAR(point->longitude, c.point->longitude, 1e-9) << c.text;
    }
  }
}

TEST(CoordinateText, EmptyValueTakesItsDefault) {
  // The two defaults differ, so a mix-up would show: the missing latitude becomes 35.5, the
  // missing longitude 1.
  EXPECT_EQ(parseCoordinateEntryText(", 139", 35.5, 1), (GeoPoint{35.5, 139}));
  EXPECT_EQ(parseCoordinateEntryText("12,", 35.5, 1), (GeoPoint{12, 1}));
}

TEST(CoordinateFields, BlankFieldGivesNothingAndWrongOrderIsTurned) {
  const GeoPoint initial{35.5, 139.0};
  EXPECT_EQ(parseCoordinateFields("", "", initial), std::nullopt);
  EXPECT_EQ(parseCoordinateFields("35.6", "  ", initial), std::nullopt);
  EXPECT_EQ(parseCoordinateFields(" 35.6 ", "139.7", initial), (GeoPoint{35.6, 139.7}));
  // A latitude of 139.7 is refused, so the fields are read the other way round.
  EXPECT_EQ(parseCoordinateFields("139.7", "35.6", initial), (GeoPoint{35.6, 139.7}));
  // Turning the fields round does not help here: 200 and 100 both exceed 90, so neither can be the
  // latitude.
  EXPECT_EQ(parseCoordinateFields("200", "100", initial), std::nullopt);
}

}  // namespace
}  // namespace orvane::user_data
