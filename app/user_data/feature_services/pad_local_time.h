#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/format/format_context.h"

namespace orvane::user_data {

// A launch time as the clocks at the pad show it: month and day, two blanks,
// the clock time, a blank and the zone's abbreviation ("Mar 5  21:30 EST").
// None without a pad zone or a time, when the pad's clock reads the same
// hour, minute and day as the device's, or when the zone is unknown to the
// time-zone database (logged).
std::optional<std::string> padLocalTimeLabel(const std::optional<std::string>& padTimeZone,
                                             const std::optional<base::DateTime>& time,
                                             const common::FormatContext& context);

}  // namespace orvane::user_data
