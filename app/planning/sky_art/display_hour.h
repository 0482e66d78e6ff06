#pragma once

#include <cstdint>

namespace orvane::planning {

// The hour of day (0-23) of an instant (milliseconds since the epoch) in the
// application's selected display time zone; the pole-star guide labels its
// hourly marks with it.
int displayHourOf(std::int64_t epochMs);

}  // namespace orvane::planning
