#pragma once

#include <map>
#include <vector>

#include "home/menu/ports.h"
#include "planning/sky_events/calendar/astro_calendar_state.h"

namespace orvane::home {

// The plans of a calendar request as the calendar's rows, by day key.
std::map<int, std::vector<planning::CalendarPlanRow>> calendarPlanDaysOf(
    const std::map<int, std::vector<AstroCalendarPlanRow>>& planDays);

// What the astronomy calendar opens with for the home menu's request: the
// planning time in the display zone, the request's place (else the planning
// positions' place, which it follows), the days with plans, the legend, the
// workspace split and the request's callbacks. Its events view is the
// calendar's own (planning::buildAstronomyCalendarPage).
planning::AstroCalendarPage astronomyCalendarPageOf(AstroCalendarRequest request);

}  // namespace orvane::home
