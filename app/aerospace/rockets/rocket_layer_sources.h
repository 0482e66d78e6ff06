#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "aerospace/rockets/core/body_transit_points.h"
#include "aerospace/rockets/core/plume_altitude_contours.h"
#include "aerospace/rockets/core/rocket_ascent_track.h"
#include "aerospace/rockets/core/rocket_launch.h"
#include "aerospace/rockets/core/rocket_transit_map.h"

namespace orvane::aerospace {

// The transit map of a launch for the planning place from the trajectory
// store's tables, with terrain when `elevationKm` is given; none without a
// pad position, or when empty and not `keepEmpty`.
std::optional<RocketTransitMap> transitMapForLaunch(const RocketLaunch& launch, const GroundElevationKm& elevationKm,
                                                    bool keepEmpty);

// Where the home map's rocket transit layer takes its launches, tracks, maps
// and contours from: the area's own computations (rocketTransitSources()),
// which tests replace.
struct RocketTransitSources {
  std::function<std::optional<RocketTransitMap>(const RocketLaunch& launch, const GroundElevationKm& elevationKm,
                                                bool keepEmpty)>
      computeRocketTransitMap{};
  // The elevation contours of a map when they come at once (a map without lit
  // points: from its cells), else none; and their full computation, for a
  // background worker.
  std::function<std::optional<std::vector<PlumeContour>>(const RocketTransitMap& map)> cachedContours{};
  std::function<std::vector<PlumeContour>(const RocketTransitMap& map)> computeContours{};
  // The ascent track for the planning place and the pad's elevation (km).
  std::function<std::optional<RocketAscentTrack>(const RocketLaunch& launch, double latitude, double longitude,
                                                 double padElevationKm)>
      buildRocketAscentTrack{};
  // The upcoming launches (their own cache unless `force`).
  std::function<QCoro::Task<std::vector<RocketLaunch>>(bool force)> fetchUpcomingLaunches{};
  // The launch with its details, loaded before its map is computed.
  std::function<QCoro::Task<RocketLaunch>(RocketLaunch launch)> loadLaunchDetails{};
};

RocketTransitSources rocketTransitSources();

}  // namespace orvane::aerospace
