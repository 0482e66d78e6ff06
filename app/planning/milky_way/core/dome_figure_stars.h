#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "common/geo/plane_point.h"
#include "map/overlays/sky_and_alignment/core/catalog_star.h"
#include "planning/milky_way/core/dome_sky_positions.h"

namespace orvane::planning {

// The bright stars of the constellation figures as the sky dome draws them.
struct DomeFigureStars {
  struct Line {
    common::PlanePoint from;
    common::PlanePoint to;
  };
  struct Star {
    common::PlanePoint at;
    double radius = 0;       // pixels, by the magnitude (domeStarRadius)
    double colourIndex = 0;  // B−V
  };
  std::vector<Line> lines;  // in segment order
  std::vector<Star> stars;  // each figure star once, in the order first named
};

// The figure lines of `segments` (star indices into `stars`) on the dome of
// `radius` around `centre` for the frame's instant and place: a line where
// both ends are above the horizon; the disc of every figure star above it,
// even where its line is not drawn. Stars of no figure are left out, and so
// are segments naming a star the list does not hold.
DomeFigureStars domeFigureStars(const std::vector<map::CatalogStar>& stars, const std::vector<map::StarSegment>& segments,
                                const HorizonStarFrame& frame, common::PlanePoint centre, double radius);

}  // namespace orvane::planning
