/*
 * Checks the reading of a latitude and longitude pair written in degrees, from the whole text down
 * to its parts. Two parameterised suites feed texts to parseHemisphereCoordinate, one expecting a
 * point with its decimal counts, the other expecting nothing. Separate tests cover the datum
 * prefixes, where GCJ-02 numbers are passed on with a label and BD-09 numbers are converted to
 * GCJ-02. The rest calls the helpers for single numbers, edge trimming and decimal counting
 * directly.
 */
#include "user_data/coordinates/core/hemisphere_coordinate_parser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/geo/china_datums.h"
#include "user_data/coordinates/core/coordinate_number.h"
#include "user_data/coordinates/core/coordinate_text_helpers.h"

namespace orvane::user_data {
namespace {

struct ReadCase {
  std::string text;
  double latitude;
  double longitude;
  // Digits typed after the decimal point or comma; nullopt for a number in degrees, minutes and
  // seconds, which has no such count.
  std::optional<int> latitudeDecimals;
  std::optional<int> longitudeDecimals;
};

class ReadsPair : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadsPair, GivesThePointAndItsDecimals) {
  const ReadCase& c = GetParam();
  const auto point = parseHemisphereCoordinate(c.text);
  ASSERT_TRUE(point.has_value()) << c.text;
  EXPECT_NEAR(point->latitude, c.latitude, 1e-9) << c.text;
  EXPECT_NEAR(point->longitude, c.longitude, 1e-9) << c.text;
  EXPECT_EQ(point->latitudeDecimals, c.latitudeDecimals) << c.text;
  EXPECT_EQ(point->longitudeDecimals, c.longitudeDecimals) << c.text;
  EXPECT_EQ(point->form, std::nullopt) << c.text;
}

// A leading minus covers the whole angle, not the degrees alone: -33:52:12 is -(33 + 0.866667 +
// 0.003333) = -33.87.
INSTANTIATE_TEST_SUITE_P(
    HemisphereCoordinate, ReadsPair,
    testing::Values(
        // Letters at the end, either order: the second through the east-west split.
        ReadCase{"46.5N 7.25E", 46.5, 7.25, 1, 2}, ReadCase{"7.25E 46.5N", 46.5, 7.25, 1, 2},
        ReadCase{"46.5n, 7.25e", 46.5, 7.25, 1, 2}, ReadCase{"33.9S 151.2E", -33.9, 151.2, 1, 1},
        ReadCase{"118.25W 34.05N", 34.05, -118.25, 2, 2},
        // Letters at the start, either order.
        ReadCase{"N46 30 0 E7 15 0", 46.5, 7.25, std::nullopt, std::nullopt},
        ReadCase{"E7.25 N46.5", 46.5, 7.25, 1, 2}, ReadCase{"S12.5 W77", -12.5, -77, 1, 0},
        // Degrees, minutes and seconds with marks.
        ReadCase{"46°30'0\"N 7°15′0″E", 46.5, 7.25, std::nullopt, std::nullopt},
        ReadCase{"-33:52:12, 151:12:36", -(33 + 52.0 / 60 + 12.0 / 3600), 151 + 12.0 / 60 + 36.0 / 3600,
                 std::nullopt, std::nullopt},
        // Decimal commas.
        ReadCase{"46,5, 7,25", 46.5, 7.25, 1, 2},
        // No letters: the first is the longitude only when it alone is above 90.
        ReadCase{"120.5 30.2", 30.2, 120.5, 1, 1}, ReadCase{"30.2 120.5", 30.2, 120.5, 1, 1},
        ReadCase{"-45, -170", -45, -170, 0, 0}, ReadCase{"+12.0,-3", 12, -3, 1, 0},
        // A WGS-84 prefix leaves the numbers as they are.
        ReadCase{"w:39.9 116.4", 39.9, 116.4, 1, 1}, ReadCase{"W：39.9 116.4", 39.9, 116.4, 1, 1}));

class AnswersNothing : public testing::TestWithParam<std::string> {};

TEST_P(AnswersNothing, ForTextThatIsNoPair) { EXPECT_EQ(parseHemisphereCoordinate(GetParam()), std::nullopt); }

// "95 100" fails in both orders because each number exceeds 90, "91N 7E" and "46N 181E" each pass
// one limit, and 1e999 is too large for a double.
INSTANTIATE_TEST_SUITE_P(HemisphereCoordinate, AnswersNothing,
                         testing::Values("", "   ", "g:", "95 100", "1,2,3", "46.5", "46.5 7.25 3", "abc def",
                                         "91N 7E", "46N 181E", "46.5x 7.25", "nan 7", "inf, 7", "g: , ",
                                         "46N 7N 8E", "E7.25 46.5N", "1e999 2", "°, 5"));

TEST(HemisphereCoordinate, GcjPrefixLabelsThePointWithoutDecimals) {
  for (const std::string text : {"g:39.9 116.4", "G： 39.9 116.4", "g39.9 116.4", "g+39.9 116.4", "g-39.9 116.4"}) {
    const auto point = parseHemisphereCoordinate(text);
    ASSERT_TRUE(point.has_value()) << text;
    EXPECT_EQ(point->form, "GCJ-02") << text;
    // std::abs is for the last text: the minus after a bare g is the sign of the number, so its
    // latitude is -39.9.
    EXPECT_NEAR(std::abs(point->latitude), 39.9, 1e-12) << text;
    EXPECT_DOUBLE_EQ(point->longitude, 116.4) << text;
    EXPECT_EQ(point->latitudeDecimals, std::nullopt) << text;
    EXPECT_EQ(point->longitudeDecimals, std::nullopt) << text;
  }
}

TEST(HemisphereCoordinate, AWordStartingWithGIsNoPrefix) {
  // "g" followed by a letter is not the GCJ prefix; the body then fails to read.
  EXPECT_EQ(parseHemisphereCoordinate("gx39.9 116.4"), std::nullopt);
}

TEST(HemisphereCoordinate, BdPrefixConvertsToGcj) {
  const auto point = parseHemisphereCoordinate("b:39.915 116.404");
  ASSERT_TRUE(point.has_value());
  // The label names the datum typed, while the numbers come back in GCJ-02; no step to WGS-84 is
  // taken here.
  const auto gcj = common::bd09ToGcj02LatLng(39.915, 116.404);
  EXPECT_EQ(point->form, "BD-09");
  EXPECT_DOUBLE_EQ(point->latitude, gcj.latitude);
  EXPECT_DOUBLE_EQ(point->longitude, gcj.longitude);
  // The conversion moves the point by a few hundred metres.
  EXPECT_GT(std::abs(point->latitude - 39.915) + std::abs(point->longitude - 116.404), 1e-3);
}

TEST(CoordinateNumber, HemisphereLetterSetsTheSign) {
  EXPECT_DOUBLE_EQ(parseCoordinateNumber("S12.5"), -12.5);
  // A hemisphere letter overrides a typed minus.
  EXPECT_DOUBLE_EQ(parseCoordinateNumber("-12.5N"), 12.5);
  EXPECT_DOUBLE_EQ(parseCoordinateNumber("12 30 W"), -12.5);
  // Minus zero is not below zero as a number, so the sign has to be kept apart from the degrees:
  // -(0 + 30/60) = -0.5.
  EXPECT_DOUBLE_EQ(parseCoordinateNumber("-0 30"), -0.5);
  // With underscores between the parts, the blank inside "3 6" does not split it: it counts as 36
  // seconds, in all 10.51.
  EXPECT_DOUBLE_EQ(parseCoordinateNumber("10_30_3 6"), 10 + 30.0 / 60 + 36.0 / 3600);
}

TEST(CoordinateNumber, UnreadableTextNamesTheFault) {
  const auto messageOf = [](const std::string& text) {
    try {
      parseCoordinateNumber(text);
    } catch (const CoordinateFormatError& error) {
      return std::string(error.what());
    }
    // Reached when nothing was thrown; the word matches none of the expected messages, so a text
    // that reads shows up as a failed comparison.
    return std::string("read");
  };
  EXPECT_EQ(messageOf("4x"), "not a number: 4x");
  EXPECT_EQ(messageOf("N"), "not a number: ");
  EXPECT_EQ(messageOf("° '"), "empty DMS");
  EXPECT_EQ(messageOf("12 3x"), "not a number: 3x");
}

TEST(CoordinateNumber, CleaningDropsBlanksCommasAndSemicolons) {
  EXPECT_EQ(trimCoordinateEdges(" ,;46.5N;, \t"), "46.5N");
  EXPECT_EQ(trimCoordinateEdges(",;"), "");
}

TEST(ParsedCoordinate, DecimalPlacesOfPlainNumbers) {
  EXPECT_EQ(decimalPlacesOf("46.125N"), 3);
  EXPECT_EQ(decimalPlacesOf("E7"), 0);
  // Counted from the text, not the value, so the trailing zero stays: 7.50 has two places.
  EXPECT_EQ(decimalPlacesOf("-7.50"), 2);
  EXPECT_EQ(decimalPlacesOf("46 30"), std::nullopt);
  EXPECT_EQ(decimalPlacesOf("N46.5N"), std::nullopt);
  EXPECT_EQ(decimalPlacesOf("7."), std::nullopt);
}

}  // namespace
}  // namespace orvane::user_data
