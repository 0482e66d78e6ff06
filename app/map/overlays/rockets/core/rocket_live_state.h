#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/overlays/rockets/core/rocket_transit_map.h"

namespace orvane::map {

// One sample of an ascent track: seconds after launch, altitude (km) and
// ground point (degrees).
struct RocketAscentSample {
  double seconds = 0;
  double altitudeKm = 0;
  double latitude = 0;
  double longitude = 0;
};

// The ascent track of a launch and the kind of its trajectory source
// ("category", "imported", "manual", "mission", "numerical", "provisional",
// "server"; empty: category).
struct RocketLayerTrack {
  std::vector<RocketAscentSample> samples{};
  std::string sourceKind{};
};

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
std::optional<RocketLiveState> rocketStateAt(const RocketLayerTrack& track, double seconds);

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
std::optional<std::size_t> pickLiveLaunch(const std::vector<RocketLayerLaunch>& launches, std::int64_t planningMs);

// The cache key of an ascent track: launch id, trajectory source and pad
// elevation (km) joined by "_".
std::string ascentTrackKey(const std::string& launchId, const std::string& trajectorySource, double padElevationKm);

}  // namespace orvane::map
