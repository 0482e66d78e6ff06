#pragma once

#include <optional>
#include <string>

namespace orvane::planning {

// An exposure as the camera reports it: ISO, f-number, shutter seconds.
struct CameraExposure {
  int iso = 0;
  double fNumber = 0;
  double shutterSeconds = 0;

  friend bool operator==(const CameraExposure&, const CameraExposure&) = default;
};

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
