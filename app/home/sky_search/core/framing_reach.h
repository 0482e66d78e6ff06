#pragma once

#include <cstdint>

#include "common/sky/core/sky_direction.h"
#include "common/sky/core/sky_framing.h"

namespace orvane::home {

// The fastest that any target of the sky search crosses the observer's sky,
// in degrees of arc per second. The sky turns at 0.0042°/s; the Moon's own
// motion and the turning of its parallax change that by under 5%, and
// refraction stretches altitudes near the horizon by under 20%. The limit
// leaves twice that. The search's shortcuts rest on it: a target g degrees
// away from a region cannot be inside it within g / kSkyMotionLimit seconds,
// and a distance to a fixed direction changes by at most the limit per second.
inline constexpr double kSkyMotionLimit = 0.01;

// A lower bound of the great-circle distance (degrees) from a direction to
// the nearest direction inside the framing: 0 inside, and 0 for a direction
// that is not a number. For a box: the larger of the altitude gap and the
// distance to the vertical circle of the nearer azimuth edge.
double arcToFraming(const common::SkyFraming& framing, const common::SkyDirection& direction);

// The most whole seconds in which no target covers `arc` degrees: every
// whole j below arc / kSkyMotionLimit; 0 for an arc under one second's motion
// or not a number.
std::int64_t secondsShortOf(double arc);

// The whole seconds from now during which a target now at `direction` stays
// outside the framing for sure: 0 when it may be inside now or within a second.
std::int64_t secondsSurelyOutside(const common::SkyFraming& framing, const common::SkyDirection& direction);

// A lower bound of the great-circle distance (degrees) from a direction
// inside the framing to its edge: 0 outside, on the edge and for a direction
// that is not a number. For a box: the smaller of the altitude margin and the
// distance to the vertical circle of the nearer azimuth edge.
double arcToFramingEdge(const common::SkyFraming& framing, const common::SkyDirection& direction);

// The whole seconds from now during which a target now at `direction` stays
// inside the framing for sure: 0 when it may be outside now or within a second.
std::int64_t secondsSurelyInside(const common::SkyFraming& framing, const common::SkyDirection& direction);

}  // namespace orvane::home
