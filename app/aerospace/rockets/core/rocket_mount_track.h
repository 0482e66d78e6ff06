#pragma once

#include <optional>

#include "aerospace/rockets/core/rocket_ascent_track.h"
#include "equipment/mount/core/mount_track.h"

namespace orvane::aerospace {

// The rocket's track as seen from the observer the ascent track was computed
// for (seconds after liftoff, azimuth, elevation), cleaned with minimum
// altitude 0; none when fewer than two points survive.
std::optional<equipment::MountTrack> mountTrackFromRocket(const RocketAscentTrack& track);

// Whether a mount can follow the ascent: mountTrackFromRocket gives a track.
bool isTrackableAscent(const RocketAscentTrack& track);

}  // namespace orvane::aerospace
