#pragma once

#include <cstdint>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/overlays/core/map_shapes.h"

namespace orvane::map {

// The circle of confusion of the 36 × 24 mm sensor: its diagonal / 1500, mm.
inline constexpr double kFullFrameCircleOfConfusionMm = 0.028844410203711916;

inline constexpr std::uint32_t kDofFarColour = 0xFF0A84FF;
inline constexpr std::uint32_t kDofHyperColour = 0xFFFF9F0A;
inline constexpr std::uint32_t kDofFocusColour = 0xFFAF52DE;
inline constexpr std::uint32_t kDofNearColour = 0xFF34C759;

// The planned shot's depth of field.
struct DepthOfFieldShot {
  double focalMm = 35;
  // Metres; not finite (infinity or not-a-number) when no focus distance is set.
  double focusM = 10;
  double fNumber = 8;
  double circleOfConfusionMm = kFullFrameCircleOfConfusionMm;
};

// The radii of the sharp zone, metres: far and near limit, hyperfocal
// distance; the far limit is infinite while the focus lies at or beyond the
// hyperfocal distance, and without a focus distance the near limit is the
// hyperfocal distance.
struct DepthOfFieldRadii {
  double farM = 0;
  double hyperfocalM = 0;
  double focusM = 0;
  double nearM = 0;
};
DepthOfFieldRadii depthOfFieldRadii(const DepthOfFieldShot& shot);

// The circles around the camera pin, in drawing order: "dof_far",
// "dof_hyper", "dof_focus" (with a focus distance), "dof_near"; a radius
// that is infinite, not a number, or not above 0 gives no circle.
std::vector<MapPolygon> depthOfFieldCircles(const common::GeoPoint& pin, const DepthOfFieldShot& shot);

}  // namespace orvane::map
