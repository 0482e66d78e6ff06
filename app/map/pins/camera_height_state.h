#pragma once

#include <optional>

#include "common/terrain/camera_elevation_match.h"
#include "common/terrain/camera_pin_ground_state.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

using common::CameraElevationMatch;
using common::CameraMarkerLink;

// How high the camera pin's eye stands, and the scene's heights. Metres; the
// notifiers live for the process and are used on the UI loop. A consumer
// takes the absolute eye elevation as cameraGroundElevation(), else the
// terrain elevation at the camera pin, plus cameraEyeElevation().

// The eye above the ground, the surface height included (1.5 when nothing
// is stored). Set through setCameraHeight (camera_pin_setters.h).
platform::ValueNotifier<double>& cameraHeight();
// The height above the ground of a raised surface the camera stands on (0 or more).
platform::ValueNotifier<double>& cameraSurfaceHeight();
// A ground elevation fixed by the user, a saved spot, a marker or the 3D
// tiles, metres above sea level; not kept across runs.
platform::ValueNotifier<std::optional<double>>& cameraGroundElevationOverride();
// The camera-location marker that applies to the pin.
platform::ValueNotifier<std::optional<CameraMarkerLink>>& cameraMarkerLink();
// The saved spot applied to the camera pin.
platform::ValueNotifier<std::optional<CameraElevationMatch>>& appliedCameraElevation();
// The saved spot applied to the scene pin.
platform::ValueNotifier<std::optional<CameraElevationMatch>>& sceneAppliedElevation();
// The height of the scene above its ground; none without a scene.
platform::ValueNotifier<std::optional<double>>& sceneHeight();
// The ground elevation at the scene pin set by the user or a lookup, metres above sea level.
platform::ValueNotifier<std::optional<double>>& sceneGroundElevation();

// Whether the camera stands off its surface: its height above the surface
// (cameraHeight - cameraSurfaceHeight) is above 2 m or below 0.
bool cameraOffSurface();

// The eye above its ground: cameraHeight, plus the bottom height of a linked
// marker that does not count from sea level.
double cameraEyeElevation();
// The ground under the eye, metres above sea level: a linked marker's bottom
// height when it counts from sea level, else the override (may be none).
std::optional<double> cameraGroundElevation();

// Sets the override as an explicit value (none or a non-finite value clears
// it), forgets the remembered spot applied to the pin, and starts a new
// camera elevation generation, so a lookup still running drops its result.
void setCameraGroundElevation(std::optional<double> metres);
// Starts new camera elevation generations (lookup and apply) without a value.
void bumpCameraElevationGenerations();
// Sets the scene height and stores "PREF_HOME_MAP_SCENE_HEIGHT_M" (removed for none).
void saveSceneHeight(std::optional<double> metres);
// Publishes the scene ground elevation and stores or removes
// "PREF_HOME_MAP_SCENE_GROUND_ELEVATION_M"; the explicit flag is left alone.
void storeSceneGroundElevation(std::optional<double> metres);
// The same as set by the user: the scene's explicit flag follows the value.
void setSceneGroundElevation(std::optional<double> metres);

}  // namespace orvane::map
