#pragma once

#include "common/widgets/cards/calendar_day_providers.h"
#include "planning/sky_events/calendar/calendar_data_source.h"

namespace orvane::planning {

// The areas that own a calendar mode's per-day data register their providers
// from their modules; the calendar reads them here.
using common::CalendarDayProviders;

}  // namespace orvane::planning
