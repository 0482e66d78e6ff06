#pragma once

#include "planning/sky_events/calendar/astro_calendar_state.h"

namespace orvane::planning {

// The calendar's ties to the application: the display zone and its today,
// the week start of the display settings, the ephemeris settings, the
// preference store, the data sources that start-up installed, the selection
// feedback, and the sky events computed by the event builder in a background
// worker. The page adds what needs its widget.
AstroCalendarEnvironment defaultAstroCalendarEnvironment();

}  // namespace orvane::planning
