#pragma once

#include "common/widgets/cards/calendar_data_source.h"
#include "planning/sky_events/calendar/core/calendar_kind.h"

namespace orvane::planning {

// The calendar's per-day data sources, which the areas that own the data
// implement and register (calendar_day_providers.h).
using common::CalendarDataSource;
using common::CalendarDayData;
using common::CalendarLegendEntry;
using common::CalendarRangeData;

}  // namespace orvane::planning
