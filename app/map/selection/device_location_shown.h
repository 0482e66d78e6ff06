#pragma once

#include <optional>

#include "common/geo/geo_point.h"

namespace orvane::common::inline context {
class LocationService;
}

namespace orvane::map {

// The device position the home map shows and the sheets measure to
// ("Current"): a real fix of the device, not a fallback, not a place the
// user picked as the device location, and never (0, 0). None otherwise.
std::optional<common::GeoPoint> shownDevicePositionOf(const common::LocationService& service);

// Keeps the home map controller's shown device location equal to the
// location service's device fix from now on (once; later calls do nothing).
void startShowingDeviceLocation();

}  // namespace orvane::map
