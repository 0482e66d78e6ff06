/*
 * Checks the text written for focal lengths and angles, and the reading of typed text back into a
 * number, mostly with tables of inputs and expected results.
 */
#include "viewfinder/page/lens_field_formats.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::viewfinder {
namespace {

// 14.25 is exact in binary, so its "14.3" shows that halves round up, where rounding half to even
// would give 14.2.
TEST(LensFieldFormats, FocalLengthWholeWithinFiveHundredthsElseOneDecimal) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {24, "24"},      {24.04, "24"},     {23.96, "24"},  {24.05, "24.1"}, {24.5, "24.5"},
      {23.94, "23.9"}, {14.25, "14.3"},   {0.3, "0.3"},   {600, "600"},    {99.99, "100"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatFocalLength(c.value), c.text) << c.value;
}

// Three decimals below 1, two below 10 and one above fit these cases. Zeros are dropped after the
// rounding: 9.996 becomes 10.00 and then "10".
TEST(LensFieldFormats, AngleDecimalsByMagnitudeWithoutTrailingZeros) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {63.40, "63.4"},  {45.0, "45"},     {0.500, "0.5"},     {0.0004, "0"},       {5.125, "5.13"},
      {9.996, "10"},    {10.04, "10"},    {179.86, "179.9"},  {1.0, "1"},          {0.1234, "0.123"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatAngle(c.value), c.text) << c.value;
}

// Apart from outer spaces the whole text must be a number, so "24mm" is refused rather than read
// as 24. "NaN" is refused too, although formatAngle can write it.
TEST(LensFieldFormats, ParsesOnlyPositiveNumbers) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"", std::nullopt},      {"0", std::nullopt},  {"-3", std::nullopt},    {"NaN", std::nullopt},
      {"abc", std::nullopt},   {"24mm", std::nullopt}, {"0.0", std::nullopt}, {"24", 24.0},
      {"35.5", 35.5},          {" 50 ", 50.0},       {".5", 0.5},             {"1e2", 100.0},
  };
  for (const Case& c : cases) EXPECT_EQ(parsePositiveNumber(c.text), c.value) << c.text;
}

// The field shows what it read back unchanged for a typical entry.
TEST(LensFieldFormats, FormattedFocalLengthReadsBack) {
  for (const double v : {14.0, 24.0, 35.5, 85.0, 200.0, 400.0}) {
    EXPECT_EQ(parsePositiveNumber(formatFocalLength(v)), v) << v;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
