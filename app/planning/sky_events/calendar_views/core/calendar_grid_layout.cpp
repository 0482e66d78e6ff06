/*
 * Plain arithmetic behind the calendar grid and the year picker: sizes, mark counts and list
 * indexes worked out from the arguments, with no state kept between calls.
 */
#include "planning/sky_events/calendar_views/core/calendar_grid_layout.h"

#include <algorithm>

namespace orvane::planning {

int calendarGridRows(bool weekView) { return weekView ? 1 : 6; }

double calendarCellHeight(bool weekView, double dayNumberTextHeight) {
  return std::max(weekView ? 60.0 : 50.0, dayNumberTextHeight + 30.0);
}

// With day number text 24 high, a month cell is max(50, 54) = 54 and the pager 6 × 58 = 348; a
// week cell stays at 60 and the pager at 64.
double calendarGridHeight(bool weekView, double dayNumberTextHeight) {
  return calendarGridRows(weekView) * (calendarCellHeight(weekView, dayNumberTextHeight) + 4.0);
}

std::int64_t calendarDayKey(const base::DateTime& date) {
  return date.year() * 10000 + date.month() * 100 + date.day();
}

namespace {
// The limits are inclusive: 120 minutes against 30, 120 and 240 gives 2.
int reached(double minutes, double a, double b, double c) {
  return (minutes >= a ? 1 : 0) + (minutes >= b ? 1 : 0) + (minutes >= c ? 1 : 0);
}
}  // namespace

int nightStarCount(double moonlessDarkMinutes) { return reached(moonlessDarkMinutes, 30, 120, 240); }
int nightDotCount(double darkCoreUpMinutes) { return reached(darkCoreUpMinutes, 20, 90, 180); }

CellIconRow cellIconRow(int eventCount) {
  // The clamp gives a day of five events the three-icon row, 3 × 14 + 2 × 1 = 44 wide, and a
  // negative count the empty one.
  switch (std::clamp(eventCount, 0, 3)) {
    case 1: return {1, 20, 2};
    case 2: return {2, 17, 2};
    case 3: return {3, 14, 1};
    default: return {};
  }
}

int pickerYearCount() { return static_cast<int>(kPickerYearsBack + kPickerYearsAhead + 1); }

std::int64_t pickerFirstYear(std::int64_t currentYear) { return currentYear - kPickerYearsBack; }

// The current year itself has index kPickerYearsBack.
int pickerYearIndex(std::int64_t shownYear, std::int64_t currentYear) {
  const std::int64_t index = shownYear - pickerFirstYear(currentYear);
  return index < 0 || index >= pickerYearCount() ? 0 : static_cast<int>(index);
}

}  // namespace orvane::planning
