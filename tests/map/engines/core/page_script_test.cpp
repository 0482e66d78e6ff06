// The script call forms of the map pages and the reading of their
// projection answers.
#include "map/engines/core/page_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::map {
namespace {

TEST(PageFunctionCall, ArgumentsAreJsonJoinedByABareComma) {
  // Doubles keep a decimal point even when whole, 127.0 and 24.0, while the integer 7 has none. A
  // default-built PageArgument is written as null.
  EXPECT_EQ(pageFunctionCall("addMarker", {std::string("a\"b\\c\n"), 37.5, 127.0, std::string(""), 24.0, 7LL,
                                           PageArgument(), true, false}),
            R"(addMarker("a\"b\\c\n",37.5,127.0,"",24.0,7,null,true,false))");
  EXPECT_EQ(pageFunctionCall("removeMarker", {std::string("한국")}), "removeMarker(\"한국\")")
      << "texts keep their UTF-8";
  EXPECT_EQ(pageFunctionCall("f", {}), "f()");
  EXPECT_EQ(pageFunctionCall("f", {std::numeric_limits<double>::quiet_NaN(), 0.1}), "f(null,0.1)")
      << "JSON has no NaN";
}

TEST(GoogleCall, TextsAreSingleQuotedWithBackslashesDoubledFirst) {
  EXPECT_EQ(googleQuoted("it's"), R"('it\'s')");
  EXPECT_EQ(googleQuoted(R"(a\b)"), R"('a\\b')");
  EXPECT_EQ(googleQuoted(R"(\')"), R"('\\\'')") << "the backslash is doubled before the quote is escaped";
  EXPECT_EQ(googleQuoted("two\nlines\r"), R"('two\nlines\r')") << "a line break never breaks the script";
  // Unlike pageFunctionCall, this form puts a blank after each comma and quotes its texts with
  // single quotes.
  EXPECT_EQ(googleCall("moveTo", {1.0, -2.5, PageArgument()}), "moveTo(1.0, -2.5, null)");
  EXPECT_EQ(googleCall("addFetchTileOverlay", {std::string("o"), 0.5, 3LL}), "addFetchTileOverlay('o', 0.5, 3)");
}

TEST(PageZoom, EachPageHasItsRange) {
  EXPECT_EQ(googlePageZoom(25), 21);
  EXPECT_EQ(googlePageZoom(-1), 0);
  // A fractional zoom inside the range passes unrounded; clamping touches just the ends, 0 and 21
  // here, 6 and 19 for the Korean pages.
  EXPECT_EQ(googlePageZoom(12.5), 12.5);
  EXPECT_EQ(koreaPageZoom(25), 19);
  EXPECT_EQ(koreaPageZoom(3), 6);
}

TEST(PointOfPageAnswer, ExactlyTwoDecimalNumbers) {
  using Pair = std::optional<std::pair<double, double>>;
  // One pair of enclosing quotes and blanks around the numbers are accepted, as is an exponent. A
  // number followed by other characters, such as 1px, is refused whole, not read up to the letter.
  // Infinity and NaN are refused as well, so a point that comes back has finite coordinates.
  const struct {
    const char* answer;
    Pair point;
  } cases[] = {
      {"12.5,40", Pair({12.5, 40})},
      {"\"3, -7\"", Pair({3, -7})},
      {" 1e2 , 0.5 ", Pair({100, 0.5})},
      {"[1,2]", std::nullopt},
      {"", std::nullopt},
      {",", std::nullopt},
      {"1,2,3", std::nullopt},
      {"x,2", std::nullopt},
      {"1px,2", std::nullopt},
      {"inf,2", std::nullopt},
      {"nan,nan", std::nullopt},
      {"null", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(pointOfPageAnswer(c.answer), c.point) << c.answer;
}

}  // namespace
}  // namespace orvane::map
