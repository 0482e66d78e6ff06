#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "base/calendar_date.h"
#include "planning/sky_events/calendar_views/ui/calendar_grid_page.h"

namespace orvane::planning {

class AstroCalendarState;

// How the calendar view shows its sky events: the icons in each day cell of a
// month's grid, and the cards of one day's events in the day details.
struct CalendarEventPresentation {
  // By day key: the icons of each day's events of the month's range, in list
  // order; empty while the month's events are not known.
  std::function<std::map<std::int64_t, std::vector<CellIconPainter>>(AstroCalendarState& state,
                                                                     const base::CalendarDate& month)>
      cellIcons;
  // One DayRowCard per event of the day (from the state's current events),
  // in list order, as children of `parent`.
  std::function<std::vector<QWidget*>(AstroCalendarState& state, const base::CalendarDate& day, QWidget* parent)> dayCards;
};

// The presentation of the calendar's own records: each record's event icon,
// and its calendar event row drawn by a DayRowCard that picks the event.
CalendarEventPresentation calendarEventPresentation();

}  // namespace orvane::planning
