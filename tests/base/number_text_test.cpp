#include "base/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

namespace orvane::base {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(NumberText, RoundsHalvesAwayFromZeroOnTheExactValue) {
  struct Case {
    double value;
    int decimals;
    const char* fixed;
  };
  const Case cases[] = {
      {2.5, 0, "3"},       {-2.5, 0, "-3"},       {0.125, 2, "0.13"},  {-0.125, 2, "-0.13"},
      {1.005, 2, "1.00"},  {9.95, 1, "9.9"},      {9.96, 1, "10.0"},   {99.95, 1, "100.0"},
      {0.25, 1, "0.3"},    {-0.04, 1, "-0.0"},    {1e21, 0, "1000000000000000000000"},
      {12.0, 2, "12.00"},  {0.5, 0, "1"},         {kNaN, 1, "NaN"},    {-kInfinity, 1, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(fixedTextTiesAway(c.value, c.decimals), c.fixed) << c.value << " " << c.decimals;

  const std::pair<double, const char*> rounded[] = {{2.5, "3"}, {-2.5, "-3"}, {-0.4, "0"}, {1e16, "10000000000000000"}};
  for (const auto& [value, text] : rounded) EXPECT_EQ(roundedText(value), text) << value;
  EXPECT_EQ(wholeOrOneDecimalText(12), "12");
  EXPECT_EQ(wholeOrOneDecimalText(12.34), "12.3");
}

// Error texts quote the offending value with this form; it must never switch
// to an exponent, however long the plain digits get.
TEST(NumberText, ShortestDecimalFormNeverUsesAnExponent) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{-600, "-600"},          {91, "91"},
                        {90.000001, "90.000001"}, {100000, "100000"},
                        {1e-7, "0.0000001"},      {0.1 + 0.2, "0.30000000000000004"},
                        {1e21, "1000000000000000000000"},  {kNaN, "NaN"},
                        {-kInfinity, "-Infinity"}};
  for (const Case& c : cases) EXPECT_EQ(shortestDecimalText(c.value), c.text) << c.value;
}

// The two fixed texts part only where the double is an exact tie; a caller
// that switches rounding changes exactly these texts.
TEST(NumberText, TheTwoFixedRoundingsDifferOnlyOnExactTies) {
  struct Case {
    double value;
    int decimals;
    const char* tiesAway;
    const char* tiesEven;
  };
  const Case cases[] = {
      {2.5, 0, "3", "2"},          {3.5, 0, "4", "4"},          {-2.5, 0, "-3", "-2"},
      {0.125, 2, "0.13", "0.12"},  {0.375, 2, "0.38", "0.38"},  {-0.125, 2, "-0.13", "-0.12"},
      {2.675, 2, "2.67", "2.67"},  {1.0000005, 6, "1.000001", "1.000001"},
      {0.03125, 4, "0.0313", "0.0312"},  {-0.04, 1, "-0.0", "-0.0"},
      {48.5, 25, "48.50000000000000000000", "48.50000000000000000000"},  // at most 20 decimals
      {kInfinity, 2, "Infinity", "Infinity"},    {kNaN, 2, "NaN", "NaN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fixedTextTiesAway(c.value, c.decimals), c.tiesAway) << c.value << " " << c.decimals;
    EXPECT_EQ(fixedTextTiesEven(c.value, c.decimals), c.tiesEven) << c.value << " " << c.decimals;
  }
  EXPECT_EQ(roundedTiesEven(0.125, 2), 0.12);
  EXPECT_EQ(roundedTiesEven(-kInfinity, 3), -kInfinity);
}

TEST(NumberText, ShortestDefaultForm) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{45, "45.0"},       {7, "7.0"},         {-0.5, "-0.5"},       {39.9042, "39.9042"},
                        {0.1 + 0.2, "0.30000000000000004"},     {1e-7, "1e-7"},       {1.5e-7, "1.5e-7"},
                        {0.000001, "0.000001"}, {1e21, "1e+21"}, {123456789012.0, "123456789012.0"}};
  for (const Case& c : cases) EXPECT_EQ(shortestDoubleText(c.value), c.text);
}

TEST(NumberText, FixedTrimmedAndRounded) {
  EXPECT_EQ(trimmedSixDecimals(10), "10");
  EXPECT_EQ(trimmedSixDecimals(7.25), "7.25");
  EXPECT_EQ(trimmedSixDecimals(1.23456789), "1.234568");
  EXPECT_EQ(trimmedSixDecimals(kInfinity), "Infinity");
  EXPECT_EQ(fixedTextTiesEven(2.675, 2), "2.67");  // 2.675 is stored just below
  EXPECT_EQ(roundedTiesEven(48.85661234567, 6), 48.856612);
}

}  // namespace
}  // namespace orvane::base
