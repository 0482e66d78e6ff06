#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "viewfinder/overlays/core/camera_spot_search.h"
#include "viewfinder/page/core/sky_drag_snap.h"

namespace orvane::viewfinder {

// What the camera spot request of a sky drag is built from.
struct SkyDragRequestInput {
  std::optional<GeoPoint> scenePin;
  std::optional<GeoPoint> camera;
  bool sceneLoaded = false;
  // The scene pin's ground: the user's override, else the loaded scene's
  // elevation there, else the scene's own ground (metres above sea level).
  std::optional<double> groundOverride;
  std::optional<double> sceneElevationAtPin;
  double sceneGround = 0;
  std::optional<double> sceneHeight;  // the subject above its ground; none: 0
  double eyeAltitude = 0;             // the pose's eye, metres above sea level
  double eyeElevation = 0;            // the camera's eye above its ground, metres
  // The subject's direction at the gesture's start and the body to solve for.
  std::optional<SkyDirection> subject;
  std::optional<SkyCandidate> candidate;
  SkyDragBody snappedBody = SkyDragBody::none;
  SkyDragLimb snappedLimb = SkyDragLimb::none;
  std::int64_t timeMicros = 0;
  std::function<TargetDirection(const GeoPoint& point, std::int64_t timeMicros)> directionAt;
};

// The solver's request: the new spot keeps the camera's distance to the
// subject's top and sees the body offset from the subject as it was dragged.
// A snapped body keeps no azimuth offset and aims its snapped limb (with the
// limb's refraction at the solved altitude); any other body keeps its
// altitude offset from the subject as the solver's correction. None without
// a scene pin, a camera, a loaded scene, a subject or a candidate.
std::optional<CameraSpotRequest> buildCameraSpotRequest(const SkyDragRequestInput& input);

}  // namespace orvane::viewfinder
