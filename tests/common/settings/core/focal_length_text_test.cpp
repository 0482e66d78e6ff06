/*
 * Pins down how focal lengths and angles of view become text and how a typed decimal is read back.
 */
#include "common/settings/core/focal_length_text.h"

#include <gtest/gtest.h>

namespace orvane::common {
namespace {

TEST(FormatFocalLength, WholeMillimetresUnlessATenthOrMoreOff) {
  // One decimal at most, dropped when it rounds to zero: 24.04 gives "24", 24.06 gives "24.1".
  const std::pair<double, const char*> table[] = {
      {50.02, "50"}, {50.3, "50.3"}, {50, "50"},       {49.96, "50"},  {24.04, "24"},
      {24.06, "24.1"}, {24.5, "24.5"}, {200.94, "200.9"}, {0.5, "0.5"}, {14.949, "14.9"},
  };
  for (const auto& [mm, text] : table) {
    SCOPED_TRACE(mm);
    EXPECT_EQ(formatFocalLength(mm), text);
  }
}

TEST(FormatAngleOfView, DecimalsByMagnitudeThenTrimmed) {
  // From 10 degrees up one decimal, from 1 two, below that three. Trimming follows rounding: 9.999
  // becomes 10.00, then "10".
  const std::pair<double, const char*> table[] = {
      {84.0, "84"},     {46.80, "46.8"},  {73.74, "73.7"}, {10.0, "10"},   {9.999, "10"},
      {9.994, "9.99"},  {1.0, "1"},       {1.5, "1.5"},    {0.999, "0.999"}, {0.5, "0.5"},
      {0.0004, "0"},    {120.06, "120.1"}, {2.346, "2.35"},
  };
  for (const auto& [degrees, text] : table) {
    SCOPED_TRACE(degrees);
    EXPECT_EQ(formatAngleOfView(degrees), text);
  }
}

TEST(ParseDecimalEntry, ReadsNumbersOnly) {
  // The whole entry must be a number once outer spaces are gone, so a unit, a decimal comma or a
  // doubled sign refuses it.
  const std::pair<const char*, std::optional<double>> table[] = {
      {"50", 50.0},        {" 24.5 ", 24.5},  {"-3", -3.0},          {"+7", 7.0},    {"0", 0.0},
      {"1e2", 100.0},      {"", std::nullopt}, {"   ", std::nullopt}, {"mm", std::nullopt},
      {"50mm", std::nullopt}, {"5,0", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
      {"+", std::nullopt}, {"+-2", std::nullopt},
  };
  for (const auto& [text, value] : table) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parseDecimalEntry(text), value);
  }
}

}  // namespace
}  // namespace orvane::common
