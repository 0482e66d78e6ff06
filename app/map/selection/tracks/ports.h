#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

#include "common/state/core/port_registry.h"
#include "map/selection/tracks/core/track_corridor.h"

namespace orvane::map {

// What the track overlay needs of the rocket launches for the Sun and Moon
// corridor of the active track: the transit centre lines over the track's
// timed points at the ground height (km; none at exactly 0). Plain values in
// and out: it runs in a background worker. Left empty: no corridor is drawn.
// The ground height (metres) at a place, asked when the camera pin has none
// of its own; left empty, the corridor is computed for sea level.
struct TrackCorridorPort {
  std::function<SunMoonCorridor(CorridorInput input)> computeTrackCorridor{};
  std::function<QCoro::Task<std::optional<double>>(double latitude, double longitude)> lookupGroundElevation{};
};
inline common::Port<TrackCorridorPort> trackCorridorPort{"map/selection/tracks/TrackCorridorPort",
                                                         common::PortNeed::optional};

}  // namespace orvane::map
