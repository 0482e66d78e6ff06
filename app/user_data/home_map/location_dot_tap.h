#pragma once

#include "common/geo/geo_point.h"

namespace orvane::user_data {

// The device position chosen at the location dot: selects it as a place,
// named as the location service names it, and as the device position.
void selectDeviceLocationAtDot(const common::GeoPoint& devicePoint);

}  // namespace orvane::user_data
