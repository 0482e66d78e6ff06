/*
 * Checks how a length in metres is turned into text in metres or feet, and how typed lengths
 * convert both ways at 3.28084 ft per metre.
 */
#include "planning/measure/core/length_or_infinity_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::planning {
namespace {

TEST(LengthOrInfinityText, MetresAndFeet) {
  const struct {
    double metres;
    bool feet;
    const char* text;
  } cases[] = {
      {std::numeric_limits<double>::infinity(), false, "∞"},
      {std::numeric_limits<double>::quiet_NaN(), true, "∞"},
      {400, false, "400"},       {100, false, "100"},     {99.5, false, "99.5"},
      {25, false, "25"},         {2.25, false, "2.25"},   {0.5, false, "0.5"},
      {1.999, false, "2"},       {0.01, false, "0.01"},   {123.6, false, "124"},
      {100, true, "328"},        {10, true, "32.81"},     {1, true, "3.28"},
      {250.4, false, "250"},     {12, false, "12"},       {12.5, false, "12.5"},
      {12.25, false, "12.25"},
  };
  // Text from 100 upwards is a whole number, so 123.6 gives "124", while smaller values keep up to
  // two decimals without trailing zeros: 1.999 rounds to 2.00 and reads "2". NaN reads as
  // infinity.
  for (const auto& c : cases) EXPECT_EQ(formatLengthOrInfinity(c.metres, c.feet), c.text) << c.metres << " " << c.feet;
  EXPECT_EQ(lengthUnitSuffix(true), "ft");
  EXPECT_EQ(lengthUnitSuffix(false), "m");
}

TEST(LengthOrInfinityText, TypedLengthsInMetres) {
  EXPECT_DOUBLE_EQ(toMetres(32.8084, true), 10);
  EXPECT_DOUBLE_EQ(toMetres(10, false), 10);
  EXPECT_DOUBLE_EQ(fromMetres(10, true), 32.8084);
  EXPECT_DOUBLE_EQ(fromMetres(10, false), 10);
}

}  // namespace
}  // namespace orvane::planning
