/*
 * Checks the path from typed or pasted text to coordinates and back to display text. A quick test
 * decides whether text may be a coordinate, and the full reader then turns it into a point with a
 * notation label and decimal counts. Other tests cover finding coordinates inside lines and pasted
 * lists, where surrounding text becomes the name, and short plus codes, which need a reference
 * point or a place name. Apart from the UTM and MGRS texts, which the formatters produce, inputs
 * and results are written out in the tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/utm_mgrs.h"
#include "user_data/coordinates/core/coordinate_search_text.h"
#include "user_data/coordinates/core/coordinate_text.h"

namespace orvane::user_data {
namespace {

// Stands for the map centre. A short code such as "9G8F+6X" lacks its leading characters and reads
// as the matching place nearest to this point.
constexpr double kRefLatitude = 47.4;
constexpr double kRefLongitude = 8.6;

struct NotationCase {
  std::string text;
  double latitude;
  double longitude;
  std::optional<std::string> form;
  // Largest accepted difference in degrees, wider for notations that go through a grid or a datum
  // conversion.
  double tolerance;
  // When this is empty, the loop checks neither of the two decimal counts.
  std::optional<int> latitudeDecimals = std::nullopt;
  std::optional<int> longitudeDecimals = std::nullopt;
};

// Every notation the search box accepts passes the quick test and reads with
// the map centre as reference point, the way the sheet calls the reader.
TEST(CoordinateSearchText, EveryNotationIsACandidateAndReads) {
  // value() throws if the formatter gives nothing, which ends the test before the table is built.
  const std::string utm = common::geo::formatUtm(46.5, 7.25).value();
  const std::string mgrs = common::geo::formatMgrs(46.5, 7.25).value();
  // The same MGRS text without its spaces, since both spellings must be read.
  std::string compactMgrs;
  for (char c : mgrs) {
    if (c != ' ') compactMgrs.push_back(c);
  }
  // Degrees, minutes and seconds add up as 45 + 30/60 + 15/3600 = 45.504166... A Maidenhead
  // locator stands for the centre of its cell: JN47 starts at longitude 0 + 4 * 2 = 8 and latitude
  // 40 + 7 = 47, and half a cell more gives 9 and 47.5. With "pi" added, 15/12 and 8/24 of a
  // degree lead to the smaller cell and 1/24 and 1/48 to its centre.
  const std::vector<NotationCase> cases = {
      {"48.8584, 2.2945", 48.8584, 2.2945, std::nullopt, 1e-12, 4, 4},
      {"48.85840 2.2", 48.8584, 2.2, std::nullopt, 1e-12, 5, 1},
      {"(48.8584, 2.2945)", 48.8584, 2.2945, std::nullopt, 1e-12, 4, 4},
      {"[48.8584, 2.2945]", 48.8584, 2.2945, std::nullopt, 1e-12, 4, 4},
      {"{48.8584, 2.2945}", 48.8584, 2.2945, std::nullopt, 1e-12, 4, 4},
      {"-33.86 151.21", -33.86, 151.21, std::nullopt, 1e-12, 2, 2},
      {"151.21, -33.86", -33.86, 151.21, std::nullopt, 1e-12, 2, 2},
      {"33.86S 151.21E", -33.86, 151.21, std::nullopt, 1e-12, 2, 2},
      {"N48.85, E2.29", 48.85, 2.29, std::nullopt, 1e-12, 2, 2},
      {"48,85, 2,29", 48.85, 2.29, std::nullopt, 1e-12},
      {"45\xC2\xB0" "30'15\"N 7\xC2\xB0" "15'E", 45.504166666666667, 7.25, std::nullopt, 1e-9},
      {"45\xC2\xB0" "30\xE2\x80\xB2" "15\xE2\x80\xB3N, 7\xC2\xB0" "15\xE2\x80\xB2" "E", 45.504166666666667, 7.25, std::nullopt,
       1e-9},
      {"45 30 15 N, 7 15 0 E", 45.504166666666667, 7.25, std::nullopt, 1e-9},
      {"w:48.8584, 2.2945", 48.8584, 2.2945, std::nullopt, 1e-12, 4, 4},
      // Datums: a Beijing point in GCJ-02 and BD-09 lands within a kilometre
      // of its WGS-84 place, labelled, without decimals.
      {"g:39.9087, 116.3975", 39.9073, 116.3913, "GCJ-02", 5e-3},
      {"g39.9087, 116.3975", 39.9073, 116.3913, "GCJ-02", 5e-3},
      {"b:39.9150, 116.4039", 39.9073, 116.3913, "BD-09", 5e-3},
      {"8FVC9G8F+6X", 47.3655625, 8.5249375, "Plus code", 1e-9},
      {"9G8F+6X", 47.3655625, 8.5249375, "Plus code", 1e-9},
      {"JN47pi", 47 + 8.0 / 24 + 1.0 / 48, 8 + 15.0 / 12 + 1.0 / 24, "Maidenhead", 1e-9},
      {"JN47", 47.5, 9, "Maidenhead", 1e-9},
      {utm, 46.5, 7.25, "UTM", 2e-5},
      {mgrs, 46.5, 7.25, "MGRS", 3e-5},
      {compactMgrs, 46.5, 7.25, "MGRS", 3e-5},
      {"k:200000000", 40.0, 70.0, "K", 5e-3},
  };
  for (const NotationCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The quick test has to let each notation through, or the full reader would not be asked.
    EXPECT_TRUE(looksLikeCoordinate(c.text));
    const auto point = parseCoordinateText(c.text, kRefLatitude, kRefLongitude);
    ASSERT_TRUE(point.has_value());
    EXPECT_NEAR(point->latitude, c.latitude, c.tolerance);
    EXPECT_NEAR(point->longitude, c.longitude, c.tolerance);
    EXPECT_EQ(point->form, c.form);
    if (c.latitudeDecimals) {
      EXPECT_EQ(point->latitudeDecimals, c.latitudeDecimals);
      EXPECT_EQ(point->longitudeDecimals, c.longitudeDecimals);
    }
  }
}

TEST(CoordinateSearchText, QuickTestRejectsWhatCannotBeACoordinate) {
  // True promises no more than a closer look, so "12 34 Zermatt" and "K:anything" pass. Text
  // without digits fails unless it has a prefix. "route 66" passes through its e, while "Block 7"
  // has none of the four letters. Two bare numbers are enough, three are too many.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"", false},
      {"   ", false},
      {"()", false},
      {"Matterhorn", false},
      {"Mont Saint-Michel", false},
      {"1 2 3", false},
      {"12 34", true},
      {"12 34 Zermatt", true},
      // The letters N, S, E and W count as marks: the full reader decides.
      {"route 66", true},
      {"Block 7", false},
      {"1.5 2.5 3.5", false},
      {"Area 51, Nevada", true},
      {"g:", true},
      {"K:anything", true},
      {"32T", true},
      {"32TMN1234", true},
      // The ASCII quotation mark stands for seconds like the double prime.
      {"40.1\" 79.2\"", true},
      {"40\"", true},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(looksLikeCoordinate(text), expected) << text;
  }
}

struct NamedCase {
  std::string text;
  // Name first, then latitude and longitude. The name is empty when the text offers none.
  std::vector<std::pair<std::string, std::pair<double, double>>> expected;
};

TEST(CoordinateSearchText, PastedListsGiveNamedCoordinates) {
  // Text before the pair on its own line is preferred, then text after it, then the nearest filled
  // line above. A line above is used once: "Summit" names the first pair and the second stays
  // unnamed. List numbers such as "1." and "2)" and a closing colon or dash are removed from
  // names, and a semicolon separates entries like a line break.
  const std::vector<NamedCase> cases = {
      {"Eiffel Tower\n\n48.8584, 2.2945\nLouvre: 48.8606, 2.3376",
       {{"Eiffel Tower", {48.8584, 2.2945}}, {"Louvre", {48.8606, 2.3376}}}},
      {"1. Tower Bridge 51.5055, -0.0754\n2) Big Ben - 51.5007, -0.1246",
       {{"Tower Bridge", {51.5055, -0.0754}}, {"Big Ben", {51.5007, -0.1246}}}},
      {"48.8584, 2.2945 Eiffel; 48.8606, 2.3376 Louvre", {{"Eiffel", {48.8584, 2.2945}}, {"Louvre", {48.8606, 2.3376}}}},
      {"Old name\nNew name\r\n46.5 7.25", {{"New name", {46.5, 7.25}}}},
      {"Summit\n46.5 7.25\n47.5 8.25", {{"Summit", {46.5, 7.25}}, {"", {47.5, 8.25}}}},
      {"Lake \xE2\x80\x94 (46.5, 7.25)", {{"Lake", {46.5, 7.25}}}},
      {"Camp at N46.5 E7.25 tonight", {{"Camp at", {46.5, 7.25}}}},
      {"45\xC2\xB0" "30'N, 7\xC2\xB0" "15'E ridge", {{"ridge", {45.5, 7.25}}}},
      {"spot 8FVC9G8F+6X", {{"spot", {47.3655625, 8.5249375}}}},
      {"version 1.2.3 and 4.5", {}},
      {"no coordinates here", {}},
      {"", {}},
  };
  for (const NamedCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto found = extractCoordinatesFromText(c.text);
    // An ASSERT, because the loop below uses the same index for both lists.
    ASSERT_EQ(found.size(), c.expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].name, c.expected[i].first);
      EXPECT_NEAR(found[i].coordinate.latitude, c.expected[i].second.first, 1e-6);
      EXPECT_NEAR(found[i].coordinate.longitude, c.expected[i].second.second, 1e-6);
    }
  }
}

TEST(CoordinateSearchText, LineMatchesKeepRangesAndSkipOverlappingPlusCodes) {
  const std::string line = "at 46.5, 7.25 or 8FVC9G8F+6X";
  const auto found = findCoordinatesInLine(line);
  ASSERT_EQ(found.size(), 2u);
  // start counts from the beginning of the line and end lies one past the last character: here 3
  // and 13, which gives a length of 10.
  EXPECT_EQ(line.substr(found[0].start, found[0].end - found[0].start), "46.5, 7.25");
  EXPECT_EQ(line.substr(found[1].start, found[1].end - found[1].start), "8FVC9G8F+6X");
  EXPECT_EQ(found[1].coordinate.form, "Plus code");

  // The longer digit runs around a pair make it no pair at all.
  EXPECT_TRUE(findCoordinatesInLine("1234.5, 6.7").empty());
  // A datum prefix belongs to the pair and is read with it.
  const auto prefixed = findCoordinatesInLine("x g:39.9087, 116.3975");
  ASSERT_EQ(prefixed.size(), 1u);
  // Position 2 is the "g", so the range covers the prefix and not just the digits.
  EXPECT_EQ(prefixed[0].start, 2u);
  EXPECT_EQ(prefixed[0].coordinate.form, "GCJ-02");
  // Out-of-range pairs are found by shape but not read.
  EXPECT_TRUE(findCoordinatesInLine("95.5, 200.5").empty());
}

TEST(CoordinateSearchText, LatLngTextUsesTypedDecimals) {
  struct Case {
    double latitude, longitude;
    std::optional<int> latitudeDecimals, longitudeDecimals;
    std::string expected;
  };
  // Without a count four decimals are written, and a count of 30 is capped. Negative zero counts
  // as north and east and loses its sign, while NaN fails the comparison with zero and ends up as
  // south. The literals are split before E because a hex escape would take that letter as a
  // further digit; S, N and W need no split.
  const std::vector<Case> cases = {
      {-33.5, 151.25, {}, {}, "33.5000\xC2\xB0S, 151.2500\xC2\xB0" "E"},
      {48.85840, 2.2, 5, 1, "48.85840\xC2\xB0N, 2.2\xC2\xB0" "E"},
      {-0.0, -0.0, 0, 0, "0\xC2\xB0N, 0\xC2\xB0" "E"},
      {12.5, -7.25, 30, 2, "12.50000000000000000000\xC2\xB0N, 7.25\xC2\xB0W"},
      {std::nan(""), 1, 1, 1, "nan\xC2\xB0S, 1.0\xC2\xB0" "E"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatLatLngText(c.latitude, c.longitude, c.latitudeDecimals, c.longitudeDecimals), c.expected);
  }
}

TEST(CoordinateSearchText, ShortPlusCodeWithPlaceName) {
  const auto split = splitCodeAndPlace("  9G8F+6X   Zürich ");
  ASSERT_TRUE(split.has_value());
  EXPECT_EQ(split->first, "9G8F+6X");
  EXPECT_EQ(split->second, "Zürich");
  // Refused in turn: a full code, a code without a place, the place in front, a malformed code and
  // blank text.
  for (const char* text : {"8FVC9G8F+6X Zurich", "9G8F+6X", "Zurich 9G8F+6X", "9G8F+6 Zurich", " "}) {
    EXPECT_FALSE(splitCodeAndPlace(text).has_value()) << text;
  }

  // Lower case is accepted, and the result is the same point as for the upper-case code.
  const auto near = plusCodeNear("9g8f+6x", kRefLatitude, kRefLongitude);
  ASSERT_TRUE(near.has_value());
  EXPECT_NEAR(near->latitude, 47.3655625, 1e-9);
  EXPECT_NEAR(near->longitude, 8.5249375, 1e-9);
  EXPECT_EQ(near->form, "Plus code");
  EXPECT_FALSE(near->latitudeDecimals.has_value());
  // A full code carries its own area, so a reference point far away does not prevent reading it.
  EXPECT_TRUE(plusCodeNear("8FVC9G8F+6X", -10, -10).has_value());
  EXPECT_FALSE(plusCodeNear("9G8F+6", kRefLatitude, kRefLongitude).has_value());
  EXPECT_FALSE(plusCodeNear("not a code", kRefLatitude, kRefLongitude).has_value());
}

TEST(CoordinateSearchText, SubtitleNamesTheNotation) {
  // An empty notation leaves out the separating dot too.
  EXPECT_EQ(coordinateSubtitle("Coordinates", ""), "Coordinates");
  EXPECT_EQ(coordinateSubtitle("Coordinates", "MGRS"), "Coordinates \xC2\xB7 MGRS");
}

}  // namespace
}  // namespace orvane::user_data
