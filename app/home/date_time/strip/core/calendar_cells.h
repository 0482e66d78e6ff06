#pragma once

#include <cstdint>
#include <vector>

#include "base/date_time.h"

namespace orvane::home {

// The unit of a cell of the calendar strip.
enum class CalendarUnit { day, month, year };

// Days of the month of a (proleptic Gregorian) year.
int daysInMonth(std::int64_t year, int month);

// The date-time moved by n calendar units, its time of day kept: `day` n
// calendar days on (the day number normalised), `month` and `year` with the
// day clamped to the length of the target month (31 January + 1 month is the
// last day of February; 29 February 2024 + 1 year is 28 February 2025).
// Fields are those of the value as stored: UTC or device-local.
base::DateTime shiftByCalendarUnits(const base::DateTime& d, CalendarUnit unit, std::int64_t n);

// The midnight of the cell j units from the centre date (as above, time of day dropped).
base::DateTime calendarCellDate(const base::DateTime& centre, CalendarUnit unit, std::int64_t j);

// One visible cell of the calendar strip.
struct CalendarCellPlace {
  int j = 0;          // units from the centre cell
  double x = 0;       // centre x
  double alpha = 0;   // edge fade, above 0
};

// The cells of a strip `width` px wide with cells `cellWidth` px wide,
// shifted by `cellOffset` cells: j = -n..n with n = ceil(width / 2 / cellWidth)
// + 2, at x = (j - offset) × cellWidth + width / 2, without those beyond a
// cell outside the strip and those faded out at its ends.
std::vector<CalendarCellPlace> calendarStripCells(double width, double cellWidth, double cellOffset);

}  // namespace orvane::home
