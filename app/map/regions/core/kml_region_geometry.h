#pragma once

#include <optional>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"
#include "map/regions/core/kml_region_set.h"

namespace orvane::map {

// The map zoom that shows the region set's outer rings whole: log2(360 /
// span) - 1 for the larger of the latitude and longitude spans (degrees, at
// least 0.001), clamped to 1..16. 16 for a set without points.
double kmlRegionFitZoom(const KmlRegionSet& set);

// The same zoom for a box of points.
double fitZoomOfBox(const common::GeoBox& box);

// The middle of the bounding box of the set's outer-ring points; (0, 0) for
// a set without points.
common::GeoPoint kmlRegionCenter(const KmlRegionSet& set);

// A ring thinned with Douglas-Peucker on a local plane around its first point
// (tolerance in metres): the input itself when it has 8 points or fewer or the
// tolerance is not positive; none when fewer than 3 points survive or every
// point lies on the first. A closed ring stays closed.
std::optional<std::vector<common::GeoPoint>> simplifyRing(const std::vector<common::GeoPoint>& points,
                                                          double toleranceMetres);

// b when a is none, else the smallest box holding both.
common::GeoBox unionBounds(const std::optional<common::GeoBox>& a, const common::GeoBox& b);

}  // namespace orvane::map
