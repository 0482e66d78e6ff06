#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace orvane::planning {

// What the astronomy calendar shows: its own sky events, or the per-day data
// of one of the data sources.
enum class CalendarKind { events, moon, night, aurora, weather };

inline constexpr std::array<CalendarKind, 5> kCalendarKinds = {CalendarKind::events, CalendarKind::moon,
                                                               CalendarKind::night, CalendarKind::aurora,
                                                               CalendarKind::weather};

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
