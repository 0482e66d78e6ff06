/*
 * Works out the two angles in stages: a base from the focal length or the profile, a fisheye
 * override, a fit to the frame and view shapes, and last a range check on each angle. Until the
 * fit turns them, horizontal belongs to the frame's longer side.
 */
#include "viewfinder/overlays/core/camera_field_of_view.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace orvane::viewfinder {

namespace {

// The diagonal of a 3 : 2 frame whose height is 1.
constexpr double kThreeTwoDiagonal = 1.8027756377319946;

double degrees(double radians) { return radians * 180 / std::numbers::pi; }
double radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

CameraFieldOfView cameraFieldOfView(const SkyOverlayCamera& camera, double viewWidth, double viewHeight) {
  const bool rectilinear = !camera.profile || camera.profile->projection == LensProjection::rectilinear;
  double horizontal = kDefaultHorizontalFov;
  double vertical = kDefaultVerticalFov;
  if (camera.focalLengthMode) {
    // A 50 mm lens gives about 39.6° by 27.0°.
    horizontal = degrees(2 * std::atan2(36.0, 2 * camera.focalLengthMm));
    vertical = degrees(2 * std::atan2(24.0, 2 * camera.focalLengthMm));
  } else if (camera.profile) {
    horizontal = camera.profile->horizontal.value_or(kDefaultHorizontalFov);
    vertical = camera.profile->vertical.value_or(kDefaultVerticalFov);
  }
  if (camera.profile && !rectilinear && camera.profile->fieldOfView > 0) {
    const double d = camera.profile->fieldOfView;
    if (camera.profile->diagonal) {
      // The angle is shared out in proportion to length on the frame, not by tangents: a 180°
      // diagonal becomes about 149.8° by 99.8°.
      horizontal = 1.5 * d / kThreeTwoDiagonal;
      vertical = d / kThreeTwoDiagonal;
    } else {
      horizontal = d;
      vertical = d / 1.5;
    }
  }

  if (camera.frame && camera.profile) {
    const FrameSize& frame = *camera.frame;
    const double longer = std::max(frame.width, frame.height);
    const double shorter = std::min(frame.width, frame.height);
    const double aspect = longer / shorter;
    if (rectilinear && std::isfinite(aspect) && aspect > 0) {
      // Keeps the horizontal angle and derives the vertical from the real frame shape: 68.57° on a
      // 4 : 3 frame gives about 54.17°.
      vertical = degrees(2 * std::atan(std::tan(radians(horizontal) / 2) / aspect));
    }
    const bool viewLandscape = viewWidth >= viewHeight;
    const bool frameLandscape = frame.width >= frame.height;
    // A square counts as landscape on both sides of this test.
    if (viewLandscape != frameLandscape) std::swap(horizontal, vertical);
    const double frameAspect = viewLandscape ? longer / shorter : shorter / longer;
    const double viewAspect = viewWidth / viewHeight;
    // The side that overflows the view is cropped. A 1.5 frame in a view of aspect 2 keeps its
    // width, and 48.89° of height shrinks to about 37.65°.
    if (frameAspect < viewAspect) {
      vertical = degrees(2 * std::atan(std::tan(radians(vertical) / 2) * frameAspect / viewAspect));
    } else if (frameAspect > viewAspect) {
      horizontal = degrees(2 * std::atan(std::tan(radians(horizontal) / 2) * viewAspect / frameAspect));
    }
  }

  const double lower = camera.focalLengthMode ? 0.25 : 5;
  const double upper = rectilinear ? 170 : 220;
  // Out-of-range values are replaced, not clamped, and each angle is judged alone. This runs after
  // the fit, so a default put in here is not fitted.
  const auto bounded = [&](double value, double fallback) {
    return std::isfinite(value) && value >= lower && value <= upper ? value : fallback;
  };
  return {bounded(horizontal, kDefaultHorizontalFov), bounded(vertical, kDefaultVerticalFov)};
}

}  // namespace orvane::viewfinder
