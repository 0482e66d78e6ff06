#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "astronomy/engine/body.h"

namespace orvane::planning {

// A body's altitude (degrees) at a moment (Unix milliseconds).
using AltitudeAtMillis = std::function<double(std::int64_t)>;

// The first moment in (from, to] at which the altitude, above 0 at `from`,
// is 0 or below: found in steps of 60000 ms, then 15 halvings of the last
// step. None when it is not above 0 at `from` or stays above until `to`.
std::optional<std::int64_t> firstSetBetween(const AltitudeAtMillis& altitude, std::int64_t from, std::int64_t to);

// The first moment in (from, to] at which the altitude, 0 or below at
// `from`, is above 0; found the same way.
std::optional<std::int64_t> firstRiseBetween(const AltitudeAtMillis& altitude, std::int64_t from, std::int64_t to);

// When the Sun or the Moon, up at `from`, sets before `to` at the place
// (altitudes with normal refraction). Other bodies throw std::invalid_argument.
std::optional<std::int64_t> bodySetBetween(astro::Body body, std::int64_t from, std::int64_t to, double latitude,
                                           double longitude);

// When the Moon, down at `from`, rises before `to` at the place.
std::optional<std::int64_t> moonRiseBetween(std::int64_t from, std::int64_t to, double latitude, double longitude);

}  // namespace orvane::planning
