#pragma once

#include <optional>
#include <string_view>

#include "viewfinder/painter/core/viewfinder_render_stats.h"

namespace orvane::viewfinder {

// How the scene painter draws models and buildings, cheapest first:
// near-plane clipping by moving corners, exact clipping in batches, each
// model's triangles sorted back to front, and depth-tested rasterising.
enum class ViewfinderBuildingRenderMode { simpleClips, batchedClips, orderedClips, accurateClips };

inline constexpr ViewfinderBuildingRenderMode kDefaultBuildingRenderMode = ViewfinderBuildingRenderMode::batchedClips;

std::string_view buildingRenderModeName(ViewfinderBuildingRenderMode mode);

// The last paint may have processed this many triangles and still let a long
// lens use the depth-tested drawing.
inline constexpr long long kAccurateTriangleLimit = 18000;

// What the automatic choice reads of the page.
struct BuildingRenderModeInputs {
  bool automatic = true;
  ViewfinderBuildingRenderMode storedMode = kDefaultBuildingRenderMode;
  bool rectilinear = true;
  double frameWidthMm = 36;
  double verticalFieldOfView = 0;  // radians
};

// The mode of the next painter: the stored one when the choice is manual;
// batchedClips for angular projections; accurateClips from an equivalent
// focal length of 200 mm, or from 85 mm (or an unknown length) while the last
// paint processed at most 18000 triangles or none was recorded yet; else
// batchedClips.
ViewfinderBuildingRenderMode autoBuildingRenderMode(const BuildingRenderModeInputs& page,
                                                    const std::optional<ViewfinderRenderStats>& latest);

}  // namespace orvane::viewfinder
