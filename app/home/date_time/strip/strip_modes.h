#pragma once

#include <cstdint>

#include "base/date_time.h"
#include "base/duration.h"
#include "home/date_time/core/slider_mode.h"
#include "home/date_time/strip/core/calendar_cells.h"
#include "home/date_time/strip/core/strip_label_ticks.h"

namespace orvane::home {

// The time span of the whole strip width: hour 12 h, minute 12 min, second
// 12 s (1.2 s while the "fractionDigits" setting is 1 or more), the calendar
// modes 7 days.
base::Duration stripWindowForMode(SliderMode mode);

// True for hour, minute and second.
bool isTimeOfDayMode(SliderMode mode);

// The label plan of a time-of-day mode (the second mode by "fractionDigits").
StripTickPlan stripTickPlan(SliderMode mode);

// The cell unit of a calendar mode (day for the time-of-day modes).
CalendarUnit calendarUnitOf(SliderMode mode);

// The date-time moved by n units of the mode: seconds, minutes and hours as
// elapsed time; days, months and years on the calendar of the value as stored
// (the day clamped to the target month's length).
base::DateTime shiftBySliderUnits(const base::DateTime& d, SliderMode mode, std::int64_t n);
// As above in the process's current slider mode.
base::DateTime shiftBySliderUnits(const base::DateTime& d, std::int64_t n);

// The planning time as the strip holds it: the display zone's wall clock to
// the microsecond, as a device-local date-time.
base::DateTime stripWallClock(const base::DateTime& instant);

// The planning time that a step starts from: the time handed to
// schedulePlanningTime and not applied yet, else the current planning time.
base::DateTime referenceTimeForStep();

}  // namespace orvane::home
