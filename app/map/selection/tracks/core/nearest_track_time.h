#pragma once

#include <cstdint>
#include <optional>

#include "common/geo/geo_point.h"
#include "user_data/tracks/core/track_timeline.h"

namespace orvane::map {

// The moment (milliseconds since the epoch) at which the timeline passes
// nearest to `place`, within 3 km of it; none farther away or with fewer
// than two samples.
std::optional<std::int64_t> nearestTrackTime(const common::GeoPoint& place, const user_data::TrackTimeline& timeline);

}  // namespace orvane::map
