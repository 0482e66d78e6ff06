#pragma once

#include <optional>
#include <vector>

#include "common/geo/geo_box.h"
#include "map/overlays/core/map_shapes.h"

namespace orvane::map {

// The polygons of a region as one map view draws them: a polygon whose outer
// box misses `clip` or spans less than one pixel each way is left out; rings
// and holes crossing `clip` are cut to it, holes outside it dropped; every
// ring is thinned to 0.75 pixel; a ring (or hole) left with fewer than 3
// points is dropped. Colours, width, id and drawing order are the polygon's.
// Without a clip box nothing is cut. `metresPerPixel` must be positive.
std::vector<MapPolygon> regionPolygonsForView(const std::vector<MapPolygon>& polygons,
                                              const std::optional<common::GeoBox>& clip, double metresPerPixel);

// The box of a ring's points; none for an empty ring.
std::optional<common::GeoBox> ringBox(const std::vector<common::GeoPoint>& ring);

// The ring cut to the box (Sutherland-Hodgman on latitude and longitude):
// the part of its area inside the box, as an open ring.
std::vector<common::GeoPoint> clipRingToBox(const std::vector<common::GeoPoint>& ring, const common::GeoBox& box);

}  // namespace orvane::map
