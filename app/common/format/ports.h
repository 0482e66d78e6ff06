#pragma once

#include <functional>

#include "base/date_time.h"
#include "common/state/core/port_registry.h"

namespace orvane::common::inline format {

// What the date labels need of the sky-event searches.
struct FormatsSkyEventsPort {
  // Whether the young crescent is first visible at the place (degrees) on the
  // date's day.
  std::function<bool(const base::DateTime& date, double latitude, double longitude)> isHilalDay{};
};
// Optional: while it is empty no day carries the crescent mark.
inline common::Port<FormatsSkyEventsPort> formatsSkyEventsPort{"root/formats/FormatsSkyEventsPort",
                                                               common::PortNeed::optional};

}  // namespace orvane::common::format
