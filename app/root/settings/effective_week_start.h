#pragma once

#include "common/format/format_context.h"
#include "common/settings/display_setting_types.h"

namespace orvane::root {

// The week start the settings page checks: the chosen one, or while it
// follows the locale, the locale's first weekday (firstWeekdayIndex) as the
// nearest choice: Sunday and Saturday as they are, any other day as Monday.
common::WeekStart effectiveWeekStart(const common::FormatContext& context);

}  // namespace orvane::root
