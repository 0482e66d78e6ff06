/*
 * Turns the page's pose into the camera of the 3D tiles view and works out how much of the
 * viewport's width the simulated frame covers. The fraction is computed separately and passed into
 * threeDTilesCameraOf, which copies it unchanged.
 */
#include "viewfinder/page/core/three_d_tiles_camera_sync.h"

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {

namespace {

double degrees(double radians) { return radians * 180 / std::numbers::pi; }

}  // namespace

bool frameFractionApplies(bool rectilinear, ViewfinderBackground background) {
  return rectilinear && background != ViewfinderBackground::picture && background != ViewfinderBackground::camera;
}

double frameWidthFraction(const FrameFractionInput& input) {
  if (!frameFractionApplies(input.rectilinear, input.background)) return 1;
  // Negated comparisons also catch NaN, so a viewport without a usable size gives 1 instead of a
  // division by zero.
  if (!(input.viewportWidth > 0) || !(input.viewportHeight > 0)) return 1;
  // A view turned by a quarter lays the frame's height across the screen.
  if (input.quarterTurns % 2 != 0) return input.frameHeight / input.viewportHeight;
  // A frame 800 px wide in a 1000 px viewport gives 0.8; nothing caps the value at 1.
  return input.frameWidth / input.viewportWidth;
}

user_data::ThreeDTilesCamera threeDTilesCameraOf(const ThreeDTilesPose& pose, double frameWidthFraction) {
  return {
      .headingDeg = degrees(pose.yaw),
      .pitchDeg = degrees(pose.pitch),
      .fovYDeg = degrees(2 * std::atan(std::tan(pose.fieldOfView / 2) * pose.fieldOfViewScale)),
      .skylineEnabled = pose.skyMaskOn,
      .frameWidthFraction = frameWidthFraction,
  };
}

}  // namespace orvane::viewfinder
