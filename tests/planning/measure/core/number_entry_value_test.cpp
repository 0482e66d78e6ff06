/*
 * Checks the text of a number field and the value kept behind it.
 */
#include "planning/measure/core/number_entry_value.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::planning {
namespace {

TEST(NumberEntryValue, FieldText) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{200, "200"}, {12.5, "12.50"}, {0.333, "0.33"}, {0, "0"}, {-3, "-3"}, {1.005e3, "1005"}};
  // Whole numbers show no decimals, others show two: 12.5 becomes "12.50".
  for (const auto& c : cases) EXPECT_EQ(formatNumberTwoDecimals(c.value), c.text) << c.value;
}

TEST(NumberEntryValue, KeepsTheLastPositiveEntry) {
  NumberEntryValue value(50);
  value.report(0);
  value.report(std::nullopt);
  EXPECT_EQ(value.current(), 50);
  value.report(75.5);
  // Zero, negative, infinite and missing reports leave the last good entry, here 75.5.
  value.report(-2);
  value.report(std::numeric_limits<double>::infinity());
  EXPECT_EQ(value.current(), 75.5);
}

}  // namespace
}  // namespace orvane::planning
