#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "planning/sky_events/calendar/astro_calendar_state.h"

namespace orvane::planning {

// The user's plans by day key (year x 10000 + month x 100 + day).
using CalendarPlanDays = std::map<int, std::vector<CalendarPlanRow>>;

// The astronomy calendar page of the home menu, built over the calendar
// state with the application's environment. Its events view is the day
// agenda at the place the planning positions hold now, with the plans of
// each day from `planDays`; a tapped event becomes the planning time and
// closes the calendar.
QWidget* buildAstronomyCalendarPage(AstroCalendarPage page, std::shared_ptr<const CalendarPlanDays> planDays);

}  // namespace orvane::planning
