#pragma once

#include <optional>

namespace orvane::viewfinder {

// A point of the local frame (metres east, north, up).
struct ScenePoint {
  double east = 0;
  double north = 0;
  double up = 0;

  friend bool operator==(const ScenePoint&, const ScenePoint&) = default;
};

// Shadows reach at most this far (m) from what casts them.
inline constexpr double kMaxShadowTravel = 2500;
// Triangles whose corners all stand this close (m) to the ground cast none.
inline constexpr double kMinShadowCasterHeight = 0.4;
// Shadows lie this far (m) above the ground so the ground does not hide them.
inline constexpr double kShadowLift = 0.08;

// Where the sun (a unit vector east, north, up with up > 0) casts the shadow
// of `vertex` standing `height` metres above the ground: moved away from the
// sun by height / sun up (at most 2500 m) and set on the ground at
// `groundAt` there plus 0.08 m.
template <typename GroundAt>
ScenePoint shadowGroundPoint(const ScenePoint& vertex, double height, const ScenePoint& sun, GroundAt&& groundAt) {
  const double h = height > 0 ? height : 0.0;
  double travel = h / sun.up;
  if (!(travel <= kMaxShadowTravel)) travel = kMaxShadowTravel;
  const double east = vertex.east - sun.east * travel;
  const double north = vertex.north - sun.north * travel;
  return {east, north, groundAt(east, north) + kShadowLift};
}

}  // namespace orvane::viewfinder
