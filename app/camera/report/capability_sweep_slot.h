#pragma once

#include <optional>

#include "camera/report/core/capability_sweep.h"

namespace orvane::camera {

class CameraDriver;

// Keeps the capability sweep of a driver under the driver object, without
// keeping the driver alive: the sweep goes with its driver, and a newer sweep
// of the same driver replaces the older. UI loop only.
void attachCapabilitySweep(const CameraDriver& driver, CapabilitySweep sweep);

// The sweep attached to `driver`, or none.
std::optional<CapabilitySweep> capabilitySweepOf(const CameraDriver& driver);

}  // namespace orvane::camera
