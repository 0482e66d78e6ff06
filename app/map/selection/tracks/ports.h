#pragma once

#include <functional>

#include "common/state/core/port_registry.h"
#include "map/selection/tracks/core/track_corridor.h"

namespace orvane::map {

// What the track overlay needs of the rocket launches for the Sun and Moon
// corridor of the active track: the transit centre lines over the track's
// timed points at the ground height (km; none at exactly 0). Plain values in
// and out: it runs in a background worker. Left empty: no corridor is drawn.
struct TrackCorridorPort {
  std::function<SunMoonCorridor(CorridorInput input)> computeTrackCorridor{};
};
inline common::Port<TrackCorridorPort> trackCorridorPort{"map/selection/tracks/TrackCorridorPort",
                                                         common::PortNeed::optional};

}  // namespace orvane::map
