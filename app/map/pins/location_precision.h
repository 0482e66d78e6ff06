#pragma once

#include <qcoro/qcorotask.h>

namespace orvane::map {

// The method channel of the device location service. A desktop host that
// has a positioning service answers on it; without one, nothing answers.
inline constexpr const char* kDeviceLocationChannel = "orvane/device_location";

// Asks the device location service for its most precise mode: method
// "setPrecision" with "minTimeMs" 0, "minDistanceMeters" 0.0 and
// "highAccuracy" true. True only when the service answered true; any
// failure or other answer gives false. Never throws.
QCoro::Task<bool> applyLocationTracking();

}  // namespace orvane::map
