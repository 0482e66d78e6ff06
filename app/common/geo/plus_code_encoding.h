#pragma once

#include <string>

namespace orvane::common {

// The 10-digit Open Location Code of a point in degrees: latitude clamped to
// -90..90, longitude brought into -180..180 (180 names the same cell as
// -180), written as 8 digits, "+", 2 digits (47.365590, 8.524997 gives
// 8FVC9G8F+6X). The latitude 90 falls in the cell below it. The arguments
// must be finite.
std::string encodePlusCode(double latitude, double longitude);

}  // namespace orvane::common
