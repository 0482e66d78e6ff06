#pragma once

#include <cstdint>
#include <optional>

#include "camera/core/camera_brand.h"
#include "camera/core/camera_status.h"

namespace orvane::camera {

// The extremes of one exposure quantity that a body supports.
template <typename T>
struct CameraValueRange {
  T maximum{};
  T minimum{};
  bool operator==(const CameraValueRange&) const = default;
};

// What a connected body reports it can do; each range is none while the
// driver does not know it. Shutter times are seconds (maximum: the longest),
// apertures f-numbers of the mounted lens (maximum: the narrowest).
struct CameraExposureRanges {
  std::optional<CameraValueRange<double>> shutter;
  std::optional<CameraValueRange<double>> aperture;
  std::optional<CameraValueRange<std::int64_t>> iso;
  bool operator==(const CameraExposureRanges&) const = default;
};

// The ranges of the values a status offers (its ISO, aperture and shutter
// choices) decoded with the brand's codes. Codes that decode to nothing
// (auto, bulb, unset) or to a value not above 0 are left out; an axis with
// no value left has no range.
CameraExposureRanges exposureRangesOf(CameraBrand brand, const CameraStatus& status);

}  // namespace orvane::camera
