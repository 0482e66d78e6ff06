#pragma once

#include "common/format/format_context.h"

namespace orvane::common::inline format {

// The first day of calendar weeks, 0 (Sunday) to 6 (Saturday): the locale's
// own (its region's, or the likely region of its language) while the week
// start follows the locale (DisplaySettings), else the chosen day (0 Sunday,
// 1 Monday, 6 Saturday).
int firstWeekdayIndex(const FormatContext& context);

}  // namespace orvane::common::format
