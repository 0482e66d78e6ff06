/*
 * Works out where the pin's target stands in the scene's local frame and whether the picture
 * contains it. sceneTargetVector measures the distance to the pin, picks the first elevation
 * available, fades and raises it, and converts the result to an offset. isSceneOutOfView takes
 * such an offset through the view projection and compares it with the viewport.
 */
#include "viewfinder/scene/core/scene_target.h"

#include <cmath>

#include "common/geo/local_frames.h"
#include "viewfinder/peaks/core/visible_peak.h"
#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {

std::optional<SceneTargetOffset> sceneTargetVector(const SceneTargetInputs& inputs, bool allowOriginGround) {
  if (!inputs.pin) return std::nullopt;
  const common::GeoPoint& pin = *inputs.pin;
  const common::GeoPoint& origin = inputs.origin;
  // A first pass at the origin's ground level, since the pin's own elevation is not chosen yet;
  // its range also drives the blend below.
  const common::ApparentPosition ground =
      common::apparentDirectionToPoint(inputs.originGround, inputs.eyeAltitude, pin.latitude, origin.latitude,
                                       pin.longitude, origin.longitude);
  // The eye's distance to the ground under the pin: a pin under the eye is
  // still the eye height away.
  const double distance = std::hypot(ground.rangeMetres, ground.up - inputs.eyeAltitude);
  if (!(distance >= kMinSceneTargetDistance)) return std::nullopt;

  std::optional<double> elevation = inputs.pinElevation;
  if (!elevation) elevation = inputs.gridElevationAtPin;
  if (!elevation && allowOriginGround) elevation = inputs.originGround;
  if (!elevation) return std::nullopt;

  const double aboveGround = inputs.pinHeightAboveGround.value_or(0);
  // The height above ground is added after the blend, so it counts in full even for a pin close to
  // the camera.
  const double height = smoothBlendBelow30(ground.rangeMetres, *elevation, inputs.originGround) + aboveGround;
  if (pin == origin) return SceneTargetOffset{0, 0, static_cast<float>(height), aboveGround};
  const common::ApparentPosition target = common::apparentDirectionToPoint(
      height, inputs.eyeAltitude, pin.latitude, origin.latitude, pin.longitude, origin.longitude);
  return SceneTargetOffset{static_cast<float>(target.east), static_cast<float>(target.north),
                           static_cast<float>(target.up), aboveGround};
}

bool isSceneOutOfView(bool sceneLoaded, const std::optional<SceneTargetOffset>& target, const ViewCameraPose& pose,
                      ViewportSize viewport) {
  if (!sceneLoaded || !target) return false;
  const std::optional<common::PlanePoint> point =
      projectWorldPoint(buildViewProjection(pose, viewport), target->east, target->north, target->up);
  if (!point) return true;
  // Points exactly on an edge count as in view.
  return point->x < 0 || point->x > viewport.width || point->y < 0 || point->y > viewport.height;
}

}  // namespace orvane::viewfinder
