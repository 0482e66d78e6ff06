#include "common/format/value_readers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include "common/format/core/length_unit_factor.h"
#include "base/numeric_helpers.h"

namespace orvane::common {
namespace {

using nlohmann::json;

TEST(ValueReaders, LooseNumbersAreLengthsInMetres) {
  struct Case {
    json value;
    std::optional<double> metres;
  };
  const Case cases[] = {
      {"12", 12.0},           {"12,5 cm", 0.125},     {"approx. 3 ft", 0.9144},  {"1,234 ft", 376.1232},
      {"-.5 km", -500.0},     {"abc", std::nullopt},  {"   ", std::nullopt},     {"10 m", 10.0},
      {"10 meters", 10.0},    {"1,234,567", 1234567.0}, {"6\"", 0.1524},         {"2 MI", 3218.688},
      {"+4.5", 4.5},          {"1e3", 1000.0},        {7, 7.0},                  {true, std::nullopt},
      {json(), std::nullopt},
  };
  for (const auto& c : cases) {
    const auto result = parseLooseNumber(c.value);
    ASSERT_EQ(result.has_value(), c.metres.has_value()) << c.value;
    if (result) {
      EXPECT_NEAR(*result, *c.metres, 1e-9) << c.value;
    }
  }
}

TEST(ValueReaders, ALongRunOfDigitsInALooseNumberIsRead) {
  // Marker fields come from other users; a huge one must neither crash the
  // reader nor lose the number it holds.
  const std::string zeros(200000, '0');
  EXPECT_EQ(parseLooseNumber(json("about " + zeros + "12,5 cm")), 0.125);
  EXPECT_EQ(parseLooseNumber(json("x" + zeros)), 0.0);
}

TEST(ValueReaders, StrictNumbers) {
  EXPECT_EQ(asDoubleOrNull(json(2)), 2.0);
  EXPECT_EQ(asDoubleOrNull(json("2")), std::nullopt);
  EXPECT_EQ(parseJsonDouble(json(" 2.5 ")), 2.5);
  EXPECT_EQ(parseJsonDouble(json("-3e2")), -300.0);
  EXPECT_EQ(parseJsonDouble(json("2.5 m")), std::nullopt);
  EXPECT_EQ(parseJsonDouble(json("")), std::nullopt);
  EXPECT_EQ(parseJsonDouble(json(".")), std::nullopt);
  EXPECT_EQ(parseJsonDouble(json(false)), std::nullopt);
  EXPECT_TRUE(std::isnan(*parseJsonDouble(json("NaN"))));
  EXPECT_EQ(parseJsonDouble(json("-Infinity")), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(parseDecimalText("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(parseDecimalText("5."), 5.0);
  EXPECT_EQ(parseDecimalText("0x10"), std::nullopt);
}

// Correctly rounded, however many zeros stand before or after the digits that
// count and whatever the exponent: the value decides between zero, a finite
// number and infinity.
TEST(ValueReaders, DecimalTextsAreReadCorrectlyRounded) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const std::string zeros310(310, '0');
  const std::string zeros330(330, '0');
  struct Case {
    std::string text;
    double value;
  };
  const Case cases[] = {
      {"1" + zeros310 + "e-1", kInfinity},               // 1e309
      {"1" + zeros310 + "e-10", 1e300},
      {"0." + zeros330 + "1", 0.0},                      // 1e-331
      {"0." + zeros330 + "1e330", 0.1},
      {"-0." + zeros330 + "1", -0.0},
      {"-1" + zeros310 + ".5e-1", -kInfinity},
      {"0.0000" + std::string(300, '0') + "25e310", 2.5e5},
      {"1e-400", 0.0},                                   // below the least subnormal
      {"4.9406564584124654e-324", 4.9406564584124654e-324},
      {"2.4703282292062328e-324", 4.9406564584124654e-324},  // just above half of it rounds up
      {"2.4703282292062327e-324", 0.0},                  // just below rounds to zero
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"1.7976931348623159e308", kInfinity},             // past the rounding boundary of the largest double
      {"1e99999999999999999999999", kInfinity},
      {"1e-99999999999999999999999", 0.0},
      {"0e99999999999999999999999", 0.0},
      {"000.000", 0.0},
      {"0.1", 0.1},
      {"9007199254740993", 9007199254740992.0},          // halfway: to even
      {"-123.456e2", -12345.6},
      {"1" + std::string(400, '0') + "e-399", 10.0},
  };
  for (const Case& c : cases) {
    const auto value = parseDecimalText(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(*value, c.value) << c.text.substr(0, 40);
    EXPECT_EQ(std::signbit(*value), std::signbit(c.value)) << c.text.substr(0, 40);
  }
  for (const char* bad : {"e5", "1e", "1e+", ".e1", "1.2.3", "--1", "1e5x", " 1"}) {
    EXPECT_EQ(parseDecimalText(bad), std::nullopt) << bad;
  }
}

TEST(ValueReaders, APositionFromLooseValues) {
  struct Case {
    const char* name;
    json latitude, longitude;
    std::optional<GeoPoint> point;
  };
  const Case cases[] = {
      {"numbers", 46.5, 7.25, GeoPoint{46.5, 7.25}},
      {"decimal texts", " 46.5 ", "-7.25", GeoPoint{46.5, -7.25}},
      {"a number and a text", 0, "7.25", GeoPoint{0, 7.25}},
      {"both exactly 0", 0, 0.0, std::nullopt},
      {"both 0 as texts", "0", "0.0", std::nullopt},
      {"one missing", json(), 7.25, std::nullopt},
      {"the other missing", 46.5, json(), std::nullopt},
      {"not a number", "NaN", 7.25, std::nullopt},
      {"infinite", 46.5, "Infinity", std::nullopt},
      {"a text that is no number", "46.5N", 7.25, std::nullopt},
      {"a flag", true, 7.25, std::nullopt},
      {"a list", json::array({46.5}), 7.25, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pointFromLooseValues(c.latitude, c.longitude), c.point) << c.name;
  }
}

TEST(ValueReaders, TextsAndMaps) {
  EXPECT_EQ(trimmedOrNull(json(5)), "5");
  EXPECT_EQ(trimmedOrNull(json("  ")), std::nullopt);
  EXPECT_EQ(trimmedTextOrNull(json(" a b ")), "a b");
  EXPECT_EQ(trimmedTextOrNull(json()), std::nullopt);
  EXPECT_EQ(nonEmptyOr("  x ", "y"), "x");
  EXPECT_EQ(nonEmptyOr(" \t", "y"), "y");
  EXPECT_EQ(asJsonMap(json{{"a", 1}}), (json{{"a", 1}}));
  EXPECT_EQ(asJsonMap(json::array({1})), json::object());
  EXPECT_EQ(decodeJsonObjectOrEmpty(R"({"a":[1]})"), (json{{"a", {1}}}));
  EXPECT_EQ(decodeJsonObjectOrEmpty("[1,2]"), json::object());
  EXPECT_EQ(decodeJsonObjectOrEmpty(R"({"a":)"), json::object());
  const std::string deep = R"({"a":)" + std::string(66'000, '[') + std::string(66'000, ']') + "}";
  EXPECT_EQ(decodeJsonObjectOrEmpty(deep), json::object()) << "marker data nested too deep to copy";
  EXPECT_EQ(parseJsonObjectOrNone(R"({"lat":1})"), (json{{"lat", 1}}));
  EXPECT_EQ(parseJsonObjectOrNone("{}"), json::object()) << "an empty object is still an object";
  for (const char* none : {"", "   ", "not json", "[1]", "3", "null", R"({"a":)"}) {
    EXPECT_EQ(parseJsonObjectOrNone(none), std::nullopt) << none;
  }
  EXPECT_TRUE(tryParseDateTime("2024-01-05T10:00:00Z").has_value());
  EXPECT_EQ(tryParseDateTime("yesterday"), std::nullopt);
}

TEST(ValueReaders, RandomShortIds) {
  std::set<std::string> ids;
  for (int i = 0; i < 50; ++i) {
    const std::string id = randomShortId();
    ASSERT_EQ(id.size(), 24u);
    EXPECT_EQ(id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos) << id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 50u);
}

TEST(NumericHelpers, RoundingAndSnapping) {
  EXPECT_EQ(base::roundToDecimals(2, 1.005), 1.0) << "1.005 is stored just below itself";
  EXPECT_EQ(base::roundToDecimals(2, 1.235), 1.24);
  EXPECT_EQ(base::roundToDecimals(0, -2.5), -3.0);
  EXPECT_EQ(base::roundToDecimals(-2, 1250), 1300.0);
  EXPECT_EQ(base::roundToDecimals(18, 0.1), 0.1);
  EXPECT_EQ(base::snapToNearest({10, 20, 30}, 15), 10.0);
  EXPECT_EQ(base::snapToNearest({10, 20, 30}, 26), 30.0);
  EXPECT_THROW(base::snapToNearest({}, 1), std::out_of_range);
  EXPECT_EQ(base::sheetContentWidth(479), 479);
  EXPECT_EQ(base::sheetContentWidth(480), 456);
  EXPECT_EQ(base::sheetContentWidth(1000), 640);
}

}  // namespace
}  // namespace orvane::common
