/*
 * Reads the built-in comet table from JSON text and from a file, running the background task to
 * its end before checking the list. Input that cannot be used ends in an empty list and not in an
 * error.
 */
#include "planning/comets_meteors/built_in_comet_parse.h"

#include <gtest/gtest.h>

#include "support/task_runner.h"

namespace orvane::planning {
namespace {

TEST(ParseBuiltInComets, ReadsTheShippedTableInTheBackground) {
  const std::vector<CometEntry> comets = orvane::testing::runTask(parseBuiltInComets(
      R"j({"signature":{"version":"1.0"},"fields":["full_name","pdes","prefix","name","tp","e","q","i","om","w","M1","K1"],
          "data":[["2P/Encke","2P","P","Encke","2460240.08","0.847","0.339","11.35","334.19","186.54","11.5","6"]]})j"));
  ASSERT_EQ(comets.size(), 1u);
  EXPECT_EQ(comets[0].shortName, "2P");
  EXPECT_DOUBLE_EQ(comets[0].absoluteMagnitude, 11.5);
}

TEST(ParseBuiltInComets, AnEmptyOrMalformedAssetGivesNoComets) {
  // The first two are not complete JSON, the third has an array at the top, and the last is
  // well-formed but lacks the needed columns.
  for (const char* text : {"", "{\"fields\":", "[1,2]", "{\"fields\":[\"full_name\"],\"data\":[]}"}) {
    EXPECT_TRUE(orvane::testing::runTask(parseBuiltInComets(text)).empty()) << text;
  }
}

TEST(ParseBuiltInComets, LoadsTheTableFileOnceEachAndAMissingOneGivesNone) {
  const std::vector<CometEntry> comets =
      orvane::testing::runTask(loadBuiltInComets(ORVANE_COMET_FIXTURES "/jpl_sbdb_comets.json"));
  // The table is keyed by designation and one comet can have two keys, so a list made from it must
  // drop the repeat.
  ASSERT_EQ(comets.size(), 3u) << "12P stands under 12P and P/12P and is listed once";
  EXPECT_EQ(comets[1].shortName, "12P");
  EXPECT_EQ(comets[2].shortName, "C/2023 A3");
  EXPECT_EQ(comets[2].fullName, "C/2023 A3 (Tsuchinshan-ATLAS)");
  EXPECT_TRUE(orvane::testing::runTask(loadBuiltInComets(ORVANE_COMET_FIXTURES "/missing.json")).empty());
}

}  // namespace
}  // namespace orvane::planning
