#pragma once

#include <optional>

#include "viewfinder/overlays/core/lens_projection_state.h"

namespace orvane::viewfinder {

// A lens profile's field of view as the sky overlay reads it: its
// projection, its horizontal and vertical field of view (degrees, each
// possibly missing) and its one field-of-view value, diagonal or horizontal.
struct LensFieldOfViewProfile {
  LensProjection projection = LensProjection::rectilinear;
  std::optional<double> horizontal;
  std::optional<double> vertical;
  double fieldOfView = 0;  // degrees; 0 when the profile gives none
  bool diagonal = true;    // else the value is horizontal
};

// A camera frame's pixel size.
struct FrameSize {
  double width = 0;
  double height = 0;
};

// What the sky overlay's field of view depends on.
struct SkyOverlayCamera {
  bool focalLengthMode = false;
  double focalLengthMm = 26.4;  // used in focal-length mode
  std::optional<LensFieldOfViewProfile> profile;
  std::optional<FrameSize> frame;
};

// The defaults of a 26.4 mm lens on a 36 × 24 mm frame: 2 atan2(36, 52.8)
// and 2 atan2(24, 52.8) degrees.
inline constexpr double kDefaultHorizontalFov = 68.57375395441794;
inline constexpr double kDefaultVerticalFov = 48.88790956083307;

// The horizontal and vertical field of view (degrees) of the sky overlay's
// lens projection in a view of `viewWidth` × `viewHeight`: from the focal
// length on a 36 × 24 mm frame, or from the lens profile (a fisheye's value
// spread over a 3 : 2 frame); then fitted to the frame's aspect and to the
// view's, the frame's side turned with the view. A value that is not finite
// or lies outside 0.25 (focal-length mode, else 5) … 170 degrees (220 for a
// fisheye) falls back to its default.
CameraFieldOfView cameraFieldOfView(const SkyOverlayCamera& camera, double viewWidth, double viewHeight);

}  // namespace orvane::viewfinder
