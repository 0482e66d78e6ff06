#pragma once

#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "common/geo/home_map_pin_kind.h"
#include "common/terrain/camera_elevation_match.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// The home map's two pins and the virtual camera standing at the camera pin,
// read by every home-map feature (pins, overlays, viewfinder, share links,
// plans). One object for the process, made on first use, used on the UI
// loop; a holder notifies only when its value changes. Restored from the
// preference store by ensureHomeMapCameraState.
struct HomeMapCameraState {
  platform::ValueNotifier<std::optional<common::GeoPoint>> cameraPinPoint{std::nullopt};
  platform::ValueNotifier<std::optional<common::GeoPoint>> scenePinPoint{std::nullopt};
  platform::ValueNotifier<std::optional<common::HomeMapPinKind>> selectedPinKind{std::nullopt};
  // Height of the camera eye above the ground under the camera pin, metres,
  // the surface height included.
  platform::ValueNotifier<double> cameraHeightM{1.5};
  // Height above the ground of the surface the camera stands on, metres, 0 or more.
  platform::ValueNotifier<double> cameraSurfaceHeightM{0};
  // Height of the scene point above its ground, metres.
  platform::ValueNotifier<std::optional<double>> sceneHeightM{std::nullopt};
  // Explicit ground elevation under the scene pin, metres above sea level.
  platform::ValueNotifier<std::optional<double>> sceneGroundElevationM{std::nullopt};
  // The user set the scene's ground elevation explicitly.
  bool sceneGroundElevationExplicit = false;
  // The saved spot applied to the scene pin, or none.
  platform::ValueNotifier<std::optional<common::CameraElevationMatch>> sceneAppliedElevation{std::nullopt};
  // Grows with every move of the scene pin; work started for the scene drops
  // its result once it is no longer current.
  int sceneGeneration = 0;
  // The name of what the scene pin marks (a peak, a marker, a plan's subject).
  platform::ValueNotifier<std::optional<std::string>> sceneLabel{std::nullopt};
  // A label that the next placement of the scene pin takes (trimmed), or none.
  std::optional<std::string> pendingSceneLabel{};
  // Aim azimuth, degrees 0 to under 360.
  platform::ValueNotifier<double> cameraDirectionDeg{0};
  // Pitch, degrees -90 to 90.
  platform::ValueNotifier<double> cameraPitchDeg{0};
  // Focal length, millimetres 4 to 3000.
  platform::ValueNotifier<double> cameraFocalMm{35};
  platform::ValueNotifier<bool> cameraPortrait{false};
  // Focus distance, metres; +infinity is focus at infinity.
  platform::ValueNotifier<double> cameraFocusDistanceM{10};
  // The focus distance follows the distance from the camera pin to the scene pin.
  platform::ValueNotifier<bool> focusTracksScene{false};
  // The camera's explicit ground elevation replaces the terrain height under
  // the camera even where it is lower.
  platform::ValueNotifier<bool> flattenBelowGround{false};

  // The holder of a pin's point.
  platform::ValueNotifier<std::optional<common::GeoPoint>>& pinPoint(common::HomeMapPinKind kind) {
    return kind == common::HomeMapPinKind::camera ? cameraPinPoint : scenePinPoint;
  }
};

// The application's camera state.
HomeMapCameraState& homeMapCameraState();

// When the focus follows the scene and both pins are set: sets the focus
// distance to the geodesic distance between the pins, metres, when that is
// positive.
void updateFocusFromScene(HomeMapCameraState& state);

}  // namespace orvane::map
