#pragma once

#include <cstdint>
#include <string>

#include "base/calendar_date.h"

namespace orvane::user_data {

// How a list groups its items by date: `day` gives one group per calendar
// day beyond yesterday and tomorrow; `past` never says "tomorrow"; `upcoming`
// never says "yesterday" and names month and year beyond the current year;
// `recent` folds everything older than this week into "earlier".
enum class DateGroupMode { day, past, recent, upcoming };

// Whole days from 1970-01-01 to the calendar date (year, month 1-12, day 1-31),
// negative before it.
std::int64_t calendarDayNumber(std::int64_t year, int month, int day);

// The weekday of a day number: Monday 1 ... Sunday 7.
int weekdayOfDayNumber(std::int64_t dayNumber);

// Days since the first day of the week (firstWeekday 0 Sunday ... 6
// Saturday) for a weekday (Monday 1 ... Sunday 7): 0 to 6.
int offsetInWeek(int weekday, int firstWeekday);

// Which heading a date gets.
enum class DateGroupRule { today, tomorrow, yesterday, day, week, earlier, month, monthOfYear, monthAndYear, year };

// A date group without its heading text: the rule and the group key
// ("today", "d19723", "m4", "ym202604", "y2025", ...).
struct DateGroupKey {
  DateGroupRule rule = DateGroupRule::today;
  std::string key;

  friend bool operator==(const DateGroupKey&, const DateGroupKey&) = default;
};

using base::CalendarDate;

// The group of `date` seen on `now` (both read in the list's zone), with the
// first day of the week 0 (Sunday) to 6; the first matching rule of today,
// tomorrow, yesterday, a day, this week, earlier, this month, a month, a month
// of another year and a year decides.
DateGroupKey dateGroupKeyOf(const CalendarDate& date, const CalendarDate& now, DateGroupMode mode, int firstWeekday);

}  // namespace orvane::user_data
