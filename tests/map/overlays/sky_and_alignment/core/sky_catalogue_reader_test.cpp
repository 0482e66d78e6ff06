/*
 * Feeds small JSON texts to readSkyCatalogue and checks the stars, line segments and Milky Way
 * outline it returns. Only the star list is required; names, Hipparcos numbers, lines and outline
 * may be absent. Names, numbers and lines refer to stars by their row. A malformed text throws a
 * SkyCatalogueError whose kind tells the broken part and whose message holds the source given by
 * the caller.
 */
#include "map/overlays/sky_and_alignment/core/sky_catalogue_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::map {
namespace {

TEST(SkyCatalogueReaderTest, RowsOfThreeFiveAndSixItemsFillDefaultsAndExtras) {
  const SkyCatalogue catalogue = readSkyCatalogue(
      R"({"names": {"0": "Sirius"},
          "stars": [[101.25, -16.7, -1.46], [15, 10, 2, 1.2, 7], [30, 20, 3, 0.1, 4.5, -2.5]],
          "lines": [[0, 2], [1.9, 0]]})",
      "test");
  ASSERT_EQ(catalogue.stars.size(), 3u);
  const CatalogStar& sirius = catalogue.stars[0];
  // Rows give right ascension in degrees and the star holds hours, at 15 degrees an hour: 101.25
  // becomes 6.75.
  EXPECT_DOUBLE_EQ(sirius.rightAscension, 101.25 / 15.0);
  EXPECT_DOUBLE_EQ(sirius.declination, -16.7);
  EXPECT_DOUBLE_EQ(sirius.magnitude, -1.46);
  // A row of three items has no colour index, so 0.65 is filled in.
  EXPECT_DOUBLE_EQ(sirius.colourIndex, 0.65);
  EXPECT_EQ(sirius.name, "Sirius");
  EXPECT_EQ(sirius.extraA, 0);
  const CatalogStar& five = catalogue.stars[1];
  EXPECT_DOUBLE_EQ(five.colourIndex, 1.2);
  // The two extras count only as a pair: the lone fifth item, 7, is dropped.
  EXPECT_EQ(five.extraA, 0);
  EXPECT_EQ(five.extraB, 0);
  EXPECT_FALSE(five.name.has_value());
  EXPECT_DOUBLE_EQ(catalogue.stars[2].extraA, 4.5);
  EXPECT_DOUBLE_EQ(catalogue.stars[2].extraB, -2.5);
  // Line ends are cut to whole rows, not rounded, so 1.9 means row 1.
  const std::vector<StarSegment> expected{{0, 2}, {1, 0}};
  EXPECT_EQ(catalogue.segments, expected);
}

TEST(SkyCatalogueReaderTest, MissingNamesLinesNumbersAndOutlineMeanNone) {
  const SkyCatalogue catalogue = readSkyCatalogue(R"({"stars": [[0, 0, 1]]})", "test");
  ASSERT_EQ(catalogue.stars.size(), 1u);
  EXPECT_FALSE(catalogue.stars[0].name.has_value());
  // 0 stands for no number, and a hip list may not hold it, as the table of malformed texts shows.
  EXPECT_EQ(catalogue.stars[0].hipparcos, 0);
  EXPECT_TRUE(catalogue.segments.empty());
  EXPECT_TRUE(catalogue.milkyWay.empty());
}

TEST(SkyCatalogueReaderTest, HipparcosNumbersAndOutlineRingsAreRead) {
  const SkyCatalogue catalogue = readSkyCatalogue(
      R"({"stars": [[0, 0, 1], [1, 1, 2]], "hip": [32349, 11767],
          "milkyWay": [[[10, 20, 11, 21, 12, -20.5]], [], [[0, 0, 1, 1, 2, 0, 3, -1]]]})",
      "test");
  EXPECT_EQ(catalogue.stars[0].hipparcos, 32349);
  EXPECT_EQ(catalogue.stars[1].hipparcos, 11767);
  ASSERT_EQ(catalogue.milkyWay.size(), 3u);
  ASSERT_EQ(catalogue.milkyWay[0].size(), 1u);
  // A ring is a flat list taken two numbers at a time, so six numbers make three points.
  const SkyOutlineRing expected{{10, 20}, {11, 21}, {12, -20.5}};
  EXPECT_EQ(catalogue.milkyWay[0][0], expected);
  EXPECT_TRUE(catalogue.milkyWay[1].empty());
  EXPECT_EQ(catalogue.milkyWay[2][0].size(), 4u);
}

TEST(SkyCatalogueReaderTest, MalformedListsFailWithTheirKindAndSource) {
  using Kind = SkyCatalogueError::Kind;
  // Some refusals depend on counts and ranges, not on types: a line may not name row 1 when there
  // is one star, two hip numbers do not fit one star, a ring needs at least three points and an
  // even count of numbers, and a declination of 90.5 is beyond the pole.
  const struct {
    const char* text;
    Kind kind;
  } cases[] = {
      {"{\"stars\": [", Kind::notJson},
      {"[]", Kind::badShape},
      {R"({"names": {}})", Kind::badShape},
      {R"({"names": [], "stars": []})", Kind::badShape},
      {R"({"names": {"0": 5}, "stars": [[0, 0, 1]]})", Kind::badShape},
      {R"({"stars": [[0, 0]]})", Kind::badStar},
      {R"({"stars": [[0, "x", 1]]})", Kind::badStar},
      {R"({"stars": [[0, 0, 1, 0.5, null]]})", Kind::badStar},
      {R"({"stars": [5]})", Kind::badStar},
      {R"({"stars": [[0, 0, 1]], "lines": [[0]]})", Kind::badLine},
      {R"({"stars": [[0, 0, 1]], "lines": [[0, 1]]})", Kind::badLine},
      {R"({"stars": [[0, 0, 1]], "lines": [[0, -1]]})", Kind::badLine},
      {R"({"stars": [[0, 0, 1]], "lines": [["0", 0]]})", Kind::badLine},
      {R"({"stars": [[0, 0, 1]], "lines": {}})", Kind::badShape},
      {R"({"stars": [[0, 0, 1]], "hip": 5})", Kind::badHipparcos},
      {R"({"stars": [[0, 0, 1]], "hip": [1, 2]})", Kind::badHipparcos},
      {R"({"stars": [[0, 0, 1]], "hip": [1.5]})", Kind::badHipparcos},
      {R"({"stars": [[0, 0, 1]], "hip": [0]})", Kind::badHipparcos},
      {R"({"stars": [[0, 0, 1]], "hip": ["1"]})", Kind::badHipparcos},
      {R"({"stars": [], "milkyWay": {}})", Kind::badOutline},
      {R"({"stars": [], "milkyWay": [5]})", Kind::badOutline},
      {R"({"stars": [], "milkyWay": [[[0, 0, 1, 1]]]})", Kind::badOutline},
      {R"({"stars": [], "milkyWay": [[[0, 0, 1, 1, 2]]]})", Kind::badOutline},
      {R"({"stars": [], "milkyWay": [[[0, 0, 1, 1, 2, "x"]]]})", Kind::badOutline},
      {R"({"stars": [], "milkyWay": [[[0, 0, 1, 1, 2, 90.5]]]})", Kind::badOutline},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      readSkyCatalogue(c.text, "sky.json");
      // Reached only when nothing was thrown; without it, a text that is wrongly accepted would
      // pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const SkyCatalogueError& error) {
      EXPECT_EQ(error.kind(), c.kind);
      EXPECT_NE(std::string(error.what()).find("sky.json"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace orvane::map
