/*
 * Checks how model scripts write numbers and how a line's unit is read, as millimetres per unit.
 */
#include <gtest/gtest.h>

#include "user_data/model_builder/core/model_script_text.h"

namespace orvane::user_data {
namespace {

TEST(ModelScriptTextTest, NumbersAreWholeOrTrimmedToThreeOrSixDecimals) {
  const struct {
    double value;
    const char* text;
  } rows[] = {{20, "20"}, {-5, "-5"}, {2.5, "2.5"}, {0.0328, "0.0328"}, {1.0 / 3, "0.333333"},
              {-10.0000000001, "-10"}, {-6e-16, "0"}, {-0.0, "0"}, {1234.5678, "1234.568"}};
  // Larger values get fewer decimals: 1234.5678 keeps three, 0.0328 needs four. Tiny negatives and
  // negative zero must print as "0", never "-0".
  for (const auto& row : rows) EXPECT_EQ(formatModelNumber(row.value), row.text) << row.value;
}

TEST(ModelScriptTextTest, UnitLinesAreHeadersOrUnitCommands) {
  const auto unit = [](const char* line) { return readModelUnitLine(line, modelLineTokens(line)); };
  EXPECT_EQ(unit("# file units = cm"), 10);
  EXPECT_EQ(unit("units ft"), 304.8);
  EXPECT_EQ(unit("unit mm"), 1);
  EXPECT_EQ(unit("units parsec"), 1000) << "an unknown word reads as metres";
  // A unit command without a word, or with a capital letter, is no unit line, which differs from
  // an unknown unit.
  EXPECT_EQ(unit("units"), std::nullopt);
  EXPECT_EQ(unit("Units ft"), std::nullopt);
  EXPECT_EQ(unit("cu 20 20 40"), std::nullopt);
  EXPECT_EQ(modelLineTokens("  cu \t 20  40 "), (std::vector<std::string>{"cu", "20", "40"}));
}

}  // namespace
}  // namespace orvane::user_data
