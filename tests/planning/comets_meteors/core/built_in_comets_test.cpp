/*
 * Checks how a parsed table of orbital elements becomes comet list entries, and how the short name
 * is cut from a full name. The second test goes through parseJplCometElements first, so it also
 * depends on the keys that the parser makes.
 */
#include "planning/comets_meteors/core/built_in_comets.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

// A number with a type letter ends at the slash; other names are cut before the bracket, and a
// name with neither stays whole. In "123PX (odd)" the X after the P rules out the numbered form,
// so the bracket decides.
TEST(BuiltInCometShortName, TakesTheNumberedDesignationOrTheNameBeforeItsBracket) {
  const std::pair<std::string, std::string> cases[] = {
      {"12P/Pons-Brooks", "12P"},
      {"1I/'Oumuamua (A/2017 U1)", "1I"},
      {"3D/Biela", "3D"},
      {"12P", "12P"},
      {"C/2023 A3 (Tsuchinshan-ATLAS)", "C/2023 A3"},
      {"P/2010 H2 (Vales)", "P/2010 H2"},
      {"12Q/Unknown", "12Q/Unknown"},
      {"123PX (odd)", "123PX"},
  };
  for (const auto& [fullName, shortName] : cases) EXPECT_EQ(builtInCometShortName(fullName), shortName) << fullName;
}

TEST(BuiltInCometEntries, ListsEachRecordOnceInRowOrder) {
  const auto table = parseJplCometElements(
      R"j({"fields":["full_name","pdes","prefix","tp","e","q","i","om","w","M1","K1"],"data":[
        ["12P/Pons-Brooks","12P","P",2460421.62,0.9546,0.7808,74.19,255.86,198.99,4.9,14.8],
        ["C/2023 A3 (Tsuchinshan-ATLAS)","2023 A3","C",2460581.21,1.000116,0.3914,139.11,21.56,308.49,null,null]
      ]})j",
      "test");
  ASSERT_EQ(table.size(), 4u);  // 12P, P/12P, C/2023A3, 2023A3
  const std::vector<CometEntry> comets = builtInCometEntries(table);
  // The table holds each record under two keys, so its four keys must shrink to two entries.
  ASSERT_EQ(comets.size(), 2u);
  EXPECT_EQ(comets[0].shortName, "12P");
  EXPECT_EQ(comets[0].fullName, "12P/Pons-Brooks");
  EXPECT_DOUBLE_EQ(comets[0].absoluteMagnitude, 4.9);
  EXPECT_DOUBLE_EQ(comets[0].slope, 14.8);
  ASSERT_TRUE(comets[0].elements);
  EXPECT_DOUBLE_EQ(comets[0].elements->orbit.perihelionDistance, 0.7808);
  EXPECT_FALSE(comets[0].currentMagnitude || comets[0].peakMagnitude || comets[0].peakDate || comets[0].perihelionDate);
  EXPECT_EQ(comets[1].shortName, "C/2023 A3");
  // M1 and K1 are null in this row, so the defaults 8.0 and 10.0 stand in.
  EXPECT_DOUBLE_EQ(comets[1].absoluteMagnitude, 8.0);
  EXPECT_DOUBLE_EQ(comets[1].slope, 10.0);
}

}  // namespace
}  // namespace orvane::planning
