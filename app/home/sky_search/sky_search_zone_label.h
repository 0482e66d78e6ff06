#pragma once

#include <string>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"

namespace orvane::home {

// The display zone's label at a time: "UTC+05:30" for a fixed offset, else
// the selected zone's abbreviation there, else the time's own zone name.
std::string zoneLabelAt(const platform::SelectedTimeZone& zone, const base::DateTime& time);

}  // namespace orvane::home
