#pragma once

#include <cstdint>

#include "base/date_time.h"
#include "planning/sky_events/calendar/core/calendar_weeks.h"

namespace orvane::planning {

// Sizes and marks of the calendar grid's day cells.

// Grid rows: six in the month view, one in the week view.
int calendarGridRows(bool weekView);
// Cell height: the view's base height (60 week, 50 month) or the height of the
// cell's day number text plus 30, whichever is larger.
double calendarCellHeight(bool weekView, double dayNumberTextHeight);
// The grid pager's height: rows × (cell height + 4).
double calendarGridHeight(bool weekView, double dayNumberTextHeight);

// Day key of a date's own fields: year × 10000 + month × 100 + day.
std::int64_t calendarDayKey(const base::DateTime& date);

// Stars of a night cell: how many of 30, 120 and 240 minutes of moonless
// darkness the night reaches. Dots: the same for minutes of dark sky with the
// Milky-Way core up, against 20, 90 and 180.
int nightStarCount(double moonlessDarkMinutes);
int nightDotCount(double darkCoreUpMinutes);

// Event icons of a cell: the first three events, 20 big alone, 17 for two, 14
// for three, with 2 between them (1 for three).
struct CellIconRow {
  int count = 0;
  double size = 0;
  double gap = 0;
};
CellIconRow cellIconRow(int eventCount);

// The years of the month-year picker's wheel (those of calendar_weeks.h).
int pickerYearCount();
std::int64_t pickerFirstYear(std::int64_t currentYear);
// The year wheel's starting index for the shown year; 0 for a year outside the list.
int pickerYearIndex(std::int64_t shownYear, std::int64_t currentYear);

}  // namespace orvane::planning
