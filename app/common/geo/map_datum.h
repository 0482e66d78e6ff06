#pragma once

#include <optional>

#include "common/geo/geo_point.h"

namespace orvane::common::inline geo {

// The datum a map tile source draws in.
enum class HomeMapTileCoordinateSystem { wgs, gcj, bd09 };

// True when the point (in any of the three datums) lies in mainland China:
// inside a bounding box, inside the mainland outline or within 5 km of it, and
// neither in Hong Kong nor in Taiwan. A NaN coordinate gives false.
bool isInChina(const GeoPoint& point);

// WGS-84 -> GCJ-02; points outside mainland China come back unchanged.
GeoPoint wgs84ToGcj02(const GeoPoint& wgs);
// GCJ-02 -> WGS-84 (two fixed correction steps); points outside come back unchanged.
GeoPoint gcj02ToWgs84(const GeoPoint& gcj);
// BD-09 -> WGS-84; points outside come back unchanged.
GeoPoint bd09ToWgs84(const GeoPoint& bd09);
// WGS-84 -> BD-09; points outside come back unchanged.
GeoPoint wgs84ToBd09(const GeoPoint& wgs);

// A point in `system` -> WGS-84.
GeoPoint datumToWgs84(HomeMapTileCoordinateSystem system, const GeoPoint& point);
// A WGS-84 point -> `system`.
GeoPoint wgs84ToDatum(HomeMapTileCoordinateSystem system, const GeoPoint& point);

// The display datum: GCJ-02 inside mainland China, WGS-84 elsewhere.
GeoPoint toDisplayDatum(const GeoPoint& wgs);

// A point picked on the home map -> WGS-84: converted from GCJ-02 when the
// selected base-map style draws in GCJ-02; otherwise (no style, WGS-84 or
// BD-09 style) the point itself.
GeoPoint mapPointToWgs84(const GeoPoint& picked, std::optional<HomeMapTileCoordinateSystem> styleSystem);

}  // namespace orvane::common::geo
