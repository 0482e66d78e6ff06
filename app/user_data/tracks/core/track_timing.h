#pragma once

#include <cstdint>
#include <optional>

#include "user_data/tracks/core/track.h"

namespace orvane::user_data {

// Whether the track is a region (polygons) rather than a path.
bool isRegionTrack(const Track& track);

// The start that places the track in time (ms since the epoch, UTC), or none:
// none for regions and for time modes other than absolute without an override
// start; else the override start when set, else the recorded start.
std::optional<std::int64_t> resolveTrackStartTime(const Track& track);

// The track's span in microseconds: the recorded end minus the recorded start
// in the absolute and relative time modes; the stored duration (0 when unset)
// in the time mode none.
std::int64_t resolveTrackDurationMicroseconds(const Track& track);

// The resolved start plus the resolved span (ms since the epoch, UTC), or none
// without a resolved start or for an untimed path without a stored duration.
std::optional<std::int64_t> resolveTrackEndTime(const Track& track);

// Whether a path cannot be placed in time: not absolute without an override
// start, or untimed without a stored duration. Regions never lack it.
bool trackLacksTimePlacement(const Track& track);

}  // namespace orvane::user_data
