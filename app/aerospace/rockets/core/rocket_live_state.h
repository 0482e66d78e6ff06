#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "aerospace/rockets/core/rocket_ascent_track.h"
#include "aerospace/rockets/core/rocket_launch.h"
#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// Where the rocket is at a time after launch: ground point, altitude (km),
// heading (degrees, 0..360) and the track time it stands for (seconds).
struct RocketLiveState {
  common::GeoPoint position{};
  double altitudeKm = 0;
  double heading = 0;
  double seconds = 0;
};

// The rocket `seconds` after launch: held at the first sample before the track
// and at the last one after it (with their times), else between the samples
// that enclose the time, the longitude interpolated the short way round.
// None without samples.
std::optional<RocketLiveState> rocketStateAt(const RocketAscentTrack& track, double seconds);

// The marker caption: "T+" + whole seconds + "s | " + whole kilometres + " km",
// or miles (x 0.621371) + " mi" under US units.
std::string rocketMarkerCaption(const RocketLiveState& state, bool usUnits);

// The angular radius (degrees) of the ground circle from which a rocket at
// `altitudeKm` stands at least 15 degrees above the horizon.
double fifteenDegreeRadius(double altitudeKm);

// The live-mode pick among `launches` for the planning time (Unix ms): of the
// launches with a time and a pad position whose window, from 1 hour before the
// launch to 20 minutes after it (both included), holds the planning time, the
// one nearest in time (the first on a tie). None when there is none.
std::optional<std::size_t> pickLiveLaunch(const std::vector<RocketLaunch>& launches, std::int64_t planningMs);

// The cache key of an ascent track: launch id, trajectory source and pad
// elevation (km) joined by "_".
std::string ascentTrackKey(const std::string& launchId, const std::string& trajectorySource, double padElevationKm);

}  // namespace orvane::aerospace
