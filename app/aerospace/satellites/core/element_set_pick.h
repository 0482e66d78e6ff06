#pragma once

#include <string_view>

#include "aerospace/satellites/core/tle_record.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// Of an element-set text, the set whose epoch is the latest at or before
// `time`, the first of equal epochs; when every epoch lies after it, the
// earliest. Throws TleFormatError "No supplemental TLEs found" for a text
// without sets (and the readers' errors for one that does not read).
TleRecord pickElementSetForTime(std::string_view text, const base::DateTime& time);

}  // namespace orvane::aerospace
