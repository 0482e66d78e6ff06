/*
 * Tells which terrain vertices lie too far to the side of the view to need projecting.
 * azimuthCullingFor derives one heading and limit from the camera pose, or none, and
 * isOutsideAzimuthLimit compares a vertex azimuth with them.
 */
#include "viewfinder/scene/core/terrain_azimuth_culling.h"

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Beyond these the visible sector is too wide, or too near the zenith or
// nadir, for the azimuth alone to tell.
constexpr double kMaxTilt = 1.1;
constexpr double kMaxFieldOfView = 1.3;
constexpr double kMaxEyeOffsetSquared = 25;
constexpr double kMargin = 0.5;

}  // namespace

std::optional<AzimuthCulling> azimuthCullingFor(const ViewCameraPose& pose, ViewportSize size) {
  const double zoom = pose.projection == ViewProjectionKind::rectilinear ? pose.rectilinearZoom : 1.0;
  const double fov = pose.fieldOfView;
  const double half = std::atan(std::tan(fov / 2) * zoom);
  const double tilt = std::abs(pose.pitch) + half;
  const bool applies = pose.x * pose.x + pose.y * pose.y < kMaxEyeOffsetSquared &&
                       pose.projection != ViewProjectionKind::sphere360 && tilt < kMaxTilt && fov < kMaxFieldOfView &&
                       size.height > 0;
  if (!applies) return std::nullopt;
  double heading = std::fmod(pose.heading, kTwoPi);
  // fmod keeps the sign, so a heading of -0.5 becomes about 5.78.
  if (heading < 0) heading += kTwoPi;
  // The tilt bound above keeps the cosine over 0.45. With aspect 1.5, fov 1, zoom 1 and no pitch,
  // the limit is 0.75 / 0.878 + 0.5, about 1.35.
  const double limit = size.width / size.height * (fov / 2) * zoom / std::cos(tilt) + kMargin;
  return AzimuthCulling{heading, limit};
}

bool isOutsideAzimuthLimit(const AzimuthCulling& culling, double azimuth) {
  if (std::isnan(azimuth)) return false;
  // Azimuth 6.2 against heading 0.1 differs by 6.1, which wraps to about -0.18.
  double d = azimuth - culling.heading;
  if (d > std::numbers::pi) {
    d -= kTwoPi;
  } else if (d < -std::numbers::pi) {
    d += kTwoPi;
  }
  return std::abs(d) > culling.limit;
}

}  // namespace orvane::viewfinder
