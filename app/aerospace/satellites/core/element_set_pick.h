#pragma once

#include <string_view>
#include <vector>

#include "aerospace/satellites/core/tle_record.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// Of the sets, the one whose epoch is the latest at or before `time`, the
// first of equal epochs; when every epoch lies after it, the earliest (the
// first of equal epochs). The list must not be empty.
const TleRecord& pickElementSetForTime(const std::vector<TleRecord>& elementSets, const base::DateTime& time);

// The same over the sets of an element-set text. Throws TleFormatError "No
// supplemental TLEs found" for a text without sets (and the readers' errors
// for one that does not read).
TleRecord pickElementSetForTime(std::string_view text, const base::DateTime& time);

}  // namespace orvane::aerospace
