/*
 * Does the date arithmetic of the calendar grid and its limits, on whole days and without any
 * state.
 */
#include "planning/sky_events/calendar/core/calendar_weeks.h"

namespace orvane::planning {

base::CalendarDate weekStartOf(const base::CalendarDate& date, int firstWeekday) {
  // The added 7 keeps the offset in 0 to 6 when the difference is negative: a Sunday (0) with
  // weeks from Monday (1) gives -1, then 6, so the week starts six days earlier.
  const int offset = ((date.weekdayFromSunday() - firstWeekday) % 7 + 7) % 7;
  return date.addDays(-offset);
}

base::CalendarDate gridStartOf(const base::CalendarDate& month, int firstWeekday) {
  return weekStartOf(month.firstOfMonth(), firstWeekday);
}

base::CalendarDate clampToPickerYears(const base::CalendarDate& date, std::int64_t currentYear) {
  const std::int64_t first = currentYear - kPickerYearsBack;
  const std::int64_t last = currentYear + kPickerYearsAhead;
  if (date.year < first) return {first, 1, 1};
  if (date.year > last) return {last, 12, 31};
  return date;
}

MonthRange monthRangeOf(const base::CalendarDate& month) {
  return {month.firstOfMonth().addDays(-8), month.firstOfNextMonth().addDays(15)};
}

}  // namespace orvane::planning
