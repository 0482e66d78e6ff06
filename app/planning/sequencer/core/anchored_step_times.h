#pragma once

#include <cstddef>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"

namespace orvane::planning {

// The times from `start` to `end` that lie a whole number of `interval`s
// from `anchor` (which is itself one of them), ascending. When there would be
// more than `limit`, those after the anchor go first, then those before it.
// An interval under one microsecond, or an end not after the start, gives the
// anchor alone.
std::vector<base::DateTime> anchoredStepTimes(const base::DateTime& end, base::Duration interval,
                                              const base::DateTime& anchor, const base::DateTime& start,
                                              std::size_t limit);

}  // namespace orvane::planning
