#pragma once

#include <vector>

#include "planning/sky_events/calendar/ui/calendar_presentation.h"
#include "planning/sky_events/core/sky_event_record.h"

namespace orvane::planning {

// The sample records that stand for a category in legends and filter icons.
std::vector<SkyEventRecord> skyEventCategorySamples(SkyEventCategory category);

// The legend text of a category, in the view's language.
QString skyEventCategoryLegend(const QWidget* context, SkyEventCategory category);

// The application's labels and icons of the agenda filter kinds and the rows
// of the events legend.
CalendarPresentation defaultCalendarPresentation();

}  // namespace orvane::planning
