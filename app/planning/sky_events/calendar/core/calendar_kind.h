#pragma once

#include <optional>
#include <string_view>

#include "common/sky/core/calendar_kind.h"

namespace orvane::planning {

// The calendar's kinds are shared: the areas below planning that give it
// per-day data name their kind.
using common::CalendarKind;
using common::kCalendarKinds;

// How the calendar shows it: the agenda of one day, a month grid, or the
// one-week strip of the selected day.
enum class CalendarView { day, month, week };

// The stored name of a kind ("events", "moon", ...).
std::string_view calendarKindName(CalendarKind kind);
// The kind of a stored name; none for any other text.
std::optional<CalendarKind> calendarKindNamed(std::string_view name);

// The stored form of a view: "day" for the agenda, "month" for both grids.
std::string_view storedCalendarViewName(CalendarView view);

}  // namespace orvane::planning
