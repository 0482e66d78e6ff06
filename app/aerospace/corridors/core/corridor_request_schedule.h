#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"

namespace orvane::aerospace {

// The first day of the month after the month of `time`, 00:00 local time
// (December rolls over to January of the next year).
base::DateTime corridorFirstOfNextMonth(const base::DateTime& time);

// When the user may next request an analysis: the controller's next request
// time; without one and with a loaded analysis whose period ended at
// `siteEnd`, the first day of the month after that end; otherwise none.
std::optional<base::DateTime> corridorNextRequestTime(const std::optional<base::DateTime>& nextRequestAt,
                                                      const std::optional<base::DateTime>& siteEnd);

// Whether the request is held back: the next request time lies after `now`,
// or the status says the monthly request is used.
bool corridorRequestLimited(const std::optional<base::DateTime>& nextRequestTime,
                            const std::optional<std::string>& status, const base::DateTime& now);

}  // namespace orvane::aerospace
