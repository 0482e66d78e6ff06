#pragma once

#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::map {

// What a pin placement sets off in the features above the pins. Every member
// may stay empty: no rooftop probe runs, no station transit takes the camera,
// no nearby marker gives the scene a height, and a scene height taken from
// a marker without a view is not announced.
struct PinPlacementPort {
  // Starts the rooftop probe for a camera point (not awaited); `context` is
  // where its question shows (none: no question is asked).
  std::function<void(common::GeoPoint camera, const QWidget* context)> probeRooftop{};
  // Offers the camera point to the station-transit planner; true when it took over.
  std::function<bool(common::GeoPoint camera)> snapCameraToTransit{};
  // Then to the rocket transit aiming; true when it aimed the camera.
  std::function<bool(common::GeoPoint camera)> aimAtRocketTransit{};
  // Looks for a marker height near a new scene point for the scene
  // generation (not awaited); `context` is where its message shows.
  std::function<void(int sceneGeneration, common::GeoPoint scene, const QWidget* context)>
      applySceneElevationNearby{};
  // The home page's scene-height handler: a height (metres) and the marker's name.
  std::function<void(double heightM, std::string markerName)> sceneHeightFromMarker{};
};
inline common::Port<PinPlacementPort> pinPlacementPort{"map/pins/PinPlacementPort", common::PortNeed::optional};

// What the 3D-tiles ground picker gives: the ground elevation (metres above
// sea level) and the height above it of a picked surface (metres), if any.
struct ThreeDTilesPick {
  double groundElevationM = 0;
  std::optional<double> surfaceHeightM{};
};

// What the camera height editors need of the 3D tiles. Left empty (or with
// no 3D tiles available), the editors show no 3D-tiles button.
struct CameraHeightEditorsPort {
  // Whether a 3D-tiles provider with credentials is configured.
  std::function<bool()> isThreeDTilesAvailable{};
  // Opens the ground picker for the camera pin, starting from a ground
  // elevation (metres); none when it closes without a pick.
  std::function<QCoro::Task<std::optional<ThreeDTilesPick>>(const QWidget* context, common::GeoPoint camera,
                                                            double startGroundM)>
      pickThreeDTilesGround{};
};
inline common::Port<CameraHeightEditorsPort> cameraHeightEditorsPort{"map/pins/CameraHeightEditorsPort",
                                                                     common::PortNeed::optional};

}  // namespace orvane::map

namespace orvane::map {

// What the pin settings need of the viewfinder. Each member left empty is
// skipped: the viewfinder keeps its own aim, rotation mode or pitch.
struct PinSettingsViewfinderPort {
  // Keeps the aim (radians; pitch already clamped to -0.7..pi/2) and stores it.
  std::function<QCoro::Task<>(double pitchRad, double yawRad)> setViewfinderAim{};
  // Sets and stores the viewfinder's rotation mode: portrait or landscape.
  std::function<void(bool portrait)> setViewfinderRotationMode{};
  // Clamps the map camera pitch to -90..90 degrees, publishes and stores it.
  std::function<void(double pitchDeg)> setHomeMapCameraPitch{};
};
inline common::Port<PinSettingsViewfinderPort> pinSettingsViewfinderPort{"map/pins/PinSettingsViewfinderPort",
                                                                         common::PortNeed::optional};

}  // namespace orvane::map
