#pragma once

#include <optional>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::map {

// A box of latitudes and longitudes, degrees.
struct GeoBounds {
  double south = 0;
  double west = 0;
  double north = 0;
  double east = 0;
  friend bool operator==(const GeoBounds&, const GeoBounds&) = default;
};

// The bounds of the points; for no points south and west are +infinity and
// north and east -infinity, so that any union with them is the other box.
GeoBounds boundsOfPoints(const std::vector<common::GeoPoint>& points);
// The box holding both.
GeoBounds unionOf(const GeoBounds& a, const GeoBounds& b);

// One geometry of a KML track: its main line and its parts.
struct KmlTrackGeometry {
  std::vector<common::GeoPoint> points;
  std::vector<std::vector<common::GeoPoint>> parts;
};

// The hit index of one KML track of the tracks layer: the geometries with
// their bounds and the bounds of their parts, the union of all bounds (none
// without geometries), and the hit list that the tracks layer fills.
struct KmlOverlayIndex {
  std::vector<KmlTrackGeometry> geometries;
  std::vector<GeoBounds> geometryBounds;
  std::vector<std::vector<GeoBounds>> partBounds;
  std::optional<GeoBounds> bounds;
  std::vector<int> hits;
};

// Fills `index` for `geometries`, replacing what it held.
void buildKmlOverlayIndex(KmlOverlayIndex& index, std::vector<KmlTrackGeometry> geometries);

}  // namespace orvane::map
