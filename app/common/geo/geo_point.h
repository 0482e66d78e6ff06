#pragma once

#include <optional>
#include <string>

namespace orvane::common::inline geo {

// A latitude/longitude position in degrees (north and east positive), always in
// the WGS-84 datum inside the application. No range check or normalisation is
// done when a point is made.
struct GeoPoint {
  double latitude = 0;
  double longitude = 0;

  // Exact equality of both coordinates (a NaN coordinate is never equal).
  bool equals(const GeoPoint& other) const { return latitude == other.latitude && longitude == other.longitude; }
  bool operator==(const GeoPoint& other) const { return equals(other); }
};

// False for none or a non-finite coordinate; otherwise |latitude| ≤ 90 and
// |longitude| ≤ 180.
bool isValidLatLng(const std::optional<GeoPoint>& point);

// "lat,lng" with exactly 5 fraction digits each and no space ("39.90420,116.40740");
// digits are never localised.
std::string pointText(const GeoPoint& point);

// The point at `latitude` on the straight line (in degrees) through a and b.
GeoPoint pointAtLatitude(const GeoPoint& a, const GeoPoint& b, double latitude);
// The point at `longitude` on the straight line (in degrees) through a and b.
GeoPoint pointAtLongitude(const GeoPoint& a, const GeoPoint& b, double longitude);

// Mean of the latitudes and of the longitudes; no antimeridian handling.
GeoPoint midpointOf(const GeoPoint& a, const GeoPoint& b);

// Flat-earth offset by metres east and north (111,320 m per degree; the
// longitude scale uses |cos latitude| clamped to 0.001..1).
GeoPoint offsetByMetres(const GeoPoint& point, double eastMetres, double northMetres);

// The point reached along the WGS-84 geodesic from `point` (bearing in degrees
// clockwise from north, distance in metres).
GeoPoint destinationFrom(const GeoPoint& point, double bearingDegrees, double distanceMetres);

}  // namespace orvane::common::geo
