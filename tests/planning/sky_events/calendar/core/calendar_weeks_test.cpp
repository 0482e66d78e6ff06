/*
 * Checks the calendar date arithmetic and the ranges the calendar derives from it. The first tests
 * cover conversion to and from a day count, overflowing fields, text forms and weekdays; the later
 * ones cover week starts, grid starts, the picker's years and the span around a month, which
 * depend on those basics.
 */
#include <gtest/gtest.h>

#include "base/calendar_date.h"
#include "planning/sky_events/calendar/core/calendar_weeks.h"

namespace orvane::planning {
namespace {

TEST(CalendarDateTest, RoundTripsDaysAcrossEraAndLeapBoundaries) {
  // The dates sit on awkward edges: 2000 is a leap year and 1900 is not, and -4712 needs day
  // counts that work for negative years.
  for (const base::CalendarDate date : {base::CalendarDate{1970, 1, 1}, base::CalendarDate{2000, 2, 29}, base::CalendarDate{1900, 3, 1},
                                  base::CalendarDate{-4712, 1, 1}, base::CalendarDate{2026, 12, 31}, base::CalendarDate{1582, 10, 15}}) {
    EXPECT_EQ(base::CalendarDate::fromDaysSinceEpoch(date.daysSinceEpoch()), date) << date.isoText();
  }
  EXPECT_EQ((base::CalendarDate{2024, 2, 28}.addDays(1)), (base::CalendarDate{2024, 2, 29}));
  EXPECT_EQ((base::CalendarDate{2023, 2, 28}.addDays(1)), (base::CalendarDate{2023, 3, 1}));
  EXPECT_EQ((base::CalendarDate{2026, 12, 9}.firstOfNextMonth()), (base::CalendarDate{2027, 1, 1}));
  // Month 13 of 2026 is January 2027, and day 0 is the day before its first, hence 2026-12-31.
  EXPECT_EQ(base::CalendarDate::normalised(2026, 13, 0), (base::CalendarDate{2026, 12, 31}));
}

TEST(CalendarDateTest, KeysAndTextsPadTheirFields) {
  EXPECT_EQ((base::CalendarDate{2026, 3, 7}.dayKey()), 20260307);
  EXPECT_EQ((base::CalendarDate{2026, 3, 7}.isoText()), "2026-03-07");
  EXPECT_EQ((base::CalendarDate{33, 11, 2}.isoText()), "0033-11-02");
}

TEST(CalendarDateTest, WeekdaysCountFromSunday) {
  // Day zero of the epoch fixes the weekday count; the 1969 date below checks that negative day
  // counts still give 0 to 6.
  EXPECT_EQ((base::CalendarDate{1970, 1, 1}.weekdayFromSunday()), 4);  // Thursday
  EXPECT_EQ((base::CalendarDate{2026, 12, 20}.weekdayFromSunday()), 0);
  EXPECT_EQ((base::CalendarDate{1969, 12, 27}.weekdayFromSunday()), 6);
}

struct WeekCase {
  base::CalendarDate date;
  int firstWeekday;
  base::CalendarDate weekStart;
};

TEST(CalendarWeeksTest, WeekStartsBeforeOrOnTheDate) {
  // 2026-12-16 is a Wednesday.
  const WeekCase cases[] = {
      {{2026, 12, 16}, 0, {2026, 12, 13}}, {{2026, 12, 16}, 1, {2026, 12, 14}}, {{2026, 12, 16}, 6, {2026, 12, 12}},
      {{2026, 12, 13}, 0, {2026, 12, 13}}, {{2026, 12, 13}, 1, {2026, 12, 7}},  {{2027, 1, 1}, 1, {2026, 12, 28}},
  };
  for (const WeekCase& c : cases) {
    EXPECT_EQ(weekStartOf(c.date, c.firstWeekday), c.weekStart) << c.date.isoText() << " from " << c.firstWeekday;
  }
  // December 2026 begins on a Tuesday, so a grid with Monday first opens one day earlier, in
  // November.
  EXPECT_EQ(gridStartOf({2026, 12, 20}, 1), (base::CalendarDate{2026, 11, 30}));
}

TEST(CalendarWeeksTest, PickerYearsClampToTheFirstAndLastDay) {
  // For 2026 the years run from 1876 to 2076; a date outside moves to the nearest end, not to the
  // same day in the nearest year.
  EXPECT_EQ(clampToPickerYears({1875, 6, 3}, 2026), (base::CalendarDate{1876, 1, 1}));
  EXPECT_EQ(clampToPickerYears({1876, 6, 3}, 2026), (base::CalendarDate{1876, 6, 3}));
  EXPECT_EQ(clampToPickerYears({2077, 1, 1}, 2026), (base::CalendarDate{2076, 12, 31}));
}

TEST(CalendarWeeksTest, MonthRangeCoversTheGridWithRoom) {
  const MonthRange range = monthRangeOf({2026, 3, 17});
  // The start is 8 days before the first of the month, and the end is 15 days after the first of
  // the next: 1 March gives 21 February, 1 April gives 16 April.
  EXPECT_EQ(range.start, (base::CalendarDate{2026, 2, 21}));
  EXPECT_EQ(range.end, (base::CalendarDate{2026, 4, 16}));
  const MonthRange december = monthRangeOf({2026, 12, 1});
  EXPECT_EQ(december.end, (base::CalendarDate{2027, 1, 16}));
}

}  // namespace
}  // namespace orvane::planning
