#pragma once

#include <array>
#include <optional>
#include <vector>

#include "aerospace/rockets/core/rocket_transit_map.h"
#include "astronomy/engine/body.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// The smallest seconds after liftoff at which a transit corridor (rows of
// latitude, longitude, half-width km, seconds, ... in liftoff order) covers
// the point; none when it never does.
std::optional<double> earliestTransitOffsetS(const std::vector<std::array<double, 5>>& rows, double latitude,
                                             double longitude);

struct BodyTransitAtPoint {
  astro::Body body = astro::Body::Sun;
  base::DateTime time{};
};

// The earlier of the Sun and the Moon transit seen from the point (equal
// times go to the Sun).
std::optional<BodyTransitAtPoint> firstBodyTransitAt(const RocketTransitMap& map, double latitude, double longitude,
                                                     const base::DateTime& liftoff);

// The time of the earliest transit of either body seen from the point.
std::optional<base::DateTime> firstTransitTimeAt(const RocketTransitMap& map, const base::DateTime& liftoff,
                                                 double latitude, double longitude);

}  // namespace orvane::aerospace
