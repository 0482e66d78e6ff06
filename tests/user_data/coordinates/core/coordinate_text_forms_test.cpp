// The coordinate text forms that are not plain degrees (UTM, MGRS,
// Maidenhead, plus codes, "k:" codes) and the text helpers the degree readers
// share. UTM and MGRS are checked against GeographicLib's GeoConvert
// (generated/grid_reference_cases.h, tools/grid_reference/).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/china_datums.h"
#include "common/geo/plus_code_encoding.h"
#include "generated/grid_reference_cases.h"
#include "user_data/coordinates/core/coordinate_text.h"
#include "user_data/coordinates/core/coordinate_text_helpers.h"
#include "user_data/coordinates/core/grid_reference_text.h"
#include "user_data/coordinates/core/plus_code_text.h"

namespace orvane::user_data {
namespace {

// Snyder's series against GeoConvert's exact projection: within 3e-6 degree,
// at most a few centimetres even in the widened zones of Norway and
// Svalbard, where points lie up to 6.5 degrees from the central meridian.
constexpr double kSeriesTolerance = 3e-6;

TEST(CoordinateTextForms, UtmAndMgrsMatchGeoConvertAcrossZonesBandsAndGridEnds) {
  for (const auto& c : testing::kGridReferenceCases) {
    SCOPED_TRACE(std::string(c.text));
    const std::string text(c.text);
    const auto parsed = parseCoordinateText(text);
    // A square of zone 1 or 60 whose centre lies across the antimeridian:
    // GeoConvert wraps the longitude, the readers give no point beyond 180.
    const double centralMeridian = 6.0 * std::stoi(text.substr(0, 2)) - 183;
    if (std::abs(c.longitude - centralMeridian) > 90) {
      EXPECT_EQ(parsed, std::nullopt);
      EXPECT_EQ(readMgrs(text), std::nullopt);
      continue;
    }
    ASSERT_TRUE(parsed.has_value());
    EXPECT_NEAR(parsed->latitude, c.latitude, kSeriesTolerance);
    EXPECT_NEAR(parsed->longitude, c.longitude, kSeriesTolerance);
    EXPECT_EQ(parsed->form, c.utm ? "UTM" : "MGRS");
    if (c.utm) {
      EXPECT_TRUE(readUtm(text).has_value());
    } else {
      const auto mgrs = readMgrs(text);
      ASSERT_TRUE(mgrs.has_value());
      EXPECT_EQ(mgrs->latitude, parsed->latitude);
    }
  }
}

TEST(CoordinateTextForms, UtmShapes) {
  struct Case {
    std::string text;
    bool reads;
  };
  const std::vector<Case> cases = {
      {"33T 500000 4650000", true},
      {"33 T 500000mE 4650000mN", true},
      {"33t 500000me 4650000mn", true},
      {"33T 500000E 4650000N", true},
      {"33I 500000 4650000", false},  // I is no band letter
      {"33O 500000 4650000", false},
      {"33 TT 500000 4650000", false},
      {"61T 500000 4650000", false},  // zones 1..60
      {"0T 500000 4650000", false},
      {"1T 500000 4650000", true},
      {"60T 500000 4650000", true},
      {"33T 500000", false},
      {"33T 5x0000 4650000", false},
      {"33 T 1 500000 4650000", false},
      {"n 2000000 2000000", false},  // a UPS text of the pole
  };
  for (const auto& c : cases) EXPECT_EQ(readUtm(c.text).has_value(), c.reads) << c.text;
  const auto three = readUtm("33T 500000 4650000");
  const auto four = readUtm("33 T 500000mE 4650000mN");
  ASSERT_TRUE(three && four);
  EXPECT_NEAR(three->latitude, 42.0, 0.02);
  EXPECT_NEAR(three->longitude, 15.0, 1e-9);
  EXPECT_EQ(three->latitude, four->latitude);
  EXPECT_EQ(three->latitudeDecimals, std::nullopt);
  // The northern flag comes from the band: M is south of the equator, N north.
  const auto south = readUtm("33M 500000 9999000");
  const auto north = readUtm("33N 500000 1000");
  ASSERT_TRUE(south && north);
  EXPECT_LT(south->latitude, 0);
  EXPECT_GT(north->latitude, 0);
  EXPECT_NEAR(south->latitude, -north->latitude, 1e-9);
}

TEST(CoordinateTextForms, UtmInverseLimits) {
  EXPECT_EQ(utmToLatLng(true, 0, 500000, 4650000), std::nullopt);
  EXPECT_EQ(utmToLatLng(true, 61, 500000, 4650000), std::nullopt);
  EXPECT_TRUE(utmToLatLng(true, 1, 500000, 4650000).has_value());
  EXPECT_TRUE(utmToLatLng(true, 60, 500000, 4650000).has_value());
  // Beyond the pole the series gives no point.
  EXPECT_EQ(utmToLatLng(true, 33, 500000, 10500000), std::nullopt);
  EXPECT_EQ(utmToLatLng(false, 33, 500000, -500000), std::nullopt);
}

TEST(CoordinateTextForms, MgrsPrecisionAndBands) {
  // The centre of the 100 km square, and of a 1 m square.
  const auto square = readMgrs("33TWN");
  const auto metre = readMgrs("33TWN0000000000");
  const auto spaced = readMgrs("33T WN 00000 00000");
  ASSERT_TRUE(square && metre && spaced);
  // Column W is the fifth of zone 33's set; row N (12) climbs by 2000 km
  // until it reaches band T's minimum northing of 4400 km.
  const auto squareCentre = utmToLatLng(true, 33, 550000, 5250000);
  const auto metreCentre = utmToLatLng(true, 33, 500000.5, 5200000.5);
  EXPECT_DOUBLE_EQ(square->latitude, squareCentre->latitude);
  EXPECT_DOUBLE_EQ(square->longitude, squareCentre->longitude);
  EXPECT_DOUBLE_EQ(metre->latitude, metreCentre->latitude);
  EXPECT_EQ(*metre, *spaced);
  for (const char* text : {"33TWN000", "33TWN000000000000", "33TWN00000000001", "33TAN", "33TWI", "61TWN", "0TWN",
                           "33IWN", "ZAH0000000000", "33TWN12345x"}) {
    EXPECT_EQ(readMgrs(text), std::nullopt) << text;
    EXPECT_EQ(parseCoordinateText(text).has_value() && parseCoordinateText(text)->form == "MGRS", false) << text;
  }
  // One degree of slack around the band: zone 33's square WN lies in band T
  // (40..48 N), centre near 47.4 N; read as band S (32..40) it keeps that
  // northing, more than a degree above the band, and as band U (minimum
  // northing 5300 km) it climbs to about 65 N, far above it.
  EXPECT_EQ(readMgrs("33SWN"), std::nullopt);
  EXPECT_EQ(readMgrs("33UWN"), std::nullopt);
  // A square whose centre lies 0.6 degree below band X's bottom still reads;
  // one more than a degree below it does not.
  EXPECT_TRUE(readMgrs("33XXV").has_value());  // centre near 71.6 N
  EXPECT_EQ(readMgrs("33XXU"), std::nullopt);  // centre near 70.7 N
}

TEST(CoordinateTextForms, Maidenhead) {
  struct Case {
    std::string text;
    std::optional<double> latitude;
    double longitude = 0;
  };
  const std::vector<Case> cases = {
      {"JN58", 48.5, 11},
      {"jn58td", 48 + 3.0 / 24 + 1.0 / 48, 10 + 19.0 / 12 + 1.0 / 24},
      {"JN58TD", 48 + 3.0 / 24 + 1.0 / 48, 10 + 19.0 / 12 + 1.0 / 24},
      {"AA00", -89.5, -179},
      {"RR99", 89.5, 179},
      {"RR99XX99XX99", 90 - 1.0 / 24 / 10 / 24 / 10 / 2, 180 - 2.0 / 24 / 10 / 24 / 10 / 2},
      {"JN58td25", 48 + 3.0 / 24 + 5.0 / 240 + 1.0 / 480, 10 + 19.0 / 12 + 2.0 / 120 + 1.0 / 240},
      {"JN5", std::nullopt},
      {"SA00", std::nullopt},
      {"JN58T", std::nullopt},
      {"JN58YA", std::nullopt},
      {"JN58td25ab123", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto point = readMaidenhead(c.text);
    if (!c.latitude) {
      EXPECT_EQ(point, std::nullopt) << c.text;
      continue;
    }
    ASSERT_TRUE(point) << c.text;
    EXPECT_NEAR(point->latitude, *c.latitude, 1e-9) << c.text;
    EXPECT_NEAR(point->longitude, c.longitude, 1e-9) << c.text;
    EXPECT_EQ(point->form, "Maidenhead") << c.text;
  }
}

TEST(CoordinateTextForms, PlusCodes) {
  const auto full = readPlusCode("8FVC9G8F+6X", std::nullopt, std::nullopt);
  ASSERT_TRUE(full);
  // The centre of the 1/8000 degree cell.
  EXPECT_NEAR(full->latitude, 47.365562500, 1e-9);
  EXPECT_NEAR(full->longitude, 8.524937500, 1e-9);
  EXPECT_EQ(full->form, "Plus code");
  EXPECT_EQ(readPlusCode("8fvc9g8f+6x Zurich", std::nullopt, std::nullopt), full);
  EXPECT_EQ(readPlusCode("9G8F+6X", std::nullopt, std::nullopt), std::nullopt);
  EXPECT_EQ(readPlusCode("9G8F+6X", 47.4, std::nullopt), std::nullopt);
  EXPECT_EQ(readPlusCode("9G8F+6X Zurich", 47.4, 8.6), std::nullopt);
  const auto recovered = readPlusCode("9G8F+6X", 47.4, 8.6);
  ASSERT_TRUE(recovered);
  EXPECT_NEAR(recovered->latitude, full->latitude, 1e-12);
  EXPECT_TRUE(readPlusCode("8FVC0000+", std::nullopt, std::nullopt).has_value());
  EXPECT_EQ(readPlusCode("8FVC00+", std::nullopt, std::nullopt), std::nullopt);
  EXPECT_EQ(readPlusCode("8FVC9G8F", std::nullopt, std::nullopt), std::nullopt);

  struct ValidityCase {
    std::string code;
    bool valid, full, shortCode;
  };
  const std::vector<ValidityCase> validity = {
      {"8FVC9G8F+6X", true, true, false},   {"8fvc9g8f+6x", true, true, false},
      {"8FVC9G8F+", true, true, false},     {"8FVC0000+", true, true, false},
      {"9G8F+6X", true, false, true},       {"8F+GG", true, false, true},
      {"+", false, false, false},           {"8FVC9G8F+6", false, false, false},
      {"8FVC9G8+6X", false, false, false},  {"8FVC00+", false, false, false},
      {"8FV00000+", false, false, false},   {"0FVC0000+", false, false, false},
      {"8FVC0000+6X", false, false, false}, {"8FVC00G0+", false, false, false},
      {"8FVC9G8F+6X+", false, false, false}, {"8FVC9G8A+6X", false, false, false},
      {"F2222222+", true, false, false},    {"8W222222+", true, false, false},  // beyond 90 and 180 degrees
      {"8R222222+", true, true, false},
  };
  for (const auto& c : validity) {
    EXPECT_EQ(isPlusCodeValid(c.code), c.valid) << c.code;
    EXPECT_EQ(isFullPlusCode(c.code), c.full) << c.code;
    EXPECT_EQ(isShortPlusCode(c.code), c.shortCode) << c.code;
  }
}

TEST(CoordinateTextForms, RecoveringShortCodesMovesTowardTheReference) {
  struct Case {
    std::string code;
    double referenceLatitude, referenceLongitude;
    double latitude, longitude;
  };
  // 9G8F+6X lies in the 1 degree cell of 8FVC; from references across each
  // edge of the cell the recovery moves by one cell toward them, and stops at
  // the poles.
  const std::vector<Case> cases = {
      {"9G8F+6X", 47.4, 8.6, 47.3655625, 8.5249375},
      // The reference's own cell gives the digits; the point moves one cell
      // when the reference lies more than half a cell beyond it.
      {"9G8F+6X", 47.9, 8.1, 48.3655625, 8.5249375},   // 0.53 below the reference: up
      {"9G8F+6X", 47.86, 8.1, 47.3655625, 8.5249375},  // 0.49 below: stays
      {"9G8F+6X", 46.8, 8.6, 46.3655625, 8.5249375},   // digits of the cell below
      {"9G8F+6X", 48.1, 8.6, 48.3655625, 8.5249375},   // digits of the cell above
      {"9G8F+6X", 47.4, 8.0, 47.3655625, 7.5249375},   // 0.52 east of the reference: west
      {"9G8F+6X", 47.4, 8.03, 47.3655625, 8.5249375},  // 0.49 east: stays
      {"9G8F+6X", 47.4, 9.1, 47.3655625, 9.5249375},   // east
      {"9G8F+6X", 47.4, 7.9, 47.3655625, 7.5249375},   // west
      {"CX+9G", 47.0, 8.99, 47.0209375, 8.9988125},
      {"XX+9G", 47.001, 8.001, 46.9984375, 7.9988125},
      // Near the north pole a move up would leave the globe: it does not.
      {"22+22", 89.99, 0.0, 89.9500625, 0.0000625},
      {"X2+22", 89.9, 0.0, 89.8975625, 0.0000625},  // the move down near it does
      {"2222+22", 95.0, 0.0, 89.0000625, 0.0000625},  // the reference latitude clamped for the digits
  };
  for (const auto& c : cases) {
    const auto point = recoverPlusCode(c.code, c.referenceLatitude, c.referenceLongitude);
    ASSERT_TRUE(point) << c.code << " " << c.referenceLatitude;
    EXPECT_NEAR(point->latitude, c.latitude, 1e-9) << c.code << " " << c.referenceLatitude;
    EXPECT_NEAR(point->longitude, c.longitude, 1e-9) << c.code << " " << c.referenceLongitude;
  }
  EXPECT_EQ(recoverPlusCode("8FVC9G8F+6X", 0, 0)->latitude, decodePlusCode("8FVC9G8F+6X")->latitude);
  EXPECT_EQ(recoverPlusCode("not a code", 47, 8), std::nullopt);
  EXPECT_EQ(recoverPlusCode("9G8F+6X", std::nan(""), 8), std::nullopt);
}

TEST(CoordinateTextForms, EncodingPlusCodes) {
  EXPECT_EQ(common::encodePlusCode(47.365590, 8.524997), "8FVC9G8F+6X");
  EXPECT_EQ(common::encodePlusCode(-41.2730625, 174.7859375), "4VCPPQGP+Q9");
  EXPECT_EQ(common::encodePlusCode(0, 0), "6FG22222+22");
  // Longitude 180 is -180; 540 and -540 come round to it too.
  EXPECT_EQ(common::encodePlusCode(10, 180), common::encodePlusCode(10, -180));
  EXPECT_EQ(common::encodePlusCode(10, 540), common::encodePlusCode(10, -180));
  EXPECT_EQ(common::encodePlusCode(10, 179.99999), "7V2X2X2X+2X");
  // Latitude 90 falls in the top cell below it, as does anything beyond.
  EXPECT_EQ(common::encodePlusCode(90, 0), common::encodePlusCode(89.99999999, 0));
  EXPECT_EQ(common::encodePlusCode(95, 0), common::encodePlusCode(90, 0));
  EXPECT_EQ(common::encodePlusCode(-90, 0), "2F222222+22");
  EXPECT_EQ(common::encodePlusCode(-95, 0), "2F222222+22");
  // An encoded code decodes to the centre of the cell around its point.
  for (const auto& [latitude, longitude] : std::vector<std::pair<double, double>>{{47.36559, 8.524997}, {-33.5, 151.25},
                                                                                 {0.35, -0.35}, {89.99, 179.99}}) {
    const auto back = decodePlusCode(common::encodePlusCode(latitude, longitude));
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->latitude, latitude, 1.0 / 8000) << latitude;
    EXPECT_NEAR(back->longitude, longitude, 1.0 / 8000) << longitude;
  }
}

// A "k:" code of the numbers (each base 34, least significant character first).
std::string kCode(char lead, std::int64_t a, std::int64_t b) {
  constexpr std::string_view kAlphabet = "0123456789abcdefghijkmnpqrstuvwxyz";
  std::string code = "k:";
  code.push_back(lead);
  for (std::int64_t value : {a, b}) {
    for (int i = 0; i < 4; ++i, value /= 34) code.push_back(kAlphabet[value % 34]);
  }
  return code;
}

TEST(CoordinateTextForms, KCodes) {
  // The lead character's offsets on both sides of each limit: A gets more
  // for "5" and "8" only; B for "0" to "6", not from "7" on.
  struct Case {
    char lead;
    double latitude, longitude;  // GCJ-02, before any conversion
  };
  const std::vector<Case> cases = {
      {'0', 41, 75}, {'4', 41, 75}, {'5', 41, 110}, {'6', 41, 75}, {'7', 6, 75}, {'8', 6, 110}, {'9', 6, 75},
      {'z', 6, 75},
  };
  for (const auto& c : cases) {
    const auto point = readKCode(kCode(c.lead, 180000, 36000));
    ASSERT_TRUE(point) << c.lead;
    const auto expected = common::isInChinaAt(c.latitude, c.longitude)
                              ? common::gcj02ToWgs84LatLng(c.latitude, c.longitude)
                              : common::LatLng{c.latitude, c.longitude};
    EXPECT_DOUBLE_EQ(point->latitude, expected.latitude) << c.lead;
    EXPECT_DOUBLE_EQ(point->longitude, expected.longitude) << c.lead;
    EXPECT_EQ(point->form, "K");
  }
  const std::string nine = kCode('7', 180000, 36000);
  EXPECT_TRUE(readKCode("K:" + nine.substr(2)).has_value());
  EXPECT_TRUE(readKCode("k\xEF\xBC\x9A " + nine.substr(2) + " ").has_value());
  for (const std::string& text : {nine.substr(0, 10), nine + "2", std::string("k:7abcdefgl"), std::string("k:7abcdefgo"), std::string("k:7abc efgh"),
                                  "x:" + nine.substr(2), nine.substr(2)}) {
    EXPECT_EQ(readKCode(text), std::nullopt) << text;
  }
}

TEST(CoordinateTextForms, TextHelpersAndPatterns) {
  EXPECT_EQ(trimCoordinateEdges(" ,;46.5N;, \t"), "46.5N");
  EXPECT_EQ(trimCoordinateEdges(",;"), "");
  EXPECT_EQ(trimCoordinateEdges("\x01" "7.5\x1f"), "7.5");

  const auto& northSouth = coordinatePattern("[NS]");
  const auto before = splitBeforeLetter("E 7.5 N 45.2", northSouth);
  ASSERT_TRUE(before);
  EXPECT_EQ(before->first, "E 7.5 ");
  EXPECT_EQ(before->second, "N 45.2");
  const auto after = splitAfterLetter("45.2N 7.5E", northSouth);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->first, "45.2N");
  EXPECT_EQ(after->second, " 7.5E");
  // Trailing empty pieces are dropped before counting; any other count of
  // pieces than two gives none.
  const auto trailing = splitAfterLetter("45.2N 7.5N", northSouth);
  ASSERT_TRUE(trailing);
  EXPECT_EQ(trailing->second, " 7.5");
  EXPECT_EQ(splitBeforeLetter("45.2 7.5", northSouth), std::nullopt);
  EXPECT_EQ(splitBeforeLetter("N1 N2 N3", northSouth), std::nullopt);
  EXPECT_EQ(splitAfterLetter("N", northSouth), std::nullopt);

