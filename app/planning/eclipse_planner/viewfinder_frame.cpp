/*
 * Tests whether a sky direction falls inside a circle around the camera's line of sight.
 */
#include "planning/eclipse_planner/viewfinder_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::planning {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
// Full-frame sensor width (mm), for the horizontal field of view.
constexpr double kFullFrameWidth = 36.0;

}  // namespace

bool inViewfinderFrame(double azimuth, double altitude, const std::optional<ViewfinderCamera>& camera) {
  if (!camera) return true;
  // At 50 mm this is 2 * atan(36 / 100), about 39.6 degrees, so directions up to 19.8 degrees away
  // count as inside.
  const double fieldOfView = 2 * std::atan(kFullFrameWidth / (2 * camera->focalLength35)) * kDegrees;
  const double pitch = camera->pitch / kDegrees;
  const double alt = altitude / kDegrees;
  const double cosine = std::sin(pitch) * std::sin(alt) +
                        std::cos(pitch) * std::cos(alt) * std::cos((azimuth - camera->yaw) / kDegrees);
  // Rounding can push the cosine just past 1, where acos would give NaN.
  const double distance = std::acos(std::clamp(cosine, -1.0, 1.0)) * kDegrees;
  if (std::isnan(distance)) return false;
  return distance <= fieldOfView / 2;
}

}  // namespace orvane::planning
