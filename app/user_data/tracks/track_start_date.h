#pragma once

#include <optional>
#include <string>

#include "common/format/format_context.h"
#include "user_data/tracks/core/track.h"

namespace orvane::user_data {

// The track's local start date in the user's date format (else the locale's
// default date); none for regions, for tracks not placed in time and
// without a start.
std::optional<std::string> trackStartDateText(const common::FormatContext& format, const Track& track);

}  // namespace orvane::user_data
