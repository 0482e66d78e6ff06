/*
 * Runs tables of typed text through the readers for decimal pairs, for single numbers with a
 * hemisphere letter and for pairs with a datum prefix, and through the three shape tests for plus
 * codes. The functions are called directly with text and keep no state between cases. An empty
 * optional in a table means that the text must be refused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "user_data/coordinates/core/hemisphere_coordinate_parser.h"
#include "user_data/coordinates/core/plus_code_text.h"
#include "user_data/coordinates/core/prefixed_decimal_pair.h"

namespace orvane::user_data {
namespace {

// A typed pair of plain decimals and what it reads as.
struct PairCase {
  std::string text;
  std::optional<double> latitude;  // none: not a pair
  double longitude = 0;
  // Digits typed after the decimal sign, assigned to the result and not to the input order: "151.2
  // -33.86" gives 2 for the latitude and 1 for the longitude.
  std::optional<int> latitudeDecimals{};
  std::optional<int> longitudeDecimals{};
};

TEST(CoordinatePairText, PlainPairsTakeTheirOrderFromLettersOrRange) {
  // Without letters the first number is the latitude, unless it lies beyond 90 and the second does
  // not: "91 10" is swapped, "91 95" is refused. A comma can be a decimal sign or a separator, so
  // "48,858, 2,2945" is still two numbers. S and W in either case make the value negative.
  const std::vector<PairCase> cases = {
      {"48.858, 2.2945", 48.858, 2.2945, 3, 4},
      {"2.2945E 48.858N", 48.858, 2.2945, 3, 4},
      {"E2.2945, N48.858", 48.858, 2.2945, 3, 4},
      {"48.858 2.2945w", 48.858, -2.2945, 3, 4},
      {"151.2 -33.86", -33.86, 151.2, 2, 1},
      {"48,858, 2,2945", 48.858, 2.2945, 3, 4},
      {"91 10", 10, 91, 0, 0},
      {"91 95", std::nullopt},
      {"90, 180", 90, 180, 0, 0},    // both ends included
      {"-90, -180", -90, -180, 0, 0},
      {"90.0001, 10", 10, 90.0001, 0, 4},  // just beyond 90: the longitude
      {"-90.5 -91", std::nullopt},        // both beyond: the first stays the latitude
      {"10, 180.5", std::nullopt},
      {"w:48.5 2.25", 48.5, 2.25, 1, 2},
      {"W:48.5 2.25", 48.5, 2.25, 1, 2},
      {"48.5", std::nullopt},
      {"48.5 2.25 7", std::nullopt},
      {"48.5;, 2.25;", 48.5, 2.25, 1, 2},
      {", 2.25", std::nullopt},
  };
  for (const PairCase& c : cases) {
    const auto point = parsePrefixedDecimalPair(c.text);
    if (!c.latitude) {
      EXPECT_EQ(point, std::nullopt) << c.text;
      continue;
    }
    ASSERT_TRUE(point) << c.text;
    EXPECT_DOUBLE_EQ(point->latitude, *c.latitude) << c.text;
    EXPECT_DOUBLE_EQ(point->longitude, c.longitude) << c.text;
    // Plain pairs carry no notation label, and the w: prefix adds none.
    EXPECT_EQ(point->form, std::nullopt) << c.text;
    EXPECT_EQ(point->latitudeDecimals, c.latitudeDecimals) << c.text;
    EXPECT_EQ(point->longitudeDecimals, c.longitudeDecimals) << c.text;
  }
}

TEST(CoordinatePairText, OneNumberWithItsHemisphere) {
  struct Case {
    std::string text;
    std::optional<double> value;
    // Zero when no letter was typed; otherwise the upper-case letter, even for "n48.8".
    char letter = 0;
    int decimals = 0;
  };
  // S and W make the value negative but do not flip a minus: "S33.5" and "-33.5S" both give -33.5.
  // N and E leave the sign alone, so "-2E" stays -2. The same letter may stand on both sides, two
  // different ones may not. Digits are required before the point, not after it, and exponents are
  // refused.
  const std::vector<Case> cases = {
      {"48.858", 48.858, 0, 3}, {"n48.8", 48.8, 'N', 1},  {"48.8N", 48.8, 'N', 1},  {"N48.8N", 48.8, 'N', 1},
      {"S33.5", -33.5, 'S', 1}, {"-33.5S", -33.5, 'S', 1}, {"W2", -2, 'W', 0},      {"-2E", -2, 'E', 0},
      {"+7.", 7, 0, 0},         {"N48.8E", std::nullopt},  {"4x", std::nullopt},   {".5", std::nullopt},
      {"N", std::nullopt},      {"1e5", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto component = parseCoordinateComponent(c.text);
    if (!c.value) {
      EXPECT_EQ(component, std::nullopt) << c.text;
      continue;
    }
    ASSERT_TRUE(component) << c.text;
    EXPECT_DOUBLE_EQ(component->value, *c.value) << c.text;
    EXPECT_EQ(component->letter, c.letter) << c.text;
    EXPECT_EQ(component->decimals, c.decimals) << c.text;
  }
}

TEST(CoordinatePairText, DatumPrefixesLabelThePointWithoutDecimals) {
  // The prefix is accepted in both cases, with or without a separator after it.
  for (const char* text : {"g39.915 116.404", "G\xEF\xBC\x9A  39.915, 116.404", "b:39.915 116.404"}) {
    const auto point = parseHemisphereCoordinate(text);
    ASSERT_TRUE(point) << text;
    EXPECT_TRUE(point->form == "GCJ-02" || point->form == "BD-09") << text;
    // The typed digits describe the numbers before the datum conversion, so their count is not
    // passed on.
    EXPECT_EQ(point->latitudeDecimals, std::nullopt) << text;
    EXPECT_EQ(point->longitudeDecimals, std::nullopt) << text;
  }
  const auto wgs = parseHemisphereCoordinate("w:39.915 116.404");
  ASSERT_TRUE(wgs);
  EXPECT_EQ(wgs->form, std::nullopt);
  EXPECT_EQ(wgs->latitudeDecimals, 3);
  EXPECT_EQ(wgs->longitudeDecimals, 3);
}

TEST(CoordinatePairText, PlusCodeShapes) {
  struct Case {
    std::string code;
    bool valid;
    bool shortCode;
    bool full;
  };
  // A short code has fewer than eight characters before the plus sign; zeros may pad a full one,
  // as in "8FW40000+". Two codes are valid yet neither short nor full, because their first pair
  // leaves the globe: F as first character stands for 9 * 20 = 180 degrees above the south pole,
  // and X as second for 19 * 20 = 380 degrees of longitude. A single character after the plus sign
  // is refused.
  const std::vector<Case> cases = {
      {"8FW4V75V+8Q", true, false, true},    {"8fw4v75v+8q", true, false, true},   {"V75V+8Q", true, true, false},
      {"V75V+8Q2", true, true, false},        {"8FW4V7+", true, true, false},       {"8FW40000+", true, false, true},
      {"8FW4V75V+8", false, false, false},    {"+", false, false, false},           {"8FW400+00", false, false, false},
      {"8F0W0000+", false, false, false},     {"8FW4V7500+", false, false, false},  {"F2000000+", true, false, false},
      {"8X000000+", true, false, false},      {"8FW4V75V+8QA", false, false, false}, {"8FW4V75V8Q", false, false, false},
      {"8FW4V75V+8Q+", false, false, false},  {"8FW4V75+V8Q", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isPlusCodeValid(c.code), c.valid) << c.code;
    EXPECT_EQ(isShortPlusCode(c.code), c.shortCode) << c.code;
    EXPECT_EQ(isFullPlusCode(c.code), c.full) << c.code;
  }
}

}  // namespace
}  // namespace orvane::user_data
