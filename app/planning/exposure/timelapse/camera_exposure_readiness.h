#pragma once

#include <optional>
#include <string>

#include "planning/exposure/core/camera_exposure.h"

namespace orvane::planning {

// What the camera says about its readiness for an adaptive-exposure
// timelapse.
struct CameraExposureReadiness {
  std::optional<CameraExposure> currentExposure;
  std::optional<std::string> exposureModeName;
  bool manualExposure = false;
  std::optional<std::string> focusModeName;
  bool manualFocus = false;
  // A matched JPEG comes back for each shutter press while the card keeps
  // the original.
  bool jpegPhotoReturn = false;

  friend bool operator==(const CameraExposureReadiness&, const CameraExposureReadiness&) = default;
};

}  // namespace orvane::planning
