#pragma once

#include "base/date_time.h"

namespace orvane::aerospace {

// The instant as read on the clocks of the place (degrees): a date-time whose
// fields are the wall-clock reading in the place's time zone. Without a zone
// for the place, or when the reading fails, the instant unchanged.
base::DateTime localTimeAtPlace(const base::DateTime& instant, double latitude, double longitude);

}  // namespace orvane::aerospace
