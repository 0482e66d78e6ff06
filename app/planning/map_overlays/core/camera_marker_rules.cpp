/*
 * Decides by footprint, or by distance where there is none, whether a point stands on a marker.
 */
#include "planning/map_overlays/core/camera_marker_rules.h"

#include <algorithm>

#include "common/geo/geodesy.h"
#include "geodata/elevation/core/point_in_ring.h"

namespace orvane::planning {

bool standsOnCameraMarkerShape(const std::optional<std::vector<std::vector<common::GeoPoint>>>& footprint,
                               const common::GeoPoint& markerPoint, std::optional<double> width,
                               const common::GeoPoint& point) {
  if (footprint) {
    // One ring is enough. An empty list gives false and does not fall back to the radius.
    return std::any_of(footprint->begin(), footprint->end(), [&](const auto& ring) {
      return geodata::pointInPolygon(ring, point.latitude, point.longitude);
    });
  }
  // A width of 10 gives 5 m; a missing width gives the minimum of 1 m.
  const double radius = std::max(width.value_or(0) / 2, 1.0);
  return common::haversineDistanceMeters(point, markerPoint) < radius;
}

}  // namespace orvane::planning