  const auto matches = [](std::string_view pattern, const std::string& text, bool icase = false) {
    return std::regex_search(text, coordinatePattern(pattern, icase));
  };
  for (const char* separator : {" ", "_", ":", ",", ";"}) EXPECT_TRUE(matches(angleSeparatorPattern, separator));
  EXPECT_FALSE(matches(angleSeparatorPattern, "45.5"));
  for (const char* mark : {"\xC2\xB0", "'", "\"", "\xE2\x80\xB2", "\xE2\x80\xB3", "\xE2\x80\x99", "\xE2\x80\x9D"}) {
    EXPECT_TRUE(matches(angleMarkPattern, std::string("45") + mark)) << mark;
  }
  EXPECT_FALSE(matches(angleMarkPattern, "45 30"));
  for (const char* prefixed : {"g:31,121", "G: 31,121", "g\xEF\xBC\x9A" "31,121", "g31,121", "g-31,121", "g+31,121"}) {
    EXPECT_TRUE(matches(gcjPrefixPattern, prefixed, true)) << prefixed;
  }
  for (const char* other : {"gx31", "g 31", "w:31,121", " g:31"}) EXPECT_FALSE(matches(gcjPrefixPattern, other, true));
  for (char band = 'A'; band <= 'Z'; ++band) {
    const bool expected = std::string_view("CDEFGHJKLMNPQRSTUVWX").find(band) != std::string_view::npos;
    EXPECT_EQ(matches(utmBandPattern, std::string(1, band)), expected) << band;
  }
  EXPECT_FALSE(matches(utmBandPattern, "TT"));
  EXPECT_TRUE(matches(maidenheadPattern, "JN58TD25AB12"));
  EXPECT_FALSE(matches(maidenheadPattern, "jn58"));  // case-sensitive: the reader upper-cases first
  EXPECT_TRUE(matches(mgrsPattern, "33TWN1234"));
  EXPECT_FALSE(matches(mgrsPattern, "333TWN"));
}

}  // namespace
}  // namespace orvane::user_data
