/*
 * Finds the largest and smallest value a body offers on each exposure axis by decoding its choice
 * lists.
 */
#include "camera/drivers/core/camera_exposure_ranges.h"

#include <algorithm>
#include <vector>

#include "camera/remote/core/camera_code_values.h"

namespace orvane::camera {
namespace {

template <typename T, typename Decode>
std::optional<CameraValueRange<T>> rangeOf(const std::vector<std::int64_t>& choices, Decode decode) {
  std::optional<CameraValueRange<T>> range;
  for (std::int64_t code : choices) {
    const std::optional<T> value = decode(code);
    // Auto or bulb codes must not become an extreme, and NaN fails this test too.
    if (!value || !(*value > 0)) continue;
    if (!range) {
      // The first usable value is both extremes, so list order does not matter: 1/250, 2 and
      // 1/4000 s end as maximum 2 and minimum 1/4000.
      range = CameraValueRange<T>{*value, *value};
    } else {
      range->maximum = std::max(range->maximum, *value);
      range->minimum = std::min(range->minimum, *value);
    }
  }
  return range;
}

}  // namespace

CameraExposureRanges exposureRangesOf(CameraBrand brand, const CameraStatus& status) {
  return {
      .shutter = rangeOf<double>(status.shutterChoices,
                                 [brand](std::int64_t code) { return shutterSecondsFromCode(brand, code); }),
      .aperture =
          rangeOf<double>(status.apertureChoices, [brand](std::int64_t code) { return apertureFromCode(brand, code); }),
      .iso = rangeOf<std::int64_t>(status.isoChoices, [brand](std::int64_t code) { return isoFromCode(brand, code); }),
  };
}

}  // namespace orvane::camera
