#pragma once

#include <cstdint>

#include "base/calendar_date.h"

namespace orvane::planning {

// The first day of the week that holds the date, for weeks starting on
// firstWeekday (0 Sunday ... 6 Saturday).
base::CalendarDate weekStartOf(const base::CalendarDate& date, int firstWeekday);
// The first cell of a month's grid: the week start of the month's first day.
base::CalendarDate gridStartOf(const base::CalendarDate& month, int firstWeekday);

// The years the calendar's pickers offer around the current year.
inline constexpr std::int64_t kPickerYearsBack = 150;
inline constexpr std::int64_t kPickerYearsAhead = 50;

// The date held within the picker years: before them 1 January of the first,
// after them 31 December of the last.
base::CalendarDate clampToPickerYears(const base::CalendarDate& date, std::int64_t currentYear);

// The dates a month's data covers: from the 1st at midnight minus 8 days to
// the 1st of the following month at midnight plus 15 days, so the six-row grid
// of the month (and a week strip starting in it) lies inside with room to spare.
struct MonthRange {
  base::CalendarDate start;  // at local midnight
  base::CalendarDate end;    // at local midnight
};
MonthRange monthRangeOf(const base::CalendarDate& month);

}  // namespace orvane::planning
