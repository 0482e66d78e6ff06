#pragma once

#include <array>
#include <functional>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::weather {

using common::GeoPoint;

// Small spherical and planar helpers of the camera-cloud shapes. Angles in
// degrees, distances in metres, on the sphere of radius 6,371,000 m.

// The point `distanceM` along the great circle leaving `point` at `bearingDeg`;
// the longitude is normalised into -180..180.
GeoPoint sphericalDestination(const GeoPoint& point, double bearingDeg, double distanceM);

// Haversine distance (metres) and initial bearing (0..360) from `from` to `to`.
struct DistanceAndBearing {
  double distance = 0;
  double bearing = 0;
};
DistanceAndBearing distanceAndBearing(const GeoPoint& from, const GeoPoint& to);

// The path cut into dashes of `dashM` separated by gaps of `gapM`, the pattern
// running on across vertices; a dash keeps the path's vertices it passes.
std::vector<std::vector<GeoPoint>> dashPath(const std::vector<GeoPoint>& path, double dashM, double gapM);

// The closed ring densified to edges of at most 5 km, then cut into the runs of
// consecutive points that `keep` accepts (runs of fewer than two points are
// dropped). A ring kept everywhere comes back as one closed run.
std::vector<std::vector<GeoPoint>> densifyAndCut(const std::vector<GeoPoint>& ring,
                                                 const std::function<bool(const GeoPoint&)>& keep);

// 120 points at `radiusM` around `point`, at bearings 0, 3, ... 357.
std::vector<GeoPoint> circleAround(const GeoPoint& point, double radiusM);

// Planar offset of `point` from `origin` in metres: x east, y north.
struct PlanarOffset {
  double x = 0;
  double y = 0;
};
PlanarOffset localOffset(const GeoPoint& origin, const GeoPoint& point);
double offsetLength(const PlanarOffset& offset);

// Even-odd test of `offset` against the planar polygon (implicitly closed).
bool pointInPolygon(const std::vector<PlanarOffset>& polygon, const PlanarOffset& offset);
// The smallest distance from `offset` to an edge of the polygon; +infinity for
// an empty polygon.
double distanceToPolygonEdges(const std::vector<PlanarOffset>& polygon, const PlanarOffset& offset);

// Web Mercator tile x (with its fraction) of a longitude: (lng + 180) / 360 x
// 2^zoom for zoom 0..63, 0 for larger zooms; throws std::invalid_argument for a
// negative zoom.
double tileXFraction(int zoom, double longitude);

using Vector3 = std::array<double, 3>;
Vector3 unitVector(const Vector3& v);
Vector3 crossProduct(const Vector3& a, const Vector3& b);

// Point i (0..719) of the ring of angular radius `radiusRad` around the unit
// vector `centre` (earth-fixed: x towards 0°N 0°E, z towards the north pole).
GeoPoint ringPoint(const Vector3& centre, double radiusRad, int i);
// All 720 points of that ring.
std::vector<GeoPoint> visibilityRing(const Vector3& centre, double radiusRad);

}  // namespace orvane::weather
