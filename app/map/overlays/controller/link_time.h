#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/geo/geo_point.h"

namespace orvane::map {

// The instant a link's time text means: an instant as written, or a
// wall-clock reading in the zone named by `zoneName`, else in the zone at
// `point`, else in the device's zone. None when the text does not read or
// the reading is outside the date range. The result is UTC.
std::optional<base::DateTime> resolveLinkTime(const std::string& text, const std::optional<common::GeoPoint>& point,
                                              const std::optional<std::string>& zoneName);

}  // namespace orvane::map
