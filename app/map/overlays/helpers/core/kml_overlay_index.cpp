/*
 * Works out bounding boxes for KML tracks at three levels: each part, each geometry and the whole
 * overlay. buildKmlOverlayIndex refills the index in one pass, using boundsOfPoints for the boxes
 * and unionOf to join them.
 */
#include "map/overlays/helpers/core/kml_overlay_index.h"

#include <algorithm>
#include <limits>

namespace orvane::map {

// An empty list gives the inverted infinite box, which leaves any other box unchanged in unionOf.
GeoBounds boundsOfPoints(const std::vector<common::GeoPoint>& points) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  GeoBounds box{inf, inf, -inf, -inf};
  for (const auto& p : points) {
    box.south = std::min(box.south, p.latitude);
    box.west = std::min(box.west, p.longitude);
    box.north = std::max(box.north, p.latitude);
    box.east = std::max(box.east, p.longitude);
  }
  return box;
}

GeoBounds unionOf(const GeoBounds& a, const GeoBounds& b) {
  return {std::min(a.south, b.south), std::min(a.west, b.west), std::max(a.north, b.north),
          std::max(a.east, b.east)};
}

// Replaces the old contents completely. geometryBounds and partBounds run parallel to geometries,
// and bounds stays empty when there are none.
void buildKmlOverlayIndex(KmlOverlayIndex& index, std::vector<KmlTrackGeometry> geometries) {
  index.geometries = std::move(geometries);
  index.geometryBounds.clear();
  index.partBounds.clear();
  index.bounds.reset();
  index.hits.clear();
  for (const auto& geometry : index.geometries) {
    const GeoBounds box = boundsOfPoints(geometry.points);
    index.geometryBounds.push_back(box);
    std::vector<GeoBounds> parts;
    parts.reserve(geometry.parts.size());
    for (const auto& part : geometry.parts) parts.push_back(boundsOfPoints(part));
    index.partBounds.push_back(std::move(parts));
    index.bounds = index.bounds ? unionOf(*index.bounds, box) : box;
  }
}

}  // namespace orvane::map
