/*
 * Settles the ground first, then the camera's elevation, then the eye's altitude, each step using
 * the one before.
 */
#include "viewfinder/scene_loading/core/terrain_camera_stance.h"

#include <algorithm>

namespace orvane::viewfinder {
namespace {

constexpr double kClearance = 0.5;  // m: a camera this far above the ground is taken as stated

}  // namespace

TerrainCameraStance terrainCameraStance(const TerrainCameraInputs& in) {
  TerrainCameraStance stance;
  const std::optional<double> probed = in.probedGround ? in.probedGround : in.gridGround;
  const std::optional<double> ground = probed ? probed : in.fallbackGround;
  stance.groundKnown = ground.has_value();
  const double g = stance.ground = ground.value_or(0);
  const std::optional<double> s = in.statedElevation;
  // With unknown ground there is nothing to raise the camera to, so a stated elevation stands.
  const bool asStated = !stance.groundKnown || in.flattenBelowGround;
  if (!s) {
    stance.cameraElevation = g;
  } else if (asStated || *s >= g + kClearance) {
    stance.cameraElevation = *s;
  } else {
    stance.cameraElevation = std::max(*s, g);
  }
  const double e = stance.eyeHeight = in.eyeHeight ? std::max(*in.eyeHeight, kClearance) : 1.5;
  double base = stance.cameraElevation;
  if (s) {
    // The eye may clear the ground though the camera does not. With ground 100 and eye height 1.5,
    // a stated 99.4 puts the eye at 100.9; a stated 98 is raised to 100 and gives 101.5.
    base = asStated || *s + e >= g + kClearance ? *s : std::max(*s, g);
  } else if (ground) {
    base = *ground;
  }
  stance.eyeAltitude = std::max(base + e, stance.cameraElevation + kClearance);
  return stance;
}

}  // namespace orvane::viewfinder
