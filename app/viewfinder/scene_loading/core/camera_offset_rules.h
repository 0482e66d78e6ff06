#pragma once

#include <optional>
#include <string>

namespace orvane::viewfinder {

// What the offset and eye rules read of a terrain scene.
struct SceneGround {
  int vertexCount = 0;
  // The ground under the origin the scene was built with (m).
  double groundElevation = 0;
  // The eye altitude the scene was committed with (m above sea level).
  double eyeAltitude = 0;
  // The scene's own elevation at its origin, trusted only when `groundKnown`.
  std::optional<double> sampledGround;
  bool groundKnown = false;
};

// Where the eye stands inside a scene: metres east and north of its origin,
// and its altitude.
struct CameraOffset {
  double east = 0;
  double eyeAltitude = 0;
  double north = 0;
};

// The page's facts about the camera point against one scene.
struct CameraOffsetInputs {
  bool cameraPointExists = false;
  bool aerial = false;
  bool skyOnly = false;
  bool syntheticBackground = true;
  SceneGround scene;
  // The scene's height at the camera point.
  std::optional<double> samplerHeight;
  // Geodesic distance (m) and bearing (degrees) from the scene's origin to
  // the camera point; no distance when it could not be computed.
  std::optional<double> distance;
  double bearingDegrees = 0;
  // The page's explicit ground elevation, else the camera pin's.
  std::optional<double> explicitGround;
  // The camera's height above the ground: the page's, else the pin's eye height.
  double cameraHeight = 0;
  // "PREF_HOME_MAP_CAMERA_FLATTEN_BELOW_GROUND".
  bool flattenBelowGround = false;
};

// The eye inside the scene, or none: no camera point, the aerial simulation,
// sky only, another background, a scene of 999 vertices or fewer, an eye more
// than 25 m from the scene's, or a point more than 100 m from its origin.
std::optional<CameraOffset> cameraOffsetInScene(const CameraOffsetInputs& in);

struct EyeAltitudeInputs {
  bool aerial = false;
  SceneGround scene;
  std::optional<double> explicitGround;
  double cameraHeight = 0;
  bool flattenBelowGround = false;
  // The aerial shot's altitude above the ground (m).
  double aerialAltitude = 0;
};

// The eye altitude for a scene, never less than 0.5 m above its ground.
double eyeAltitudeForScene(const EyeAltitudeInputs& in);

// The view a retained scene was kept with.
struct RetainedFraming {
  double yaw = 0;
  double pitch = 0;
  double fieldOfView = 0;
  int projection = 0;
  double zoom = 1;
};

// Equal within 1e-6 (radians, and the zoom) with the same projection.
bool retainedFramingExact(const RetainedFraming& kept, const RetainedFraming& now);

enum class RetainedReuse { reuse, keyChanged, tooOld, noOffset };

// Reuse needs the same content key, an age of at most 300 s and an offset.
RetainedReuse retainedReuseVerdict(bool keysEqual, double ageSeconds, bool offsetExists);

// The log's reason for an entry that is not reused.
std::string retainedNotReusedReason(RetainedReuse verdict, const std::string& keptKey, const std::string& nowKey,
                                    double ageSeconds);

// A reused scene needs no load: the same framing, a complete scene, an eye
// within 0.25 m of its origin and 0.01 m of its altitude.
bool retainedSceneShownUnchanged(bool framingExact, bool sceneComplete, double eyeEast, double eyeNorth,
                                 double eyeHeight, double sceneEyeAltitude);

}  // namespace orvane::viewfinder
