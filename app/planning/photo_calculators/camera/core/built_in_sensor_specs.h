#pragma once

#include <vector>

#include "common/settings/core/camera_sensor_spec.h"

namespace orvane::planning {

// The 220 camera bodies the sensor database knows without a network, grouped by
// maker, every one with its megapixels and no two with the same key.
std::vector<common::SensorSpec> builtInSensorTable();

}  // namespace orvane::planning
