#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"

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


}  // namespace orvane::aerospace
