#pragma once

#include <span>

#include "common/geo/china_outline.h"

namespace orvane::common::inline geo {

// The Chinese map datums on plain latitude/longitude values, degrees,
// latitude first. GCJ-02 is the offset datum the maps of mainland China are
// drawn in; BD-09 is a further offset of GCJ-02 used by some Chinese map
// services. The point-level conversions of map_datum.h check the area first.

// A converted position: degrees.
struct LatLng {
  double latitude = 0;
  double longitude = 0;

  friend bool operator==(const LatLng&, const LatLng&) = default;
};

// True where GCJ-02 applies: inside a box around China, inside or within 5 km
// of the mainland outline, and neither in Hong Kong nor in Taiwan. A NaN
// coordinate gives false.
bool isInChinaAt(double latitude, double longitude);

// Even-odd ray casting over the edges from each vertex to the next; the ring
// is closed by its last vertex, no closing edge is added.
bool pointInPolygon(std::span<const OutlineVertex> polygon, double latitude, double longitude);

// Inside the mainland outline or within 5 km (haversineKm) of one of its edges.
bool isNearChinaOutline(double latitude, double longitude);
// Inside the Hong Kong area ring.
bool isInHongKongArea(double latitude, double longitude);
// Inside the Taiwan area ring.
bool isInTaiwanArea(double latitude, double longitude);

// Haversine distance in km on a sphere 12,742 km across.
double haversineKm(double latitude1, double longitude1, double latitude2, double longitude2);

// WGS-84 -> GCJ-02 by the published offset on the Krassovsky ellipsoid; no area check.
LatLng wgs84ToGcj02LatLng(double latitude, double longitude);
// GCJ-02 -> WGS-84 by two fixed-point steps (well under a metre); no area check.
LatLng gcj02ToWgs84LatLng(double latitude, double longitude);
// BD-09 -> GCJ-02; no area check.
LatLng bd09ToGcj02LatLng(double latitude, double longitude);
// GCJ-02 -> BD-09; no area check.
LatLng gcj02ToBd09LatLng(double latitude, double longitude);

}  // namespace orvane::common::geo
