/*
 * Does the calendar arithmetic behind the strip's cells and places those cells across its width.
 * Month and year shifts share one path that first normalises the month and then clamps the day,
 * while day shifts leave an out-of-range day number to the date-time constructor. A cell's date
 * comes from the same shift, applied to the centre's midnight.
 */
#include "home/date_time/strip/core/calendar_cells.h"

#include <algorithm>
#include <cmath>

#include "home/date_time/strip/core/strip_window.h"

namespace orvane::home {

// The month must already be 1 to 12, as it indexes the table directly.
int daysInMonth(std::int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

namespace {

// Year and month (1-12) of a month count that may run past either end of the year.
void normaliseMonth(std::int64_t& year, std::int64_t& month) {
  const std::int64_t zeroBased = month - 1;
  // Rounds down for negative counts too, where plain division would round towards zero. Month 0
  // gives carry -1 and becomes month 12 of the year before.
  const std::int64_t carry = zeroBased >= 0 ? zeroBased / 12 : -((11 - zeroBased) / 12);
  year += carry;
  month = zeroBased - carry * 12 + 1;
}

// The date-time of the fields with the time of day of `timeOf`, in its zone (UTC or device-local).
base::DateTime withTimeOf(std::int64_t year, std::int64_t month, std::int64_t day, const base::DateTime& timeOf) {
  const auto make = timeOf.isUtc() ? &base::DateTime::utc : &base::DateTime::local;
  return make(year, month, day, timeOf.hour(), timeOf.minute(), timeOf.second(), timeOf.millisecond(),
              timeOf.microsecond());
}

base::DateTime clampedDate(std::int64_t year, std::int64_t month, int day, const base::DateTime& timeOf) {
  // Must come before the clamp, which needs a real month and the right year to find its length.
  normaliseMonth(year, month);
  const int clamped = std::min(day, daysInMonth(year, static_cast<int>(month)));
  return withTimeOf(year, month, clamped, timeOf);
}

}  // namespace

base::DateTime shiftByCalendarUnits(const base::DateTime& d, CalendarUnit unit, std::int64_t n) {
  switch (unit) {
    case CalendarUnit::day:
      return withTimeOf(d.year(), d.month(), d.day() + n, d);
    case CalendarUnit::month:
      return clampedDate(d.year(), d.month() + n, d.day(), d);
    case CalendarUnit::year:
      return clampedDate(d.year() + n, d.month(), d.day(), d);
  }
  return d;
}

base::DateTime calendarCellDate(const base::DateTime& centre, CalendarUnit unit, std::int64_t j) {
  // Built as device-local even from a UTC centre. Each cell is shifted from the centre itself, so
  // a clamped day does not carry on: from 31 January, cell 1 is the end of February but cell 2 is
  // 31 March.
  const base::DateTime midnight = base::DateTime::local(centre.year(), centre.month(), centre.day());
  return shiftByCalendarUnits(midnight, unit, j);
}

std::vector<CalendarCellPlace> calendarStripCells(double width, double cellWidth, double cellOffset) {
  std::vector<CalendarCellPlace> cells;
  if (!(cellWidth > 0) || !(width > 0)) return cells;
  // Width 300 with 60 px cells gives n = 5; at offset 0.25 the centre cell sits at x = 135.
  const int n = static_cast<int>(std::ceil(width / 2 / cellWidth)) + 2;
  for (int j = -n; j <= n; ++j) {
    const double x = (j - cellOffset) * cellWidth + width / 2;
    if (x < -cellWidth || x > width + cellWidth) continue;
    const double alpha = stripEdgeAlpha(x, width);
    if (alpha <= 0) continue;
    cells.push_back({j, x, alpha});
  }
  return cells;
}

}  // namespace orvane::home
