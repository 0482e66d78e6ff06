#pragma once

#include <optional>
#include <vector>

#include "common/geo/plane_point.h"
#include "common/geo/plane_rect.h"
#include "user_data/threed_tiles/core/three_d_tiles_page_message.h"

namespace orvane::viewfinder {

// Where the drawn sky may show over the 3D tiles, so that it never covers
// their buildings and terrain: a union of rectangles, or the polygon above
// the skyline. An empty shape of the rectangle kind shows nothing.
struct TilesSkyClip {
  std::vector<common::PlaneRect> rectangles;
  std::vector<common::PlanePoint> polygon;  // used when not empty
};

// The clip for a viewport of `width` × `height`, from the first that is
// known of: the tiles' sky coverage (each row's sky spans), their skyline
// (the region above it, lowered by 3 px; the whole viewport for fewer than
// two points), or the part above the geometric horizon for the view's pitch
// (radians) and vertical field of view (degrees).
TilesSkyClip threeDTilesSkyClip(const std::optional<user_data::SkyCoverage>& coverage,
                                const std::optional<std::vector<user_data::SkylinePoint>>& skyline, double pitch,
                                double verticalFovDeg, double width, double height);

}  // namespace orvane::viewfinder
