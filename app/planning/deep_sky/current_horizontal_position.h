#pragma once

#include <optional>

#include "astronomy/engine/horizon.h"
#include "common/sky/core/deep_sky_object.h"

namespace orvane::planning {

// Where an equatorial point (J2000, right ascension in degrees) stands at the
// planning time and place (degrees, without refraction); none before start-up
// has set up the planning context. UI thread only.
std::optional<astro::AltAz> currentHorizontalPosition(double raDegrees, double declination);
std::optional<astro::AltAz> currentHorizontalPosition(const common::DeepSkyObject& object);

}  // namespace orvane::planning
