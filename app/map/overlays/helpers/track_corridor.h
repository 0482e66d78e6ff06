#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/state/home_map_controller.h"

namespace orvane::map {

inline constexpr const char* kTrackCorridorOwner = "track_corridor";

// The corridor the user tracks layer draws along a picked track: its two
// side lines and the track it was drawn for.
struct TrackCorridor {
  std::vector<common::GeoPoint> leftSide;
  std::vector<common::GeoPoint> rightSide;
  std::optional<std::string> targetTrackId;
};

// Takes the corridor off the map and forgets it.
void clearTrackCorridor(TrackCorridor& corridor, HomeMapController& controller = HomeMapController::instance());

}  // namespace orvane::map
