/*
 * Feeds a table of optional numbers to formatChoiceValue and compares the exact text. Missing, NaN
 * and infinite values give "?", while zero and negatives get two decimals although they lie below
 * 1. At the small end, 0.00000125 is still written out and 0.000000125 switches to exponent form.
 */
#include "camera/drivers/core/format_choice_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::camera {
namespace {

TEST(FormatChoiceValue, EachRangeKeepsItsOwnDigits) {
  struct Case {
    std::optional<double> value;
    const char* text;
  };
  const Case cases[] = {
      {std::nullopt, "?"},
      {std::numeric_limits<double>::quiet_NaN(), "?"},
      {std::numeric_limits<double>::infinity(), "?"},
      // 100 and more: no decimals.
      {100, "100"},
      {6400, "6400"},
      {125.6, "126"},
      // From 1 below 100: two decimals, none when whole.
      {99.99, "99.99"},
      {2.8, "2.80"},
      {1, "1"},
      {8, "8"},
      {30, "30"},
      {1.25, "1.25"},
      // Below 1: three significant digits.
      {0.999, "0.999"},
      {0.5, "0.500"},
      {0.0125, "0.0125"},
      {1.0 / 8000, "0.000125"},
      {0.00000125, "0.00000125"},
      {0.000000125, "1.25e-7"},
      {0, "0.00"},
      {-2, "-2.00"},
  };
  for (const Case& c : cases) {
    // std::to_string prints six decimals, so the row 0.000000125 appears as 0.000000 in a failure
    // message.
    EXPECT_EQ(formatChoiceValue(c.value), c.text) << (c.value ? std::to_string(*c.value) : "none");
  }
}

}  // namespace
}  // namespace orvane::camera
