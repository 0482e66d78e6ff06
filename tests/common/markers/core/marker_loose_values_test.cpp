/*
 * Checks the lenient readers that turn loosely typed marker JSON into integers, flags, lists,
 * ratings and a display height, along with the unit factors for lengths. Unreadable input yields
 * none, false, 0 or an empty list, depending on the reader, and not an exception.
 */
#include "common/markers/core/marker_loose_values.h"

#include <gtest/gtest.h>

#include "common/format/core/length_unit_factor.h"

namespace orvane::common {
namespace {

using Json = nlohmann::json;

TEST(LengthUnitFactor, TheWholeTableAndWhatFallsToOne) {
  // Suffixes are matched exactly, so "FT" and "ft " count as metres. A suffix has to arrive
  // trimmed and in lower case.
  const std::pair<const char*, double> rows[] = {
      {"mm", 0.001},    {"cm", 0.01},     {"km", 1000},      {"in", 0.0254},   {"in.", 0.0254},
      {"inch", 0.0254}, {"inches", 0.0254}, {"\"", 0.0254},  {"ft", 0.3048},   {"ft.", 0.3048},
      {"foot", 0.3048}, {"feet", 0.3048}, {"'", 0.3048},     {"yd", 0.9144},   {"yard", 0.9144},
      {"yards", 0.9144}, {"mi", 1609.344}, {"mile", 1609.344}, {"miles", 1609.344},
      {"m", 1},         {"meters", 1},    {"", 1},           {"FT", 1},        {"ft ", 1},
  };
  for (const auto& [suffix, factor] : rows) EXPECT_EQ(lengthUnitFactor(suffix), factor) << "'" << suffix << "'";
}

TEST(MarkerLooseValues, LooseInt) {
  // Fractions are cut towards zero, so -2.9 gives -2, but text must hold a whole number: "4.5"
  // gives none. 1e300 does not fit 64 bits and gives none as well.
  const std::pair<Json, std::optional<std::int64_t>> rows[] = {
      {5, 5},          {-3, -3},         {2.9, 2},       {-2.9, -2},      {" 42 ", 42},
      {"+7", 7},       {"-7", -7},       {"4.5", std::nullopt}, {"x", std::nullopt}, {"", std::nullopt},
      {true, std::nullopt}, {nullptr, std::nullopt}, {Json::array({1}), std::nullopt},
      {1e300, std::nullopt},
  };
  for (const auto& [value, expected] : rows) EXPECT_EQ(readLooseInt(value), expected) << value.dump();
}

TEST(MarkerLooseValues, LooseFlag) {
  // Any number except 0 is true. Text counts only as "1" or as "true" in any case, and it is not
  // trimmed, unlike the text of integers.
  const std::pair<Json, bool> rows[] = {
      {true, true},    {false, false},  {2, true},        {0, false},     {1.5, true},   {"1", true},
      {"TRUE", true},  {"True", true},  {" true", false}, {"yes", false}, {"0", false},  {"", false},
      {nullptr, false}, {Json::object(), false},
  };
  for (const auto& [value, expected] : rows) EXPECT_EQ(readLooseFlag(value), expected) << value.dump();
  // ordered_json is a type of its own, so the reader has to accept both kinds.
  EXPECT_TRUE(readLooseFlag(nlohmann::ordered_json("true")));
}

TEST(MarkerLooseValues, StringLists) {
  EXPECT_EQ(parseStringList(Json("a, b;;c\nd")), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(parseStringList(Json::array({"x", nullptr, "  ", 3})), (std::vector<std::string>{"x", "3"}));
  EXPECT_EQ(parseStringList(Json(" \n ")), std::vector<std::string>{});
  EXPECT_EQ(parseStringList(Json(5)), std::vector<std::string>{});
  // Array entries are trimmed but not split, so "a,b" stays one entry, whereas a plain text is
  // split at commas, semicolons and line breaks.
  EXPECT_EQ(parseStringList(Json::array({" keep  inner ", "a,b"})), (std::vector<std::string>{"keep  inner", "a,b"}));
}

TEST(MarkerLooseValues, RatingsByKeyListAndLegacyKeys) {
  struct Case {
    const char* data;
    std::array<int, 6> ratings;
  };
  // A filled ratings list beats rating0, an empty one does not. scenic and r1 both mean position 0
  // and also beat rating0; a present but unreadable scenic gives 0 without trying r1. rating1
  // alone fills positions 0 and 1. permit wins over r6 at position 5, where 2.7 becomes 2.
  const Case cases[] = {
      {R"({"ratings":[3,"4"]})", {3, 4, 0, 0, 0, 0}},
      {R"({"rating0":5})", {5, 0, 0, 0, 0, 0}},
      {R"({"rating0":5,"scenic":1})", {1, 0, 0, 0, 0, 0}},
      {R"({"rating0":5,"ratings":[2]})", {2, 0, 0, 0, 0, 0}},
      {R"({"rating0":5,"ratings":[]})", {5, 0, 0, 0, 0, 0}},
      {R"({"rating0":5,"r1":4})", {4, 0, 0, 0, 0, 0}},
      {R"({"rating1":5})", {5, 5, 0, 0, 0, 0}},
      {R"({"scenic":"x","r1":3})", {0, 0, 0, 0, 0, 0}},
      {R"({"permit":2.7,"r6":1,"trail":" 3 "})", {0, 0, 0, 3, 0, 2}},
      {R"({"ratings":[null,1],"r1":4})", {0, 1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Json data = Json::parse(c.data);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(readMarkerRating(data, i), c.ratings[i]) << c.data << " position " << i;
  }
  EXPECT_EQ(readMarkerRating(Json::array(), 0), 0);
}

TEST(MarkerLooseValues, DisplayHeightOfTheSummary) {
  // A model or a positive size without a usable height gives 0, and with neither there is no
  // display height. "3 ft" is 3 × 0.3048, compared exactly, hence the long literal.
  const std::pair<const char*, std::optional<double>> rows[] = {
      {R"({})", std::nullopt},
      {R"({"model":"box"})", 0.0},
      {R"({"model":"  "})", std::nullopt},
      {R"({"width":"2 m"})", 0.0},
      {R"({"height":"3 ft","width":1})", 0.9144000000000001},
      {R"({"height":-1,"depth":0})", std::nullopt},
      {R"({"height":-1,"depth":4})", 0.0},
  };
  for (const auto& [data, height] : rows) {
    EXPECT_EQ(markerEntrySummary(Json::parse(data)).displayHeight, height) << data;
  }
  // The short keys count from one, so r2 lands at index 1.
  EXPECT_EQ(markerEntrySummary(Json::parse(R"({"r2":3})")).ratings, (std::vector<int>{0, 3, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace orvane::common
