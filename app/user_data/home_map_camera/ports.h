#pragma once

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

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
