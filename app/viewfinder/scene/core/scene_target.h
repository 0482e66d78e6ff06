#pragma once

#include <optional>

#include "common/geo/geo_point.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// Where the scene pin's target lies in the loaded scene's local frame, and
// whether the camera sees it.

// What the loaded scene and the scene pin give.
struct SceneTargetInputs {
  common::GeoPoint origin{};  // the scene's origin
  double originGround = 0;    // ground elevation at the origin (m)
  double eyeAltitude = 0;     // the eye's altitude (m)
  std::optional<common::GeoPoint> pin{};
  std::optional<double> pinElevation{};         // set explicitly on the pin
  std::optional<double> gridElevationAtPin{};   // the scene's elevation grid at the pin
  std::optional<double> pinHeightAboveGround{};
};

struct SceneTargetOffset {
  float east = 0;
  float north = 0;
  float up = 0;
  double heightAboveGround = 0;
};

// Closer than this to the eye a target has no direction.
inline constexpr double kMinSceneTargetDistance = 0.5;

// The pin's target relative to the scene origin: none without a pin, within
// half a metre of the eye, or without a target elevation (the pin's own, the
// grid's, or with `allowOriginGround` the origin's ground). Within 30 m the
// target height is faded from the origin's ground so that rising ground next
// to the camera does not lift it; the pin's height above ground is added.
std::optional<SceneTargetOffset> sceneTargetVector(const SceneTargetInputs& inputs, bool allowOriginGround = false);

// A loaded scene whose target lies behind the camera, outside its cone or off
// the picture. False without a scene or a target.
bool isSceneOutOfView(bool sceneLoaded, const std::optional<SceneTargetOffset>& target, const ViewCameraPose& pose,
                      ViewportSize viewport);

}  // namespace orvane::viewfinder
