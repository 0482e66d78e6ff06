/*
 * Holds the date arithmetic behind the planner's windows: moving and counting calendar dates,
 * repairing window ends, building multi-day spans and deciding which eclipse belongs to a day. The
 * functions keep no state and build on startOfCalendarDay and addCalendarDays, so they agree on
 * where a day begins.
 */
#include "planning/ephemeris/timelapse/core/timelapse_window_rules.h"

#include <algorithm>
#include <cmath>

#include "base/civil_calendar.h"

namespace orvane::planning {

using base::DateTime;
using base::Duration;

DateTime startOfCalendarDay(const DateTime& t) { return DateTime::local(t.year(), t.month(), t.day()); }

DateTime addCalendarDays(const DateTime& t, int days) {
  // The day number may run past the end of the month or below 1, and DateTime::local is relied on
  // to carry it over. Adding 24-hour durations instead would shift the clock time across a clock
  // change.
  return DateTime::local(t.year(), t.month(), t.day() + days, t.hour(), t.minute(), t.second(), t.millisecond(),
                         t.microsecond());
}

long long calendarDaysBetween(const DateTime& a, const DateTime& b) {
  // Clock times play no part: 23:59 to 00:01 on the next date counts as 1.
  return base::daysFromCivil(b.year(), b.month(), b.day()) - base::daysFromCivil(a.year(), a.month(), a.day());
}

DateTime normaliseWindowEnd(const DateTime& start, const DateTime& end, bool days) {
  if (!end.isBefore(start)) return end;
  return days ? addCalendarDays(start, 1) : start.add(Duration::hours(1));
}

int multiDayCount(const std::optional<DateTime>& start, const std::optional<DateTime>& end) {
  if (!start || !end) return 30;
  // Both end dates count, so 1 March to 30 March is 29 + 1 = 30.
  return static_cast<int>(std::max<long long>(1, calendarDaysBetween(*start, *end) + 1));
}

long long windowLengthMinutes(Duration length) { return std::max<long long>(0, length.inMinutes()); }

MultiDaySpan defaultMultiDaySpan(const DateTime& planning) {
  const DateTime start = startOfCalendarDay(planning);
  return {start, addCalendarDays(start, 29)};
}

CustomEdges withMultiDayEdge(CustomEdges edges, const DateTime& date, bool isStart) {
  const DateTime midnight = startOfCalendarDay(date);
  if (isStart) {
    edges.start = midnight;
    // An end on the new start's own date moves too, not only an earlier one.
    if (edges.end && !edges.end->isAfter(midnight)) edges.end = addCalendarDays(midnight, 29);
  } else {
    edges.end = midnight;
  }
  return edges;
}

DateTime multiDayEndForCount(const DateTime& start, int days) {
  return addCalendarDays(startOfCalendarDay(start), days - 1);
}

std::string eclipseCacheKey(bool lunar, LunarEclipseShadow shadow, const DateTime& planning, double latitude,
                            double longitude) {
  std::string key = lunar ? "lunar|" : "solar|";
  if (lunar) key += lunarEclipseShadowName(shadow);
  key += '|' + std::to_string(planning.year()) + '-' + std::to_string(planning.month()) + '-' +
         std::to_string(planning.day());
  // Rounding to twentieths makes cells of 0.05°: latitude 48.86 gives 977.2 and so 977. Nearby
  // places then share one cached eclipse.
  key += '|' + std::to_string(std::llround(latitude * 20)) + '|' + std::to_string(std::llround(longitude * 20));
  return key;
}

bool eclipseCoversPlanningDay(const DateTime& planning, const DateTime& end, const DateTime& maximum,
                              const DateTime& start) {
  const DateTime day = startOfCalendarDay(planning);
  const DateTime maximumDay = startOfCalendarDay(maximum);
  if (maximumDay == day || maximumDay == addCalendarDays(day, -1)) return true;
  // Both comparisons are strict, so an eclipse that ends exactly at the day's first midnight does
  // not overlap it.
  return end.isAfter(day) && start.isBefore(addCalendarDays(day, 1));
}

Duration minutesToDuration(double minutes) {
  return Duration::microseconds(std::llround(minutes * 60 * 1'000'000));
}

double clockDayFraction(const DateTime& t) {
  // 18:00:00 gives 64800 / 86400 = 0.75; fractions of a second are ignored.
  return (t.hour() * 3600.0 + t.minute() * 60.0 + t.second()) / 86'400.0;
}

}  // namespace orvane::planning
