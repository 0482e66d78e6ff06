/*
 * Sorts a date into a list group, such as today, this week or a past year, by comparing day
 * numbers with those of the current date. The checks run from narrow to wide and the first match
 * wins, so their order matters.
 */
#include "user_data/lists/core/date_group_rule.h"

#include "base/civil_calendar.h"

namespace orvane::user_data {

std::int64_t calendarDayNumber(std::int64_t year, int month, int day) { return base::daysFromCivil(year, month, day); }

// Returns 1 for Monday to 7 for Sunday. Day 0 gives 3 + 1 = 4; day -4 leaves remainder -1, which
// is lifted to 6 and gives 7.
int weekdayOfDayNumber(std::int64_t dayNumber) {
  // 1970-01-01 was a Thursday (4).
  const std::int64_t fromMonday = (dayNumber + 3) % 7;
  return static_cast<int>(fromMonday < 0 ? fromMonday + 7 : fromMonday) + 1;
}

// Sunday counts as 0 here: with a first weekday of 1, Sunday lies (0 - 1 + 7) % 7 = 6 days in.
int offsetInWeek(int weekday, int firstWeekday) { return ((weekday % 7) - firstWeekday + 7) % 7; }

DateGroupKey dateGroupKeyOf(const CalendarDate& date, const CalendarDate& now, DateGroupMode mode, int firstWeekday) {
  const std::int64_t d = calendarDayNumber(date.year, date.month, date.day);
  const std::int64_t n = calendarDayNumber(now.year, now.month, now.day);
  if (d == n) return {DateGroupRule::today, "today"};
  if (d == n + 1 && mode != DateGroupMode::past) return {DateGroupRule::tomorrow, "tomorrow"};
  if (d == n - 1 && mode != DateGroupMode::upcoming) return {DateGroupRule::yesterday, "yesterday"};
  if (mode == DateGroupMode::day) return {DateGroupRule::day, "d" + std::to_string(d)};
  const int dateOffset = offsetInWeek(weekdayOfDayNumber(d), firstWeekday);
  const int nowOffset = offsetInWeek(weekdayOfDayNumber(n), firstWeekday);
  // Equal week starts mean the same week, even across a month or year end.
  if (d - dateOffset == n - nowOffset) return {DateGroupRule::week, "week"};
  if (mode == DateGroupMode::recent) return {DateGroupRule::earlier, "earlier"};
  if (date.year == now.year && date.month == now.month) return {DateGroupRule::month, "month"};
  if (date.year == now.year) return {DateGroupRule::monthOfYear, "m" + std::to_string(date.month)};
  if (mode == DateGroupMode::upcoming) {
    // March 2025 becomes "ym202503".
    return {DateGroupRule::monthAndYear, "ym" + std::to_string(date.year * 100 + date.month)};
  }
  return {DateGroupRule::year, "y" + std::to_string(date.year)};
}

}  // namespace orvane::user_data
