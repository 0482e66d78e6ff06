/*
 * Checks how a date is put under a list heading relative to today. Dates become day numbers
 * counted from 1 January 1970, from which weekdays follow; the grouping then tries its rules in
 * order and returns the first that fits, with a text key. The mode decides which rules take part,
 * and the first weekday decides where the current week begins.
 */
#include "user_data/lists/core/date_group_rule.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

// These are first-weekday arguments, where Sunday is 0. weekdayOfDayNumber counts differently and
// returns 7 for a Sunday, so the two must not be compared directly.
constexpr int kSunday = 0;
constexpr int kMonday = 1;

TEST(CalendarDayNumber, CountsDaysFromTheEpoch) {
  EXPECT_EQ(calendarDayNumber(1970, 1, 1), 0);
  EXPECT_EQ(calendarDayNumber(1969, 12, 31), -1);
  EXPECT_EQ(calendarDayNumber(2024, 3, 1) - calendarDayNumber(2024, 2, 28), 2);  // leap day
  EXPECT_EQ(weekdayOfDayNumber(0), 4);                                          // Thursday
  // Days before the epoch need care because % in C++ gives a negative remainder for a negative
  // number; the result must still be 3, a Wednesday.
  EXPECT_EQ(weekdayOfDayNumber(-1), 3);
  EXPECT_EQ(weekdayOfDayNumber(calendarDayNumber(2026, 12, 20)), 7);             // a Sunday
}

TEST(DateGroupKey, RulesInOrderByMode) {
  // Now: Wednesday 16 December 2026.
  const CalendarDate now{2026, 12, 16};
  // The same date can land in different groups: 15 December is "yesterday" in past mode but "week"
  // in upcoming mode. Keys carry their numbers so that groups stay distinct, as in "m4" for April
  // of this year or "ym202704" for year 2027 times 100 plus month 4.
  struct Case {
    CalendarDate date;
    DateGroupMode mode;
    int firstWeekday;
    DateGroupRule rule;
    std::string key;
  } cases[] = {
      {{2026, 12, 16}, DateGroupMode::day, kSunday, DateGroupRule::today, "today"},
      {{2026, 12, 17}, DateGroupMode::day, kSunday, DateGroupRule::tomorrow, "tomorrow"},
      {{2026, 12, 15}, DateGroupMode::upcoming, kSunday, DateGroupRule::week, "week"},
      {{2026, 12, 15}, DateGroupMode::past, kSunday, DateGroupRule::yesterday, "yesterday"},
      {{2026, 12, 10}, DateGroupMode::day, kSunday, DateGroupRule::day, "d" + std::to_string(calendarDayNumber(2026, 12, 10))},
      // Tomorrow in past mode falls to the later rules.
      {{2026, 12, 17}, DateGroupMode::past, kSunday, DateGroupRule::week, "week"},
      {{2026, 12, 13}, DateGroupMode::recent, kSunday, DateGroupRule::week, "week"},  // Sunday starts the week
      {{2026, 12, 13}, DateGroupMode::recent, kMonday, DateGroupRule::earlier, "earlier"},
      {{2026, 12, 2}, DateGroupMode::past, kSunday, DateGroupRule::month, "month"},
      {{2026, 4, 2}, DateGroupMode::past, kSunday, DateGroupRule::monthOfYear, "m4"},
      {{2027, 4, 2}, DateGroupMode::upcoming, kSunday, DateGroupRule::monthAndYear, "ym202704"},
      {{2025, 4, 2}, DateGroupMode::past, kSunday, DateGroupRule::year, "y2025"},
  };
  for (const Case& c : cases) {
    const DateGroupKey got = dateGroupKeyOf(c.date, now, c.mode, c.firstWeekday);
    EXPECT_EQ(got.rule, c.rule) << c.key;
    EXPECT_EQ(got.key, c.key);
  }
}

// With weeks starting on Monday, the 20th closes the old week and the 21st opens a new one, so the
// week rule cannot catch the day before.
TEST(DateGroupKey, SundayViewedOnTheFollowingMondayWithMondayWeeks) {
  const CalendarDate sunday{2026, 12, 20};
  const CalendarDate monday{2026, 12, 21};
  for (DateGroupMode mode : {DateGroupMode::day, DateGroupMode::past, DateGroupMode::recent}) {
    EXPECT_EQ(dateGroupKeyOf(sunday, monday, mode, kMonday).key, "yesterday");
  }
  // Upcoming mode does not use the yesterday rule, and the week has just changed, so the shared
  // month decides.
  EXPECT_EQ(dateGroupKeyOf(sunday, monday, DateGroupMode::upcoming, kMonday).key, "month");
  // Across a month end and a year end the later rules decide.
  EXPECT_EQ(dateGroupKeyOf({2026, 11, 29}, {2026, 11 + 1, 1}, DateGroupMode::upcoming, kMonday).key, "m11");
  EXPECT_EQ(dateGroupKeyOf({2028, 1, 2}, {2028, 1, 3}, DateGroupMode::upcoming, kMonday).key, "month");
  // The year differs here, and upcoming mode then names month and year, where past mode gave the
  // year alone for 2025.
  EXPECT_EQ(dateGroupKeyOf({2027, 12, 26}, {2028, 1, 3}, DateGroupMode::upcoming, kMonday).key, "ym202712");
}

}  // namespace
}  // namespace orvane::user_data
