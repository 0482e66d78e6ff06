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

}  // namespace orvane::map
