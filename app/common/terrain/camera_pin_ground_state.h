#pragma once

#include <optional>

#include "common/markers/rooftop_marker.h"
#include "platform/core/value_notifier.h"

namespace orvane::common::inline terrain {

// The ground under the camera pin, as the ground check of the camera pin
// leaves it. Heights are metres. One object for the process, used on the UI loop.
class CameraPinGroundState {
 public:
  static CameraPinGroundState& instance();

  // The ground elevation of the camera pin, or none.
  platform::ValueNotifier<std::optional<double>> cameraGroundElevation;
  // The user set the ground elevation explicitly.
  bool explicitGroundElevationSet = false;
  // The saved elevation override applied at the pin (its elevation), or none.
  platform::ValueNotifier<std::optional<double>> appliedElevationOverride;
  // The nearest building marker under the pin, or none.
  platform::ValueNotifier<std::optional<RooftopMarkerHit>> buildingMarkerUnderPin;
  // The building marker the camera was linked to ("link:camera_marker"), or none.
  std::optional<RooftopMarkerCandidate> cameraMarkerLink;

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
