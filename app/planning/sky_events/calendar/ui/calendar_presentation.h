#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "planning/sky_events/calendar/astro_calendar_state.h"

namespace orvane::planning {

// One row of the events legend: the sample icons of a sky-event category and
// what they stand for.
struct EventsLegendRow {
  std::vector<QPixmap> samples;
  QString text;
};

// How the calendar's controls draw what belongs to the sky-event records: the
// agenda filter kinds' labels and icons, and the categories of the events
// legend. The page gets the application's from defaultCalendarPresentation.
struct CalendarPresentation {
  std::function<QString(const QWidget* context, AgendaFilterKind kind)> agendaFilterLabel;
  // The kind's icon, fully opaque; the controls dim a kind that is off.
  std::function<QPixmap(const QWidget* context, AgendaFilterKind kind, int size)> agendaFilterIcon;
  // One row per category, in order, drawn for a latitude (degrees).
  std::function<std::vector<EventsLegendRow>(const QWidget* context, double latitude)> eventsLegendRows;
};

// The views the page composes from the calendar's grid and day details.
// An empty member leaves its place empty.
struct CalendarViewSlots {
  // The period strip, weekday header and paged grid, scrolling vertically.
  std::function<QWidget*(AstroCalendarState& state, QWidget* parent)> calendarColumn;
  // The selected day's details, side by side with the grid or under it.
  std::function<QWidget*(AstroCalendarState& state, bool sideBySide, QWidget* parent)> dayDetails;
};

}  // namespace orvane::planning
