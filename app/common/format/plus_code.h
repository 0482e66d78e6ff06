#pragma once

#include <string>

namespace orvane::common::inline format {

// The 10-digit Open Location Code of a point (degrees; latitude clamped to
// -90..90, longitude wrapped into -180..180), as 8 digits, "+", 2 digits:
// 47.365590, 8.524997 gives 8FVC9G8F+6X. Empty for a non-finite coordinate.
std::string formatPlusCode(double latitude, double longitude);

}  // namespace orvane::common::format
