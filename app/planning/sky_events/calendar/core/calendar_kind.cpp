/*
 * Turns kinds and views into their stored names, and names back into kinds; the reverse lookup
 * compares against calendarKindName, so the names are written in one place.
 */
#include "planning/sky_events/calendar/core/calendar_kind.h"

namespace orvane::planning {

std::string_view calendarKindName(CalendarKind kind) {
  switch (kind) {
    case CalendarKind::events:
      return "events";
    case CalendarKind::moon:
      return "moon";
    case CalendarKind::night:
      return "night";
    case CalendarKind::aurora:
      return "aurora";
    case CalendarKind::weather:
      return "weather";
  }
  // Reached only by a value outside the cases above, such as one cast from a number.
  return "events";
}

std::optional<CalendarKind> calendarKindNamed(std::string_view name) {
  for (const CalendarKind kind : kCalendarKinds) {
    if (calendarKindName(kind) == name) return kind;
  }
  return std::nullopt;
}

std::string_view storedCalendarViewName(CalendarView view) { return view == CalendarView::day ? "day" : "month"; }

}  // namespace orvane::planning
