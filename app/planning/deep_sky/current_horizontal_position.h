#pragma once

#include <optional>

#include "common/sky/core/deep_sky_object.h"
#include "planning/deep_sky/core/night_sky_geometry.h"

namespace orvane::planning {

// The object's azimuth and altitude (degrees) at the planning time and place;
// none before start-up has made the planning context.
std::optional<TargetHorizontal> currentHorizontalPosition(const common::DeepSkyObject& object);

}  // namespace orvane::planning
