/*
 * Gives one access point to camera and scene heights that live in two shared state objects, the
 * camera pin's ground state and the home-map camera state. The scene setters drop non-finite
 * numbers, publish the value and then store it, while the camera's ground is published without
 * being stored here. Eye and ground elevation are worked out on demand from the height, the linked
 * marker and the override.
 */
#include "map/pins/camera_height_state.h"

#include <cmath>

#include "map/legend/core/legend_rules.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/preferences.h"
#include "user_data/camera_elevation/camera_ground_resolution.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"

namespace orvane::map {
namespace {

common::CameraPinGroundState& ground() { return common::CameraPinGroundState::instance(); }

// NaN and infinity become none, so a setter given one clears its value instead of publishing it.
std::optional<double> finiteOrNone(std::optional<double> metres) {
  if (metres && !std::isfinite(*metres)) return std::nullopt;
  return metres;
}

// None is kept as a missing key, which leaves 0.0 free to be a real height.
void storeOptional(const char* key, std::optional<double> metres) {
  platform::Preferences& prefs = platform::Preferences::instance();
  if (metres) {
    prefs.setDouble(key, *metres);
  } else {
    prefs.remove(key);
  }
}

}  // namespace

platform::ValueNotifier<double>& cameraHeight() { return map::homeMapCameraState().cameraHeightM; }
platform::ValueNotifier<double>& cameraSurfaceHeight() { return map::homeMapCameraState().cameraSurfaceHeightM; }

bool cameraOffSurface() { return isCameraHeightUnusual(cameraHeight().value(), cameraSurfaceHeight().value()); }
platform::ValueNotifier<std::optional<double>>& cameraGroundElevationOverride() {
  return ground().cameraGroundElevationOverride;
}
platform::ValueNotifier<std::optional<CameraMarkerLink>>& cameraMarkerLink() { return ground().cameraMarkerLink; }
platform::ValueNotifier<std::optional<CameraElevationMatch>>& appliedCameraElevation() {
  return ground().appliedCameraElevation;
}
platform::ValueNotifier<std::optional<CameraElevationMatch>>& sceneAppliedElevation() {
  return map::homeMapCameraState().sceneAppliedElevation;
}
platform::ValueNotifier<std::optional<double>>& sceneHeight() { return map::homeMapCameraState().sceneHeightM; }
platform::ValueNotifier<std::optional<double>>& sceneGroundElevation() {
  return map::homeMapCameraState().sceneGroundElevationM;
}

// With a camera height of 1.5 and a marker 10 m above ground the result is 11.5. If the marker
// counts from sea level it stays 1.5, and the 10 is returned by cameraGroundElevation instead, so
// the marker height is not added twice.
double cameraEyeElevation() {
  const std::optional<CameraMarkerLink>& link = cameraMarkerLink().value();
  return cameraHeight().value() + (link && !link->heightIsElevation ? link->height : 0.0);
}

std::optional<double> cameraGroundElevation() {
  const std::optional<CameraMarkerLink>& link = cameraMarkerLink().value();
  if (link && link->heightIsElevation) return link->height;
  return cameraGroundElevationOverride().value();
}

void setCameraGroundElevation(std::optional<double> metres) {
  metres = finiteOrNone(metres);
  // The flag and the generations change before the override is published, so code reacting to the
  // new value finds them current.
  ground().explicitGroundElevationSet = metres.has_value();
  bumpCameraElevationGenerations();
  cameraGroundElevationOverride().setValue(metres);
  // The user's ground replaces whatever spot was remembered here.
  if (appliedCameraElevation().value()) appliedCameraElevation().setValue(std::nullopt);
}

void bumpCameraElevationGenerations() {
  ground().startGroundCheck();
  user_data::startGroundMarkerGeneration();
}

void saveSceneHeight(std::optional<double> metres) {
  metres = finiteOrNone(metres);
  sceneHeight().setValue(metres);
  storeOptional(user_data::kPrefSceneHeightM, metres);
}

void storeSceneGroundElevation(std::optional<double> metres) {
  metres = finiteOrNone(metres);
  sceneGroundElevation().setValue(metres);
  storeOptional(user_data::kPrefSceneGroundElevationM, metres);
}

void setSceneGroundElevation(std::optional<double> metres) {
  metres = finiteOrNone(metres);
  // The flag is taken after the finite check: NaN clears both the flag and the stored elevation.
  map::homeMapCameraState().sceneGroundElevationExplicit = metres.has_value();
  storeSceneGroundElevation(metres);
}

}  // namespace orvane::map
