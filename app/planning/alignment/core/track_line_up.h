#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/terrain/core/elevation_grid.h"

namespace orvane::planning {

// The camera spots from which a moving object on a timed path (an aircraft,
// a rocket, a walker) passes right over a raised target: for each instant the
// straight line from the object through the target's top is followed on
// beyond the target until it comes down to eye height over the terrain.

// One timed point of the path.
struct TrackPathPoint {
  common::GeoPoint point;
  std::int64_t timeMs = 0;  // ms since the epoch, UTC
  // Metres; above sea level, or above the ground under the point when
  // `aboveGround`. None: the object is on the ground.
  std::optional<double> altitude;
  bool aboveGround = false;
};

struct TrackLineUpRequest {
  common::GeoPoint target;
  double targetHeight = 0;      // metres above the target's ground
  double maxElevation = 90;     // degrees: steeper sight lines are not searched
  double eyeHeight = 0;         // metres above the ground at a spot
  double reach = 0;             // metres: the farthest spot from the target
  // Keep only spots from which the object also stands clear of the terrain
  // behind the target.
  bool requireClearView = true;
  int sampleLimit = 4000;           // instants examined, spread evenly over the path's span
  double spotSpacingMetres = 20;    // least distance between consecutive spots kept
};

struct TrackLineUpSpot {
  common::GeoPoint point;
  double distance = 0;   // metres from the spot to the target
  std::int64_t timeMs = 0;
  double azimuth = 0;    // degrees, from the spot towards the target
  double elevation = 0;  // degrees, of the object above the spot's horizontal
};

// The spots in path order. The path's points are interpolated linearly in
// time; fewer than two points, or a target without ground on the grid, give
// none. `progress` gets fractions 0..1 (may be empty); once `cancelled`
// answers true the search stops and answers what it found so far.
std::vector<TrackLineUpSpot> trackLineUpSpots(const common::ElevationGrid& grid, const std::vector<TrackPathPoint>& path,
                                              const TrackLineUpRequest& request,
                                              const std::function<void(double fraction)>& progress,
                                              const std::function<bool()>& cancelled = {});

}  // namespace orvane::planning
