/*
 * Runs the small text readers for KML values against tables of input and expected result: colours,
 * coordinate tuples, numbers, times and file titles. Unreadable text still ends in a value: a
 * colour falls back to the one the caller passes, and a number or time gives none. The coordinate
 * splitter has a whole-text and a piecewise form, and the second is checked against the first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "map/regions/core/kml_coordinates.h"
#include "map/regions/core/kml_time.h"
#include "map/regions/core/file_track.h"

namespace orvane::map {
namespace {

// The bytes go from alpha, blue, green, red to alpha, red, green, blue: FFABCDEF becomes
// 0xFFEFCDAB. The fallback 0x12345678 differs from each valid result in the table, so it cannot
// pass for a reading.
TEST(ParseKmlColor, ReadsAlphaBlueGreenRedIntoArgb) {
  struct Case {
    std::optional<std::string> text;
    std::uint32_t expected;
  };
  const std::vector<Case> cases = {
      {"7f00ff00", 0x7F00FF00u},    // alpha 7f, blue 00, green ff, red 00
      {"ff0000ff", 0xFFFF0000u},    // opaque red
      {"  80ff0000 \n", 0x800000FFu},  // trimmed; blue ff
      {"FFABCDEF", 0xFFEFCDABu},    // upper case digits
      {"ff0000", 0x12345678u},      // six digits: the fallback
      {"ff00ff0g", 0x12345678u},    // not hexadecimal
      {"#ff00ff00", 0x12345678u},   // a number sign is no digit
      {"", 0x12345678u},
      {std::nullopt, 0x12345678u},
  };
  for (const Case& c : cases) {
    // The view points into the string held by the case, which outlives the call.
    const auto text = c.text ? std::optional<std::string_view>(*c.text) : std::nullopt;
    EXPECT_EQ(parseKmlColor(text, 0x12345678u), c.expected) << c.text.value_or("<none>");
  }
}

// White space splits tuples unless a comma stands next to it, so "10.0 , 45.0" belongs to one
// tuple while the blanks between 45 and 12 separate two.
TEST(SplitKmlCoordinates, JoinsBlanksAroundCommasAndSplitsAtWhiteSpace) {
  struct Case {
    std::optional<std::string> text;
    std::vector<std::string> tuples;
  };
  const std::vector<Case> cases = {
      {"10.0 , 45.0 ,0\n   11,45 \t12,46", {"10.0,45.0,0", "11,45", "12,46"}},
      {"  1,2,3  ", {"1,2,3"}},
      {"   ", {}},
      {std::nullopt, {}},
      {"1 ,\n 2", {"1,2"}},
      // Unicode spaces are trimmed off the ends only; inside they are text.
      {"\u00A0\u3000 1,2\u00A0 \u00A0", {"1,2"}},
      {"\u00A01,2\u00A0x 3,4", {"1,2\u00A0x", "3,4"}},
      {"1\u00A0 ,2 \u00E9", {"1\u00A0,2", "\u00E9"}},
  };
  for (const Case& c : cases) {
    const auto text = c.text ? std::optional<std::string_view>(*c.text) : std::nullopt;
    EXPECT_EQ(splitKmlCoordinates(text), c.tuples) << c.text.value_or("<none>");
  }
}

TEST(KmlTupleSplitter, PiecesGiveTheTuplesOfTheWholeText) {
  // Cut at every byte, so that blanks, commas and multi-byte spaces fall on
  // both sides of a cut.
  const std::string texts[] = {
      "10.0 , 45.0 ,0\n   11,45 \t12,46",
      "\u00A0\u3000 1,2\u00A0 \u00A0",
      "\u00A01,2\u00A0x 3,4 \u2028",
      " , 1 ,, 2 ,",
  };
  for (const std::string& text : texts) {
    std::vector<std::string> tuples;
    // A blank at the end of a piece cannot be judged until a later byte shows whether a comma
    // follows, so that state has to survive between feeds; finish is needed for the last tuple,
    // which no later text ends.
    KmlTupleSplitter splitter([&](std::string_view tuple) { tuples.emplace_back(tuple); });
    for (char c : text) splitter.feed(std::string_view(&c, 1));
    splitter.finish();
    EXPECT_EQ(tuples, splitKmlCoordinates(text)) << text;
  }
}

TEST(ParseKmlNumber, ReadsDecimalsAndRefusesOtherText) {
  EXPECT_EQ(parseKmlNumber("12.5"), 12.5);
  EXPECT_EQ(parseKmlNumber(" -0.25 "), -0.25);
  EXPECT_EQ(parseKmlNumber("+3"), 3);
  EXPECT_EQ(parseKmlNumber("1e3"), 1000);
  EXPECT_EQ(parseKmlNumber(".5"), 0.5);
  // NaN equals nothing, itself included, so an equality check would fail even on a right result.
  EXPECT_TRUE(std::isnan(*parseKmlNumber("NaN")));
  EXPECT_TRUE(std::isinf(*parseKmlNumber("-Infinity")));
  EXPECT_TRUE(std::isinf(*parseKmlNumber("1e999")));
  EXPECT_EQ(parseKmlNumber("1e-999"), 0.0);
  for (const char* bad : {"", "abc", "12abc", "1,5", "inf", "0x10", "--1", "+"}) {
    EXPECT_EQ(parseKmlNumber(bad), std::nullopt) << bad;
  }
}

// A missing month or day counts as the first. 12:00 at +02:00 is 10:00 UTC: 1714521600000 + 10 *
// 3600000 = 1714557600000.
TEST(ParseKmlTime, ReadsPartialDatesAndZonelessTimesAsUtc) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> ms;
  };
  const std::vector<Case> cases = {
      {"2024", 1704067200000},                     // 2024-01-01T00:00:00Z
      {"2024-05", 1714521600000},                  // 2024-05-01
      {"2024-05-01", 1714521600000},
      {"2024-05-01T10:00:00", 1714557600000},      // no zone: UTC
      {"2024-05-01T10:00:00Z", 1714557600000},
      {"2024-05-01T12:00:00+02:00", 1714557600000},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"2024-13", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseKmlTime(c.text), c.ms) << c.text;
}

// A final dot with nothing after it is no extension, so "dot." stays whole.
TEST(FileTitleOf, DropsOnlyTheLastExtension) {
  EXPECT_EQ(fileTitleOf("trip.2024.gpx"), "trip.2024");
  EXPECT_EQ(fileTitleOf("parks.KML"), "parks");
  EXPECT_EQ(fileTitleOf("README"), "README");
  EXPECT_EQ(fileTitleOf("dot."), "dot.");
}

}  // namespace
}  // namespace orvane::map
