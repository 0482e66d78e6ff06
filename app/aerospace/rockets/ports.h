#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "aerospace/rockets/core/rocket_ascent_track.h"
#include "aerospace/rockets/core/rocket_launch.h"
#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"
#include "map/overlays/core/rocket_transit_geometry.h"

namespace orvane::aerospace {

// A transit line's crossing near a tapped point: seconds after the launch.
struct RocketTransitCrossings {
  std::optional<double> sunOffsetS{};
  std::optional<double> moonOffsetS{};
};

// What the rocket transit aiming needs of the camera, the rocket launches and
// the viewfinder overlays. An empty member is not available: aiming at a
// rocket transit answers false.
struct RocketTransitAimPort {
  // Points the shared camera (viewfinder and home map) at an azimuth and altitude, degrees.
  std::function<void(double azimuthDeg, double altitudeDeg)> aimCameraAt{};
  // The launch time (ms since the epoch) of the selected launch while its
  // transit lines are shown; none otherwise.
  std::function<std::optional<std::int64_t>()> shownRocketLaunchTimeMs{};
  // The crossings of the selected launch's Sun and Moon transit lines nearest to a point.
  std::function<RocketTransitCrossings(const common::GeoPoint& point)> nearestRocketTransitCrossings{};
  // Whether the viewfinder shows the transit overlay, and switching it on (saved).
  std::function<bool()> viewfinderTransitOverlayOn{};
  std::function<void()> switchOnViewfinderTransitOverlay{};
};
inline common::Port<RocketTransitAimPort> rocketTransitAimPort{"aerospace/rockets/RocketTransitAimPort",
                                                               common::PortNeed::optional};

// What the rocket transit layer needs of the shell and the terrain. Every
// member is optional: without it the layer leaves that part away (no NOTAM
// areas, no terrain refinement, no sheet, no point dialog, no time scale).
struct RocketTransitLayerPort {
  // The launch's airspace warning areas (the id is the area's name, empty for none).
  std::function<std::vector<map::NotamArea>(const std::string& launchId)> notamAreas{};
  // The terrain of a box (south, west, north, east; degrees) as an elevation
  // lookup in metres (none where the grid has none).
  std::function<QCoro::Task<std::function<std::optional<double>(double, double)>>(double south, double west,
                                                                                 double north, double east)>
      loadElevationGrid{};
  // Shows the rocket's status sheet; completes when it closes. closeStatusSheet
  // closes it when it is still the top route.
  std::function<QCoro::Task<>(RocketLaunch launch)> showStatusSheet{};
  std::function<void()> closeStatusSheet{};
  // Shows the dialog about a tapped point of the drawn ascent: the launch's
  // title, the sample and the confidence of the track it belongs to.
  std::function<QCoro::Task<>(std::string title, AscentTrackSample sample, TrajConfidence confidence)>
      showTrackPoint{};
  // The time slider's scale step (2 while the launch view is open, else 0).
  std::function<void(double step)> setTimeScaleStep{};
};
inline common::Port<RocketTransitLayerPort> rocketTransitLayerPort{"aerospace/rockets/RocketTransitLayerPort",
                                                                   common::PortNeed::optional};

}  // namespace orvane::aerospace
