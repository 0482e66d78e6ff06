/*
 * Derives display figures from the view settings: the azimuth in degrees and the 35 mm equivalent
 * focal length.
 */
#include "viewfinder/page/core/viewfinder_view_settings.h"

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {

double aimAzimuthDegrees(const ViewfinderViewSettings& view) {
  // fmod keeps the sign, so -90° stays -90 here and the next step makes it 270.
  const double degrees = std::fmod(view.azimuth * 180.0 / std::numbers::pi, 360.0);
  const double folded = degrees < 0 ? degrees + 360.0 : degrees;
  // fmod of a tiny negative value plus 360 rounds to 360 itself.
  return folded >= 360.0 ? 0.0 : folded;
}

std::optional<double> equivalentFocalLength35(const ViewfinderViewSettings& view, double frameWidthMm) {
  if (view.projection != ViewfinderProjection::rectilinear) return std::nullopt;
  // A 36 mm frame and a field of 1 radian give about 33 mm.
  return frameWidthMm / (2.0 * std::tan(view.fieldOfView / 2.0));
}

}  // namespace orvane::viewfinder
