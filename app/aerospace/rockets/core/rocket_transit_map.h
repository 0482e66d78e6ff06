#pragma once

#include <array>
#include <optional>
#include <vector>

#include "aerospace/rockets/core/body_transit_points.h"
#include "aerospace/rockets/core/rocket_ascent_track.h"
#include "aerospace/rockets/core/rocket_launch.h"
#include "aerospace/rockets/core/rocket_trajectory_tables.h"

namespace orvane::aerospace {

// Where on the ground a launch can be photographed: the cells from which a
// sunlit part of the plume stands above the horizon, the Sun and Moon
// transit places, and a compact copy of the track.
struct RocketTransitMap {
  double padLat = 0, padLng = 0;
  double apexLat = 0, apexLng = 0;
  double step = 1;  // cell size, degrees
  TrajConfidence confidence = TrajConfidence::category;
  std::vector<std::array<double, 4>> track{};  // lat, lng (3 decimals), sunlit 1/0, stage
  std::vector<std::array<double, 4>> cells{};  // lat, lng (6 decimals), sky class, best elevation (2)
  std::vector<std::array<double, 5>> sunTransit{};   // lat, lng, half-width km, seconds, body azimuth
  std::vector<std::array<double, 5>> moonTransit{};
  std::vector<std::array<double, 3>> litPoints{};  // lat, lng, altitude km (2 decimals)
  bool operator==(const RocketTransitMap&) const = default;
};

struct TransitMapOptions {
  std::optional<double> passivationS{};  // seconds after liftoff: the passivation cloud mode
  GroundElevationKm groundElevation{};
  bool keepEmpty = false;
};

// The transit map of a launch, or none without a pad, a liftoff time or a
// track, and (unless keepEmpty) when it has no cells and no transits.
std::optional<RocketTransitMap> computeRocketTransitMap(const RocketLaunch& launch,
                                                        const RocketTrajectoryTables& tables,
                                                        const base::DateTime& now,
                                                        const TransitMapOptions& options = {});

bool isTransitMapEmpty(const RocketTransitMap& map);

// The nearest value with `decimals` digits after the point.
double roundedToDecimals(double value, int decimals);

}  // namespace orvane::aerospace
