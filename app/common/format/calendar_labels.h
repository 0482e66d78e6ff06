#pragma once

#include <string>

#include "base/date_time.h"
#include "common/format/format_context.h"

namespace orvane::common::inline format {

// The full weekday name of the date's own fields in the context's locale
// (ICU pattern "EEEE"): "Tuesday", "Dienstag", "星期二".
std::string weekdayNameLabel(const FormatContext& context, const base::DateTime& date);

// The date's own fields in the Chinese lunisolar calendar for Gregorian years
// 1900 to 2100: the year's stem and branch, "年", the month name ("闰" before
// a leap month) and the day name ("丙午年五月十六"); outside those years the
// Chinese month and day ("6月30日").
std::string lunarOrMonthDayLabel(const base::DateTime& date);

}  // namespace orvane::common::format
