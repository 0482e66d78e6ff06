#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvane::aerospace {

// A map from a text key (a launch id) to a number.
using TrajectoryMap = std::map<std::string, double>;

// A new empty trajectory map: the initial value of the rocket views'
// process-wide maps.
TrajectoryMap emptyTrajectoryMap();

// One point of an imported ascent track.
struct AscentTrackPoint {
  double secondsAfterLaunch = 0;
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees
  double altitudeKm = 0;
};
using AscentTrack = std::vector<AscentTrackPoint>;

// The maps of the rocket views, one set for the process (UI thread).
struct RocketViewMaps {
  static RocketViewMaps& instance();

  // A number per launch id, empty until the views fill it.
  TrajectoryMap byLaunch = emptyTrajectoryMap();
  // The imported external ascent tracks by launch id; an import replaces them.
  std::map<std::string, AscentTrack> externalAscentTracks;
};

// The imported ascent track of the launch, or none.
std::optional<AscentTrack> externalAscentTrack(const RocketViewMaps& maps, const std::string& launchId);

}  // namespace orvane::aerospace
