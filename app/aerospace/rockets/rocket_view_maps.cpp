#include "aerospace/rockets/rocket_view_maps.h"

namespace orvane::aerospace {

TrajectoryMap emptyTrajectoryMap() { return {}; }

RocketViewMaps& RocketViewMaps::instance() {
  static RocketViewMaps maps;
  return maps;
}

std::optional<AscentTrack> externalAscentTrack(const RocketViewMaps& maps, const std::string& launchId) {
  const auto found = maps.externalAscentTracks.find(launchId);
  if (found == maps.externalAscentTracks.end()) return std::nullopt;
  return found->second;
}

}  // namespace orvane::aerospace
