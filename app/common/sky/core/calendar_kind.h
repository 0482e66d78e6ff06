#pragma once

#include <array>

namespace orvane::common {

// What the astronomy calendar shows: its own sky events, or the per-day data
// of one of the data sources (the Moon, the night's darkness, the
// geomagnetic record, the daily weather).
enum class CalendarKind { events, moon, night, aurora, weather };

inline constexpr std::array<CalendarKind, 5> kCalendarKinds = {CalendarKind::events, CalendarKind::moon,
                                                               CalendarKind::night, CalendarKind::aurora,
                                                               CalendarKind::weather};

}  // namespace orvane::common
