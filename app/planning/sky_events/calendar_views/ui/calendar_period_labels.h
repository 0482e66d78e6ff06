#pragma once

#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/format/format_context.h"

namespace orvane::planning {

// The label of a calendar period starting at `start`: in week mode the short
// dates of its first and seventh day joined by " – " (the user's month-day
// layout, else the language's "MMMd"); else the month in the language's
// "yMMM", Gregorian throughout.
std::string calendarPeriodLabel(const common::FormatContext& context, bool weekMode, const base::DateTime& start);

// The seven narrow weekday names of the language, starting at firstWeekday
// (0 Sunday ... 6 Saturday) and wrapping round.
std::vector<std::string> narrowWeekdayNames(const common::FormatContext& context, int firstWeekday);

// The full name of a month (1-12) in the language ("MMMM" of that month in 2000).
std::string fullMonthName(const common::FormatContext& context, int month);

}  // namespace orvane::planning
