/*
 * Checks the splitting of an interval in minutes into hours, minutes and seconds, and the short
 * text shown for a typed number.
 */
#include "planning/sequencer/core/sequence_interval_text.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(SequenceIntervalTextTest, SplitsAtTheMinuteAndTheHour) {
  struct Case {
    double minutes;
    long long h, m, s;
  };
  // 59.99 minutes are 3599.4 s and stay at 59 min 59 s. From an hour upwards seconds are reported
  // as zero: 61.5 gives 1 h 1 min 0 s.
  const std::vector<Case> cases{
      {0.5, 0, 0, 30}, {59.4 / 60, 0, 0, 59}, {1, 0, 1, 0},   {2.5, 0, 2, 30}, {59.99, 0, 59, 59},
      {60, 1, 0, 0},   {90, 1, 30, 0},        {120, 2, 0, 0}, {61.5, 1, 1, 0}, {240, 4, 0, 0},
  };
  for (const Case& c : cases) {
    const IntervalParts parts = intervalParts(c.minutes);
    EXPECT_EQ(parts.hours, c.h) << c.minutes;
    EXPECT_EQ(parts.minutes, c.m) << c.minutes;
    EXPECT_EQ(parts.seconds, c.s) << c.minutes;
  }
}

TEST(SequenceIntervalTextTest, TypedNumbersAreShownTrimmed) {
  // Two decimals are kept and trailing zeros go: 7.504 becomes 7.50, then 7.5, and 0.996 becomes
  // 1.00, then 1.
  const std::vector<std::pair<double, std::string>> cases{
      {7.5, "7.5"}, {7.504, "7.5"}, {8.0, "8"}, {7.25, "7.25"}, {0.996, "1"}, {12.1, "12.1"}, {0.01, "0.01"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(formatTrimmedNumber(value), text) << value;
}

}  // namespace
}  // namespace orvane::planning
