#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/state/core/port_registry.h"
#include "map/overlays/core/rocket_transit_geometry.h"
#include "map/overlays/rockets/core/rocket_track_tap.h"
#include "map/overlays/rockets/core/rocket_live_state.h"
#include "map/overlays/rockets/core/rocket_transit_map.h"
#include "map/overlays/rockets/core/rocket_transit_shapes.h"

namespace orvane::map {

// Terrain elevation (km) at a latitude and longitude (degrees).
using RocketElevationKm = std::function<double(double latitude, double longitude)>;

// What the rocket transit layer needs of the rocket launches. Every member is
// optional: without it the layer leaves that part away (no map, no contours,
// no NOTAM areas, no live marker, no live mode, no sheet).
struct RocketLaunchesPort {
  // The transit map of a launch for the planning place, with terrain when
  // `elevationKm` is given; none without a pad position, or when empty and
  // not `keepEmpty`.
  std::function<std::optional<RocketLayerTransitMap>(const RocketLayerLaunch& launch, RocketElevationKm elevationKm,
                                                bool keepEmpty)>
      computeRocketTransitMap{};
  // The elevation contours of a map once computed (at once for a map without
  // track), else none; and their computation, for a background worker.
  std::function<std::optional<std::vector<RocketElevationContour>>(const RocketLayerTransitMap& map)> cachedContours{};
  std::function<std::vector<RocketElevationContour>(const RocketLayerTransitMap& map)> computeContours{};
  // The launch's airspace warning areas (the id is the area's name, empty for none).
  std::function<std::vector<NotamArea>(const std::string& launchId)> notamAreas{};
  TransitZoneOutline transitZoneOutline{};
  // The ascent track for the planning place and the pad's elevation (km).
  std::function<std::optional<RocketLayerTrack>(const RocketLayerLaunch& launch, double latitude, double longitude,
                                                 double padElevationKm)>
      buildRocketAscentTrack{};
  // The upcoming launches (their own cache unless `force`).
  std::function<QCoro::Task<std::vector<RocketLayerLaunch>>(bool force)> fetchUpcomingLaunches{};
  // The launch with its details, loaded before its map is computed.
  std::function<QCoro::Task<RocketLayerLaunch>(RocketLayerLaunch launch)> loadLaunchDetails{};
  // The terrain of a box (south, west, north, east; degrees) as an elevation
  // lookup in metres (none where the grid has none).
  std::function<QCoro::Task<std::function<std::optional<double>(double, double)>>(double south, double west,
                                                                                 double north, double east)>
      loadElevationGrid{};
  // Shows the rocket's status sheet; completes when it closes. closeStatusSheet
  // closes it when it is still the top route.
  std::function<QCoro::Task<>(RocketLayerLaunch launch)> showStatusSheet{};
  std::function<void()> closeStatusSheet{};
  // Shows the dialog about a tapped point of the drawn ascent.
  std::function<QCoro::Task<>(RocketTrackPoint point)> showTrackPoint{};
  // The time slider's scale step (2 while the launch view is open, else 0).
  std::function<void(double step)> setTimeScaleStep{};
};
inline common::Port<RocketLaunchesPort> rocketLaunchesPort{"map/overlays/rockets/RocketLaunchesPort",
                                                           common::PortNeed::optional};

}  // namespace orvane::map
