/*
 * Fits the shared exposure settings to the exposure ranges a camera reports. Each range is
 * screened first, and its ends are then moved to ladder steps or standard ISO numbers and stored
 * as the capture limits. After that the preferred aperture, the ISO and the highest usable ISO are
 * clamped into the camera's own range. A setter runs, and the change is counted, only where the
 * wanted value differs from the present one.
 */
#include "planning/photo_calculators/camera/camera_limits_reading.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/numeric_helpers.h"
#include "common/settings/core/exposure_ladders.h"
#include "common/settings/exposure_settings.h"

namespace orvane::planning {
namespace {

// Doubles closer than this count as equal, so rounding noise neither calls a setter nor raises the
// count of changes.
constexpr double kSameValue = 1e-9;

// A range the read can use: both ends known numbers, the minimum not above the maximum.
template <typename T>
std::optional<camera::CameraValueRange<T>> usable(const std::optional<camera::CameraValueRange<T>>& range) {
  if (!range) return std::nullopt;
  // Both ends are checked as doubles so that one template serves the fractional ranges and the
  // whole-number ISO range. Equal ends pass, since a range of one value is still usable.
  const auto lo = static_cast<double>(range->minimum);
  const auto hi = static_cast<double>(range->maximum);
  if (!std::isfinite(lo) || !std::isfinite(hi) || lo > hi) return std::nullopt;
  return range;
}

double shutterRung(double seconds) { return base::snapToNearest(common::kShutterSpeedLadder, seconds); }
double apertureRung(double fNumber) { return base::snapToNearest(common::kFNumberLadder, fNumber); }

}  // namespace

ShootLimits currentShootLimits() {
  const common::ExposureSettings& s = common::exposureSettings();
  return {.highestIso = s.highestIso.value(),
          .lowestIso = s.lowestIso.value(),
          .narrowestAperture = s.narrowestAperture.value(),
          .widestAperture = s.widestAperture.value(),
          .longestShutter = s.longestShutter.value(),
          .shortestShutter = s.shortestShutter.value()};
}

int readLimitsFromCamera(const camera::CameraExposureRanges& camera) {
  const common::ExposureSettings& s = common::exposureSettings();
  int changed = 0;
  auto setDouble = [&](double current, double wanted, void (*setter)(double)) {
    if (std::abs(current - wanted) >= kSameValue) {
      setter(wanted);
      ++changed;
    }
  };
  auto setIso = [&](std::int64_t current, std::int64_t wanted, void (*setter)(std::int64_t)) {
    if (current != wanted) {
      setter(wanted);
      ++changed;
    }
  };
  // The three ranges are screened apart from each other, so a camera without a usable shutter
  // range still has its aperture and ISO read.
  const auto shutter = usable(camera.shutter);
  const auto aperture = usable(camera.aperture);
  const auto iso = usable(camera.iso);
  if (shutter) {
    setDouble(s.longestShutter.value(), shutterRung(shutter->maximum), common::setLongestShutter);
    setDouble(s.shortestShutter.value(), shutterRung(shutter->minimum), common::setShortestShutter);
  }
  if (aperture) {
    // A smaller f-number is a wider opening, so the range's minimum feeds the widest limit: 2.8 to
    // 22 gives the widest from 2.8 and the narrowest from 22.
    setDouble(s.widestAperture.value(), apertureRung(aperture->minimum), common::setWidestAperture);
    setDouble(s.narrowestAperture.value(), apertureRung(aperture->maximum), common::setNarrowestAperture);
  }
  if (iso) {
    setIso(s.lowestIso.value(), common::nearestStandardIso(iso->minimum), common::setLowestIso);
    setIso(s.highestIso.value(), common::nearestStandardIso(iso->maximum), common::setHighestIso);
  }
  if (aperture) {
    const double preferred = s.aperture.value();
    // The bounds are the camera's own ends, not the ladder steps stored above. std::clamp needs
    // its lower bound not above the upper one, which the screening has ensured. A preferred 1.8 in
    // a range of 2.8 to 22 becomes 2.8.
    const double clamped = std::clamp(preferred, aperture->minimum, aperture->maximum);
    if (std::abs(preferred - clamped) >= kSameValue) {
      common::setExposureApertureSnapped(clamped);
      ++changed;
    }
  }
  if (iso) {
    setIso(s.iso.value(), std::clamp(s.iso.value(), iso->minimum, iso->maximum), common::setIsoSetting);
    // A highest usable ISO of 12800 on a camera that ends at 6400 comes down to 6400; a value
    // already inside the range stays and is not counted.
    setIso(s.maxUsableIso.value(), std::clamp(s.maxUsableIso.value(), iso->minimum, iso->maximum),
           common::setMaxUsableIso);
  }
  return changed;
}

}  // namespace orvane::planning
