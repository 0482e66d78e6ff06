#pragma once

#include <string_view>
#include <vector>

#include "weather/space_weather/core/geomagnetic_day.h"

namespace orvane::weather {

// The GFZ Kp/ap nowcast: lines of year, month, day, the start hour of the
// 3-hour slot, ..., Kp (column 7) and ap (column 8). One day per UTC date in
// the order first seen; a later line of the same slot overwrites.
std::vector<GeomagneticDay> parseGfzNowcast(std::string_view text);

// A GFZ yearly archive file, fixed columns, one line per day of at least 156
// characters (shorter lines and "#" comments are skipped).
std::vector<GeomagneticDay> parseKpArchiveText(std::string_view text);

}  // namespace orvane::weather
