#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace orvane::camera {

// The exposure values a camera offers now, decoded and each list sorted
// ascending, with whether the app may set each axis (false when the camera's
// mode sets it, none when the camera does not say).
struct CameraExposureChoices {
  std::vector<double> apertureChoices;  // f-numbers
  std::vector<std::int64_t> isoChoices;
  std::vector<double> shutterChoices;  // seconds
  std::optional<bool> apertureWritable;
  std::optional<bool> isoWritable;
  std::optional<bool> shutterWritable;

  bool operator==(const CameraExposureChoices&) const = default;
};

}  // namespace orvane::camera
