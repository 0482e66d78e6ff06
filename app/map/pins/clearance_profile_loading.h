#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "map/pins/core/clearance_profile.h"

namespace orvane::map {

// The clearance profile for `inputs`: loads the HGT tiles of the pins' box
// through the built-in tile store, then samples the line between the pins.
// None when fewer than two positions fall on loaded tiles; a failure while
// loading is logged and gives none.
QCoro::Task<std::optional<ClearanceProfile>> loadClearanceProfile(ClearanceInputs inputs);

// The inputs of the clearance profile from the pin state now: the two pins,
// the camera ground override, the scene ground, the camera's eye height and
// the scene height; none while either pin is missing.
std::optional<ClearanceInputs> currentClearanceInputs();

// loadClearanceProfile of the current inputs; none while a pin is missing.
QCoro::Task<std::optional<ClearanceProfile>> computeClearanceProfile();

}  // namespace orvane::map
