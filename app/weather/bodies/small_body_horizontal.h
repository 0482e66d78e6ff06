#pragma once

#include <optional>

#include "base/date_time.h"
#include "weather/bodies/core/small_body_position.h"

namespace orvane::weather {

// Azimuth and altitude in degrees.
struct HorizontalAngles {
  double azimuth;
  double altitude;
};

// The planning time (the current moment while none is pinned), taken as UTC.
base::DateTime smallBodyListInstant();

// Where the position stands for the planning place at the planning time:
// J2000 precessed to the date, no refraction; none while no place is known.
std::optional<HorizontalAngles> smallBodyHorizontal(const SmallBodyPosition& position);

}  // namespace orvane::weather
