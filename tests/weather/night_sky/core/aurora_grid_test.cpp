/*
 * Checks the two steps from feed text to grid: decodeAuroraDocument parses text or throws an error
 * naming its source, and parseOvationGrid picks the usable points out of the parsed document.
 */
#include "weather/night_sky/core/aurora_grid.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

using nlohmann::json;

// A fourth number is cut off, while entries that are too short, not arrays or hold a string among
// the first three are skipped without spoiling the rest: seven entries give three points.
TEST(AuroraGrid, CoordinatesAreCutToTheirFirstThreeNumbers) {
  const json document = json::parse(R"({"Observation Time": "2024-05-10T20:00:00Z",
      "coordinates": [[0, -90, 4], [12.5, 60, 37, 99], [1, 2], "x", [3, "4", 5], [], [-179, 88.5, 0]]})");
  const std::optional<AuroraGrid> grid = parseOvationGrid(document);
  ASSERT_TRUE(grid);
  EXPECT_EQ(*grid, (AuroraGrid{{0, -90, 4}, {12.5, 60, 37}, {-179, 88.5, 0}}));
}

// An empty coordinates array is a valid grid without points, unlike a document that has no such
// array.
TEST(AuroraGrid, DocumentsWithoutCoordinatesGiveNoGrid) {
  for (const char* text : {"[]", "5", "null", R"({"coordinates": {}})", R"({"coords": []})"}) {
    EXPECT_FALSE(parseOvationGrid(json::parse(text))) << text;
  }
  const std::optional<AuroraGrid> empty = parseOvationGrid(json::parse(R"({"coordinates": []})"));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

TEST(AuroraGrid, TextThatIsNotJsonIsRejectedNamingItsSource) {
  // The last input is well-formed JSON whose number exceeds a double; nlohmann reports that as a
  // range error, not a parse error, and it must come out as AuroraDocumentError too.
  for (const std::string& text : {std::string("{\"coordinates\": [[1,2,3]"), std::string("<html>503</html>"),
                                 std::string(""), std::string(500, '['),
                                 std::string("[7777777777E7777757777]")}) {
    try {
      decodeAuroraDocument(text, "https://space.example/json/ovation_aurora_latest.json");
      ADD_FAILURE() << "accepted " << text.substr(0, 20);
    } catch (const AuroraDocumentError& error) {
      EXPECT_NE(std::string(error.what()).find("https://space.example/json/ovation_aurora_latest.json"),
                std::string::npos);
    }
  }
  EXPECT_EQ(decodeAuroraDocument(R"({"coordinates": []})", "x"), json::parse(R"({"coordinates": []})"));
}

}  // namespace
}  // namespace orvane::weather
