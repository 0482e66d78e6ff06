#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/geo/home_map_pin_kind.h"
#include "common/state/core/port_registry.h"

namespace orvane::user_data {

// What the restore of the home-map camera state needs of the home map, the
// plan features and the root view. Each member left empty is skipped: no
// marker-layer switches to wait for, no pin markers to rebuild, no ground
// to resolve, and pin bitmaps made at ratio 3.
struct HomeMapCameraPort {
  // Loads the home map's marker-layer switches once; awaited before the restore.
  std::function<QCoro::Task<>()> ensureMarkerLayerSwitchesLoaded{};
  // Makes the shared home-map state holders the pin markers read, if not yet made.
  std::function<void()> createHomeMapStateHolders{};
  // Rebuilds a pin's marker on the home map from its point, the selection and the pin bitmaps.
  std::function<void(common::HomeMapPinKind)> refreshPinMarker{};
  // Starts resolving the ground elevation under the camera pin.
  std::function<void()> resolveCameraGround{};
  // The device pixel ratio of the application's main view; none without a view.
  std::function<std::optional<double>()> mainViewPixelRatio{};
};
inline common::Port<HomeMapCameraPort> homeMapCameraPort{"user_data/home_map_camera/HomeMapCameraPort",
                                                         common::PortNeed::optional};

}  // namespace orvane::user_data

namespace orvane::user_data {

// A transit line's crossing near a tapped point: seconds after the launch.
struct RocketTransitCrossings {
  std::optional<double> sunOffsetS{};
  std::optional<double> moonOffsetS{};
};

// What the camera helpers need of the pins, the map overlays, the rocket
// launches and the viewfinder overlays. An empty member is not available:
// the helper that needs it logs so and does nothing (aiming at a rocket
// transit answers false).
struct HomeMapCameraAimPort {
  // Sets the camera height above the surface and the surface height (metres), and stores both.
  std::function<void(double heightM, double surfaceHeightM)> setCameraHeight{};
  // Sets and stores the camera direction (degrees, brought into 0 to under 360).
  std::function<void(double azimuthDeg)> setCameraDirectionDeg{};
  // Fixes the focus distance (metres; +infinity for infinity), turning focus-follows-scene off.
  std::function<void(double metres)> setCameraFocusDistance{};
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
inline common::Port<HomeMapCameraAimPort> homeMapCameraAimPort{"user_data/home_map_camera/HomeMapCameraAimPort",
                                                               common::PortNeed::optional};

}  // namespace orvane::user_data
