#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "planning/ephemeris/timelapse/core/timelapse_preset.h"

namespace orvane::planning {

// The rules of the planner's windows that need no sky. Every date-time is a
// wall-clock value of the display zone, held as a device-local date-time;
// calendar arithmetic works on its fields, so a span across a clock change
// still counts calendar days.

// Midnight at the start of the date-time's calendar date.
base::DateTime startOfCalendarDay(const base::DateTime& t);
// The same clock time `days` calendar dates later.
base::DateTime addCalendarDays(const base::DateTime& t, int days);
// Calendar dates from a's date to b's date (negative when b's is earlier).
long long calendarDaysBetween(const base::DateTime& a, const base::DateTime& b);

// An end before the start becomes the start's clock time on the next date
// (days scale) or the start plus one hour; otherwise the end stays.
base::DateTime normaliseWindowEnd(const base::DateTime& start, const base::DateTime& end, bool days);

// 30 without both edges; else the calendar dates from start to end plus 1,
// at least 1.
int multiDayCount(const std::optional<base::DateTime>& start, const std::optional<base::DateTime>& end);

// The length cut to whole minutes, 0 for a negative length.
long long windowLengthMinutes(base::Duration length);

// Midnight of the planning date, and midnight 29 dates later: 30 days counted
// inclusively.
struct MultiDaySpan {
  base::DateTime start;
  base::DateTime end;
};
MultiDaySpan defaultMultiDaySpan(const base::DateTime& planning);

// The custom edges after choosing a date for the start or the end of a
// multi-day span: the date's midnight; a custom end not after a new start
// moves to 29 dates after it.
struct CustomEdges {
  std::optional<base::DateTime> start;
  std::optional<base::DateTime> end;

  friend bool operator==(const CustomEdges&, const CustomEdges&) = default;
};
CustomEdges withMultiDayEdge(CustomEdges edges, const base::DateTime& date, bool isStart);

// The end date of an n-day span from the start's date: midnight n − 1 dates later.
base::DateTime multiDayEndForCount(const base::DateTime& start, int days);

// The eclipse cache key: kind, shadow (lunar only), planning date and the
// place in twentieths of a degree, "lunar|umbra|2026-3-3|80|-182".
std::string eclipseCacheKey(bool lunar, LunarEclipseShadow shadow, const base::DateTime& planning, double latitude,
                            double longitude);

// Whether an eclipse belongs to the planning day: its maximum falls on the
// planning date or the date before, or the eclipse overlaps the planning date.
bool eclipseCoversPlanningDay(const base::DateTime& planning, const base::DateTime& end,
                              const base::DateTime& maximum, const base::DateTime& start);

// Minutes as a duration, rounded to whole microseconds.
base::Duration minutesToDuration(double minutes);

// The fraction of the day at the time's clock reading: (h·3600 + m·60 + s) / 86400.
double clockDayFraction(const base::DateTime& t);

}  // namespace orvane::planning
