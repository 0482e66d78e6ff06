#pragma once

#include <optional>

#include "common/markers/camera_marker_candidate.h"
#include "common/terrain/camera_elevation_match.h"
#include "platform/core/value_notifier.h"

namespace orvane::common::inline terrain {

// The camera-location marker that applies to the camera pin: its title, its
// bottom height (metres, 0 or more), whether that counts from sea level, and
// its distance from the pin (metres).
using CameraMarkerLink = CameraMarkerHit;

// The ground under the camera pin, as the ground check of the camera pin
// leaves it. Heights are metres. One object for the process, used on the UI loop.
class CameraPinGroundState {
 public:
  static CameraPinGroundState& instance();

  // A ground elevation (metres above sea level) fixed by the user, a saved
  // spot, a marker or the 3D tiles; none leaves the terrain lookup in charge.
  platform::ValueNotifier<std::optional<double>> cameraGroundElevationOverride;
  // The user set the ground elevation explicitly.
  bool explicitGroundElevationSet = false;
  // The saved spot applied to the camera pin, or none.
  platform::ValueNotifier<std::optional<CameraElevationMatch>> appliedCameraElevation;
  // The camera-location marker that applies to the pin, or none.
  platform::ValueNotifier<std::optional<CameraMarkerLink>> cameraMarkerLink;
  // The building marker the camera was linked to ("link:camera_marker"), or none.
  std::optional<CameraMarkerCandidate> cameraMarkerLinkCandidate;

  // The generation of the latest ground check; a check whose generation is no
  // longer current drops its result.
  int groundCheckGeneration() const { return generation_; }
  // Starts a new generation and returns it.
  int startGroundCheck() { return ++generation_; }

 private:
  CameraPinGroundState() = default;
  int generation_ = 0;
};

}  // namespace orvane::common::terrain
