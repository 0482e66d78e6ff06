/*
 * Handles typing a duration in a choice of units: picking the unit to open with, writing the
 * number, reading it back, carrying it over to another unit and committing it. Units are given as
 * factors to a base unit, here seconds. A typed text is first parsed as a bare number and only
 * then scaled, so half-typed text gives no value at any step.
 */
#include "planning/exposure/core/interval_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

// Factors rise from small to large, and the unit chosen for a value is an index into this list.
const std::vector<double> kSecondsMinutesHours{1, 60, 3600};

TEST(IntervalEntryTest, AValueOpensInTheLargestUnitNotAboveIt) {
  const struct {
    double current;
    int unit;
    const char* text;
  } cases[] = {
      {600, 1, "10"},    {90, 1, "1.5"}, {30, 0, "30"},      {7200, 2, "2"},  {60, 1, "1"},
      {59.5, 0, "59.5"}, {3600, 2, "1"}, {3599, 1, "59.98"}, {0.5, 0, "0.5"}, {0, 0, "0"},
  };
  // 3599 s is just short of an hour and opens as 59.98 minutes. 0 lies below every factor and
  // falls back to the first unit.
  for (const auto& c : cases) {
    const int unit = initialEntryUnit(kSecondsMinutesHours, c.current);
    EXPECT_EQ(unit, c.unit) << c.current;
    EXPECT_EQ(formatEntryNumber(c.current / kSecondsMinutesHours[static_cast<std::size_t>(unit)]), c.text) << c.current;
  }
  // Without units there is no index to give, so a caller must check for -1 before using it.
  EXPECT_EQ(initialEntryUnit({}, 10), -1);
}

TEST(IntervalEntryTest, EntryNumbersDropTrailingZeros) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {10, "10"},
      {1.5, "1.5"},
      {0.025, "0.03"},
      {2.004, "2"},
      {1.10, "1.1"},
      {-2.5, "-2.5"},
      {1e6, "1000000"},
      {std::numeric_limits<double>::infinity(), ""},
      {std::numeric_limits<double>::quiet_NaN(), ""},
  };
  // Numbers are rounded to two decimals before the zeros go: 2.004 becomes 2.00 and then 2. Values
  // that are not finite give an empty text.
  for (const auto& c : cases) EXPECT_EQ(formatEntryNumber(c.value), c.text) << c.value;
}

TEST(IntervalEntryTest, ParsingTakesTheWholeTrimmedText) {
  EXPECT_EQ(parseEntryNumber(" 1.5 "), 1.5);
  EXPECT_EQ(parseEntryNumber("12"), 12);
  EXPECT_EQ(parseEntryNumber("0"), 0);
  EXPECT_EQ(parseEntryNumber(".5"), 0.5);
  for (const char* bad : {"", "  ", ".", "1.2.3", "abc", "5s", "1 5", "inf", "nan"}) {
    EXPECT_FALSE(parseEntryNumber(bad).has_value()) << bad;
  }
}

// Typing 1.5 in minutes, then switching to seconds and to hours.
TEST(IntervalEntryTest, SwitchingUnitsKeepsTheTypedDuration) {
  const auto seconds = convertEntryText("1.5", 60, 1);
  ASSERT_TRUE(seconds.has_value());
  EXPECT_EQ(*seconds, "90");
  // 90 / 3600 is 0.025, written as 0.03. The rounded text is what the next switch would start
  // from, so a short duration can shift in a large unit.
  EXPECT_EQ(convertEntryText(*seconds, 1, 3600), "0.03");
  EXPECT_EQ(convertEntryText("2", 3600, 60), "120");
  EXPECT_FALSE(convertEntryText(".", 60, 1).has_value()) << "text that does not parse stays";
  EXPECT_FALSE(convertEntryText("", 60, 1).has_value());
}

TEST(IntervalEntryTest, OnlyPositiveNumbersAreCommitted) {
  EXPECT_EQ(committedEntryValue("1.5", 60), 90);
  EXPECT_EQ(committedEntryValue(" 2 ", 3600), 7200);
  EXPECT_EQ(committedEntryValue("0.01", 1), 0.01);
  // Zero parses as a number but is not committed.
  for (const char* dropped : {"0", "0.0", "-3", ".", "", "x"}) {
    EXPECT_FALSE(committedEntryValue(dropped, 60).has_value()) << dropped;
  }
}

}  // namespace
}  // namespace orvane::planning
