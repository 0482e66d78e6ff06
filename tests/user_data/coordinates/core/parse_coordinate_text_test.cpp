/*
 * Follows texts through parseCoordinateText, which recognises degree pairs, plus codes,
 * Maidenhead, UTM, MGRS and K codes and gives the point in WGS-84, then calls the single readers
 * directly for the shapes they accept and refuse. Expected points come from worked cell centres,
 * from the datum conversions, or from projecting known points forward and reading the result back.
 * FormCase and expectForm carry the comparison for the main table and the round trips, and kCode
 * builds K codes from numbers so that their decoding can be followed by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/china_datums.h"
#include "common/geo/utm_mgrs.h"
#include "user_data/coordinates/core/coordinate_text.h"
#include "user_data/coordinates/core/grid_reference_text.h"
#include "user_data/coordinates/core/plus_code_text.h"
#include "user_data/coordinates/core/prefixed_decimal_pair.h"

namespace orvane::user_data {
namespace {

struct FormCase {
  std::string text;
  std::optional<double> latitude;  // none: the text reads as nothing
  double longitude = 0;
  std::optional<std::string> form{};
  double tolerance = 1e-9;
};

// Returns void because the ASSERT macros require it. A failed ASSERT leaves just this helper, not
// the calling test, so the rows after a bad one are still compared.
void expectForm(const FormCase& c, const std::optional<ParsedCoordinate>& point) {
  if (!c.latitude) {
    EXPECT_EQ(point, std::nullopt) << c.text;
    return;
  }
  ASSERT_TRUE(point.has_value()) << c.text;
  EXPECT_NEAR(point->latitude, *c.latitude, c.tolerance) << c.text;
  EXPECT_NEAR(point->longitude, c.longitude, c.tolerance) << c.text;
  EXPECT_EQ(point->form, c.form) << c.text;
}

TEST(ParseCoordinateText, NormalisationAndEveryForm) {
  // JN47 shows how a Maidenhead square gives its centre. J, the tenth letter, is 9 × 20 - 180 = 0,
  // the digit 4 adds 8 and half of the 2 degree width adds 1: 9 E. N is 13 × 10 - 90 = 40, the
  // digit 7 adds 7 and half a degree makes 47.5 N.
  const std::vector<FormCase> cases = {
      {"(48.8584, 2.2945)", 48.8584, 2.2945},
      {"[48.8584, 2.2945]", 48.8584, 2.2945},
      {"{48.8584, 2.2945}", 48.8584, 2.2945},
      {"(48.8584, 2.2945]", std::nullopt},
      {"48,8584, 2,2945", 48.8584, 2.2945},
      {"\xE2\x88\x92" "33.86 151.21", -33.86, 151.21},
      {"48.8584\xEF\xBC\x8C\xC2\xA0" "2.2945", 48.8584, 2.2945},
      {"151.21, -33.86", -33.86, 151.21},
      {"2.29E 48.85N", 48.85, 2.29},
      {"S33.86 E151.21", -33.86, 151.21},
      {"N48.85N, 2.29E", 48.85, 2.29},
      {"45\xC2\xB0" "30'15\"N 7\xC2\xB0" "15'E", 45.5041666666667, 7.25, std::nullopt, 1e-9},
      {"8FVC9G8F+6X", 47.3655625, 8.5249375, "Plus code"},
      {"8fvc9g8f+6x Zurich", 47.3655625, 8.5249375, "Plus code"},
      {"9G8F+6X", std::nullopt},  // a short code needs the reference point
      {"JN47", 47.5, 9, "Maidenhead"},
      {"jn47pi", 47 + 8.0 / 24 + 1.0 / 48, 8 + 15.0 / 12 + 1.0 / 24, "Maidenhead"},
      {"   ", std::nullopt},
      {"()", std::nullopt},
      {"", std::nullopt},
      {"95, 200", std::nullopt},
      {"hello world", std::nullopt},
  };
  for (const auto& c : cases) expectForm(c, parseCoordinateText(c.text));
  expectForm({"9G8F+6X", 47.3655625, 8.5249375, "Plus code"}, parseCoordinateText("9G8F+6X", 47.4, 8.6));
  EXPECT_EQ(parseCoordinatePoint("(47.1, 8.2)"), (common::GeoPoint{47.1, 8.2}));
  EXPECT_EQ(parseCoordinatePoint("nowhere"), std::nullopt);
}

TEST(ParseCoordinateText, DecimalCountsAndDatums) {
  const auto plain = parseCoordinateText("48.8584, 2.2945");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->latitudeDecimals, 4);
  EXPECT_EQ(plain->longitudeDecimals, 4);
  EXPECT_EQ(plain->form, std::nullopt);
  const auto swapped = parseCoordinateText("151.2, -33.86");
  ASSERT_TRUE(swapped);
  // The counts travel with their numbers when the order is turned: 151.2 becomes the longitude and
  // brings its one decimal.
  EXPECT_EQ(swapped->latitudeDecimals, 2);
  EXPECT_EQ(swapped->longitudeDecimals, 1);

  const auto gcj = parseCoordinateText("g:31.2304, 121.4737");
  ASSERT_TRUE(gcj);
  const auto expected = common::gcj02ToWgs84LatLng(31.2304, 121.4737);
  EXPECT_EQ(gcj->form, "GCJ-02");
  EXPECT_DOUBLE_EQ(gcj->latitude, expected.latitude);
  EXPECT_DOUBLE_EQ(gcj->longitude, expected.longitude);
  // After a conversion the digits typed no longer describe the number, so no count is given; the
  // w: pair below is not converted and keeps its 4.
  EXPECT_EQ(gcj->latitudeDecimals, std::nullopt);

  const auto wgs = parseCoordinateText("w:31.2304, 121.4737");
  ASSERT_TRUE(wgs);
  EXPECT_EQ(wgs->form, std::nullopt);
  EXPECT_EQ(wgs->latitude, 31.2304);
  EXPECT_EQ(wgs->latitudeDecimals, 4);

  const auto bd = parseCoordinateText("b:39.915, 116.404");
  ASSERT_TRUE(bd);
  // BD-09 reaches WGS-84 in two steps through GCJ-02, yet the label stays that of the datum typed.
  const auto viaGcj = common::bd09ToGcj02LatLng(39.915, 116.404);
  const auto bdExpected = common::gcj02ToWgs84LatLng(viaGcj.latitude, viaGcj.longitude);
  EXPECT_EQ(bd->form, "BD-09");
  EXPECT_DOUBLE_EQ(bd->latitude, bdExpected.latitude);

  // Outside mainland China the datums change nothing; the plain pair reader's
  // GCJ answer is given in WGS-84 too.
  const auto abroad = parseCoordinateText("g:48.85, 2.29");
  ASSERT_TRUE(abroad);
  EXPECT_EQ(abroad->latitude, 48.85);
  EXPECT_EQ(abroad->form, "GCJ-02");
  const auto dms = parseCoordinateText("g:31\xC2\xB0" "13'49\"N 121\xC2\xB0" "28'25\"E");
  ASSERT_TRUE(dms);
  EXPECT_EQ(dms->form, "GCJ-02");
  EXPECT_LT(dms->longitude, 121.4737);
}

TEST(PrefixedDecimalPair, ShapesItRefuses) {
  for (const char* text : {"N48.1S, 2.2", "48.1, 2.2, 3", "48.1 2.2 3", "48.1;2.2", "48.1e1, 2",
                           "48.1, ", ", 2.2", "91, 91", "45°30' 7", "x48.1, 2"}) {
    EXPECT_EQ(parsePrefixedDecimalPair(text), std::nullopt) << text;
  }
  const auto trailingPoint = parsePrefixedDecimalPair("48., 2");
  ASSERT_TRUE(trailingPoint);
  EXPECT_EQ(trailingPoint->latitudeDecimals, 0);
  // The letter W sets the sign of the magnitude and the typed minus is not applied on top of it:
  // -2.5, not 2.5. The letters also sort the pair, whose longitude comes first here.
  const auto southWest = parsePrefixedDecimalPair("W-2.5 S33");
  ASSERT_TRUE(southWest);
  EXPECT_EQ(southWest->latitude, -33);
  EXPECT_EQ(southWest->longitude, -2.5);
}

TEST(GridReferenceText, UtmAndMgrsRoundTripTheForwardProjection) {
  const std::vector<std::pair<double, double>> points = {
      {37.7749, -122.4194}, {-33.8688, 151.2093}, {47.3769, 8.5417}, {0.5, 3.2}, {-54.8, -68.3}, {71.2, 25.8}};
  for (const auto& [latitude, longitude] : points) {
    const auto utm = common::utmPosition(latitude, longitude);
    const auto back = utmToLatLng(utm.isNorth, utm.zone, utm.easting, utm.northing);
    ASSERT_TRUE(back) << latitude;
    // 1e-7 degree is about 1 cm of latitude, the most the inverse may drift from the forward
    // projection.
    EXPECT_NEAR(back->latitude, latitude, 1e-7) << latitude;
    EXPECT_NEAR(back->longitude, longitude, 1e-7) << longitude;

    const auto utmText = common::formatUtm(latitude, longitude);
    ASSERT_TRUE(utmText);
    // 2e-5 degree, about 2 m of latitude, leaves room for what the written text loses against the
    // unrounded easting and northing.
    expectForm({*utmText, latitude, longitude, "UTM", 2e-5}, parseCoordinateText(*utmText));
    const auto mgrsText = common::formatMgrs(latitude, longitude);
    ASSERT_TRUE(mgrsText);
    expectForm({*mgrsText, latitude, longitude, "MGRS", 3e-5}, parseCoordinateText(*mgrsText));
  }
}

TEST(GridReferenceText, UtmAndMgrsShapes) {
  const auto apart = readUtm("10 s 551131mE 4180999mN");
  const auto together = readUtm("10S 551131E 4180999N");
  ASSERT_TRUE(apart && together);
  EXPECT_EQ(apart->latitude, together->latitude);
  for (const char* text : {"10I 551131 4180999", "61S 551131 4180999", "10S 551131", "10 S 55x131 4180999",
                           "0S 551131 4180999"}) {
    EXPECT_EQ(readUtm(text), std::nullopt) << text;
  }
  // Precision: no digits is the centre of the 100 km square; odd digits, a
  // column letter of another zone's set or a band it does not reach read as nothing.
  const auto coarse = readMgrs("32TMN");
  const auto fine = readMgrs("32T MN 50000 50000");
  ASSERT_TRUE(coarse && fine);
  // The centre of the 100 km square lies at 50000, that of the 1 m square at 50000.5. Half a metre
  // is about 5e-6 degree of latitude, well inside the bound.
  EXPECT_NEAR(coarse->latitude, fine->latitude, 1e-4);
  for (const char* text : {"32TMN123", "32TAN1234", "32CMN1234", "61TMN", "32TMI", "32TMN12345678901"}) {
    EXPECT_EQ(readMgrs(text), std::nullopt) << text;
  }
  EXPECT_EQ(utmToLatLng(true, 0, 500000, 0), std::nullopt);
}

// A K code of the numbers (each base 34, least significant character first).
std::string kCode(char lead, std::int64_t x, std::int64_t y) {
  // 34 characters, without l and o, which is why a code containing l is refused below.
  constexpr std::string_view kAlphabet = "0123456789abcdefghijkmnpqrstuvwxyz";
  std::string code = "k:";
  code.push_back(lead);
  for (std::int64_t value : {x, y}) {
    // 180000 leaves the remainders 4, 24, 19 and 4, written 4qj4, and 36000 becomes u4x0. Four
    // characters hold values up to 34^4 - 1 = 1336335; a larger one would lose its top digits.
    for (int i = 0; i < 4; ++i, value /= 34) code.push_back(kAlphabet[value % 34]);
  }
  return code;
}

TEST(GridReferenceText, KCodes) {
  // 180000 × 250 / 9 = 5,000,000 and 36000 × 250 / 9 = 1,000,000: with lead
  // "5" both get 35,000,000, so the GCJ-02 point is 41 N, 110 E.
  const auto point = readKCode(kCode('5', 180000, 36000));
  ASSERT_TRUE(point);
  const auto expected = common::gcj02ToWgs84LatLng(41, 110);
  EXPECT_EQ(point->form, "K");
  EXPECT_DOUBLE_EQ(point->latitude, expected.latitude);
  EXPECT_DOUBLE_EQ(point->longitude, expected.longitude);
  // Lead "7": no offsets, 6 N 75 E lies outside China and stays as it is.
  const auto plain = readKCode(kCode('7', 180000, 36000));
  ASSERT_TRUE(plain);
  // The second number is the latitude and the first the longitude, in millionths of a degree above
  // fixed bases of 5 and 70 degrees: 1,000,000 gives 1 + 5 = 6 N and 5,000,000 gives 5 + 70 = 75
  // E.
  EXPECT_DOUBLE_EQ(plain->latitude, 6);
  EXPECT_DOUBLE_EQ(plain->longitude, 75);
  EXPECT_EQ(parseCoordinateText("K\xEF\xBC\x9A " + kCode('7', 180000, 36000).substr(2))->form, "K");
  for (const std::string& text : {std::string("k:5abc"), std::string("k:5abcdefghi"), std::string("k:5abcdefgl"),
                                 std::string("x:5abcdefgh"), std::string("k:5abc efgh")}) {
    EXPECT_EQ(readKCode(text), std::nullopt) << text;
  }
}

TEST(GridReferenceText, PlusCodes) {
  struct Case {
    std::string text;
    std::optional<double> referenceLatitude, referenceLongitude;
    std::optional<double> latitude;
    double longitude = 0;
  };
  // The answer is the centre of the cell, whose size depends on the digits given. 8FVC0000+ spans
  // one degree from 47 N, hence 47.5; 8FVC9G8F+ spans 1/400 degree from 47.365, hence 47.36625. An
  // eleventh digit splits the 1/8000 degree cell into five rows and four columns: R is row 4,
  // column 0, so the latitude is 47.3655 + 4.5 × 0.000025 = 47.3656125.
  const std::vector<Case> cases = {
      {"8FVC9G8F+", {}, {}, 47.36625, 8.52375},
      {"8FVC0000+", {}, {}, 47.5, 8.5},
      {"8FVC9G8F+6XR", {}, {}, 47.3656125, 8.524890625},
      // Completed to 8FVC22XX+9G, whose centre lies more than half a cell
      // above and east of the reference: it moves one cell down and west.
      {"XX+9G", 47.001, 8.001, 46.9984375, 7.9988125},
      {"CX+9G", 47.0, 8.99, 47.0209375, 8.9988125},
      {"8FVC9G8F+6", {}, {}, std::nullopt},
      {"8FVC9G8+6X", {}, {}, std::nullopt},
      {"8FV00000+", {}, {}, std::nullopt},
      {"FFVC9G8F+6X", {}, {}, std::nullopt},  // first digit beyond 90 degrees
      {"8FVC9G8F", {}, {}, std::nullopt},
      {"9G8F+6X here", 47.4, 8.6, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto point = readPlusCode(c.text, c.referenceLatitude, c.referenceLongitude);
    if (!c.latitude) {
      EXPECT_EQ(point, std::nullopt) << c.text;
      continue;
    }
    ASSERT_TRUE(point) << c.text;
    EXPECT_NEAR(point->latitude, *c.latitude, 1e-9) << c.text;
    EXPECT_NEAR(point->longitude, c.longitude, 1e-9) << c.text;
  }
}

}  // namespace
}  // namespace orvane::user_data
