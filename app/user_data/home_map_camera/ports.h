#pragma once

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/geo/home_map_pin_kind.h"
#include "common/state/core/port_registry.h"

namespace orvane::user_data {

// The home map's pins and virtual camera as the plans, the share values and
// the camera ground read them, each with its first value.
struct HomeMapCameraValues {
  std::optional<common::GeoPoint> cameraPin{};
  std::optional<common::GeoPoint> scenePin{};
  // The eye above the ground under the camera pin, the surface included, metres.
  double cameraHeightM = 1.5;
  // The surface the camera stands on above the ground, metres.
  double cameraSurfaceHeightM = 0;
  std::optional<double> sceneHeightM{};
  std::optional<double> sceneGroundElevationM{};
  bool sceneGroundElevationExplicit = false;
  // Degrees: aim azimuth 0 to under 360, pitch -90 to 90.
  double cameraDirectionDeg = 0;
  double cameraPitchDeg = 0;
  double cameraFocalMm = 35;
  bool cameraPortrait = false;
};

// What the plans, the share values and the camera ground need of the home
// map's camera state, which lives above them. An empty member answers the
// first values (no pins), skips the wait, or does nothing.
struct HomeMapCameraValuesPort {
  // The values as they are now.
  std::function<HomeMapCameraValues()> values{};
  // Waits until the camera state was restored from the store.
  std::function<QCoro::Task<>()> ensureRestored{};
  // Rebuilds a pin's marker on the home map.
  std::function<void(common::HomeMapPinKind)> refreshPinMarker{};
  // Publishes the camera height and its surface height (metres, the surface
  // kept at 0 or more) without storing them.
  std::function<void(double heightM, double surfaceHeightM)> publishCameraHeight{};
};
inline common::Port<HomeMapCameraValuesPort> homeMapCameraValuesPort{
    "user_data/home_map_camera/HomeMapCameraValuesPort", common::PortNeed::optional};

// The values of the port, or the first values while it is empty.
inline HomeMapCameraValues homeMapCameraValues() {
  const auto& values = homeMapCameraValuesPort.get().values;
  return values ? values() : HomeMapCameraValues{};
}

}  // namespace orvane::user_data
