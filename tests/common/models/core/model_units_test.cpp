/*
 * Checks that unit words map to their size in millimetres and that a units header in a model text
 * yields such a factor. The two differ on bad input: an unknown word counts as metres, while a
 * line that is no complete header gives nullopt, so a caller can tell it from a real unit.
 */
#include <gtest/gtest.h>

#include "common/models/core/model_units.h"

namespace orvane::common {
namespace {

TEST(ModelUnitsTest, UnitWordsAndTheirMillimetres) {
  const struct {
    const char* word;
    double millimetres;
  } rows[] = {
      {"mm", 1}, {"millimeter", 1}, {"millimeters", 1}, {"毫米", 1},
      {"cm", 10}, {"centimeter", 10}, {"centimeters", 10}, {"厘米", 10},
      {"m", 1000}, {"meter", 1000}, {"meters", 1000}, {"米", 1000},
      {"in", 25.4}, {"inch", 25.4}, {"inches", 25.4}, {"英寸", 25.4},
      {"ft", 304.8}, {"foot", 304.8}, {"feet", 304.8}, {"英尺", 304.8},
      {"yd", 914.4}, {"yard", 914.4}, {"yards", 914.4}, {"码", 914.4},
      {"FT", 304.8}, {"Meters", 1000}, {"furlong", 1000}, {"", 1000},
  };
  for (const auto& row : rows) EXPECT_DOUBLE_EQ(modelUnitToMillimetres(row.word), row.millimetres) << row.word;
}

TEST(ModelUnitsTest, FileUnitsHeaders) {
  EXPECT_EQ(parseModelFileUnitsHeader("# file units = cm"), 10);
  EXPECT_EQ(parseModelFileUnitsHeader("  # File Units = ft  "), 304.8);
  // Letter case, surrounding spaces or asterisks, and the spaces around the equals sign make no
  // difference.
  EXPECT_EQ(parseModelFileUnitsHeader("**# file units = mm**"), 1);
  EXPECT_EQ(parseModelFileUnitsHeader("# file 单位 = 米"), 1000);
  EXPECT_EQ(parseModelFileUnitsHeader("#file units=in"), 25.4);
  EXPECT_EQ(parseModelFileUnitsHeader("# units = cm"), std::nullopt);
  EXPECT_EQ(parseModelFileUnitsHeader("# file units ="), std::nullopt);
  EXPECT_EQ(parseModelFileUnitsHeader("units cm"), std::nullopt);
}

}  // namespace
}  // namespace orvane::common
