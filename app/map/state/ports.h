#pragma once

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/geo/home_map_pin_kind.h"
#include "common/state/core/port_registry.h"

namespace orvane::map {

// What the restore of the home-map camera state needs of the home map's pins
// and marker layers and of the root view. Each member left empty is skipped:
// no marker-layer switches to wait for, no pin markers to rebuild, no ground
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
inline common::Port<HomeMapCameraPort> homeMapCameraPort{"map/state/HomeMapCameraPort", common::PortNeed::optional};

// The camera setters of the pins and the overlays, which store what they set,
// for the camera helpers. An empty member is not available: the helper that
// needs it logs so and does nothing.
struct HomeMapCameraSettersPort {
  // Sets the camera height above the surface and the surface height (metres), and stores both.
  std::function<void(double heightM, double surfaceHeightM)> setCameraHeight{};
  // Sets and stores the camera direction (degrees, brought into 0 to under 360).
  std::function<void(double azimuthDeg)> setCameraDirectionDeg{};
  // Fixes the focus distance (metres; +infinity for infinity), turning focus-follows-scene off.
  std::function<void(double metres)> setCameraFocusDistance{};
};
inline common::Port<HomeMapCameraSettersPort> homeMapCameraSettersPort{"map/state/HomeMapCameraSettersPort",
                                                                       common::PortNeed::optional};

}  // namespace orvane::map
