#pragma once

#include "common/geo/datum_tile_source.h"
#include "common/geo/geo_point.h"
#include "common/geo/web_mercator.h"

namespace orvane::map {

// The coordinate reference of a raster map: Web Mercator ("EPSG:3857") or the
// BD-09 Mercator of Baidu's tiles ("BD:09").
enum class MapCrs { epsg3857, bd09 };

// "EPSG:3857" or "BD:09".
const char* crsName(MapCrs crs);

// A point (in the map's own datum) -> world pixels at zoom 0. Web Mercator:
// the 256-pixel world square, y south from the top. BD-09: Baidu Mercator
// metres scaled by 2^-18, y south from the equator, so that tile (x, y, z)
// covers pixels 256x..256(x+1) at zoom z like a Web Mercator tile.
common::PlanePoint projectToWorld(MapCrs crs, const common::GeoPoint& point);
// World pixels at zoom 0 -> the point in the map's datum.
common::GeoPoint unprojectFromWorld(MapCrs crs, const common::PlanePoint& world);

// Whether the world repeats every 256 pixels (at zoom 0) east to west.
bool wrapsHorizontally(MapCrs crs);

// Web Mercator world pixels at zoom 0 -> latitude and longitude.
common::GeoPoint webMercatorUnproject(const common::PlanePoint& world);

// BD-09 Mercator (x, y) -> BD-09 latitude and longitude, by the band of |y|.
common::GeoPoint bd09MercatorToLatLng(double x, double y);
// BD-09 latitude and longitude -> BD-09 Mercator: the inverse of
// bd09MercatorToLatLng, solved within its band.
common::PlanePoint latLngToBd09Mercator(const common::GeoPoint& point);

// One band of the BD-09 Mercator inverse: (longitude, latitude) of (x, y)
// with the row's coefficients, signs of x and y kept.
common::PlanePoint evaluateBaiduBand(int row, double x, double y);
// Whether |y| lies in the row's band (at or above its limit).
bool baiduBandMatches(int row, double y);

}  // namespace orvane::map
