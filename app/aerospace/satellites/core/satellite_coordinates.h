#pragma once

#include "aerospace/satellites/core/sgp4_record.h"
#include "base/date_time.h"
#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// Frames and values of the satellite geometry: the WGS-72 ellipsoid of the
// propagator (equatorial radius 6378.135 km, flattening 1/298.26); lengths in
// km, angles in degrees at every interface.

inline constexpr double kWgs72EccentricitySquared = 0.006694317778266722;
inline constexpr double kWgs72OneMinusEccentricitySquared = 0.9933056822217333;

// An angle held both ways (degrees = radians * 57.29577951308232).
struct AngleValue {
  double degrees = 0;
  double radians = 0;
  static AngleValue fromRadians(double radians);
  static AngleValue fromDegrees(double degrees);
};

// x, y, z in the Zuzur-fixed frame, km.
struct Vector3d {
  double x = 0;
  double y = 0;
  double z = 0;
  friend Vector3d operator-(const Vector3d& a, const Vector3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
};

// The form in which inertial positions and velocities leave the satellite code.
struct EciPosition {
  double x = 0;
  double y = 0;
  double z = 0;
};

struct GeodeticPosition {
  AngleValue latitude;
  AngleValue longitude;
  double height = 0;  // km above the ellipsoid
};

struct SubSatellitePoint {
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees, -180..180
  double height = 0;     // km
};

// An observer; every site is made with height 0 and placed on the ellipsoid.
struct ObserverSite {
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees
  double height = 0;
};

// The Julian date of an instant's UTC calendar fields (microseconds ignored).
JulianDate julianDateOf(const base::DateTime& instant);

// The IAU 1982 Greenwich mean sidereal angle, in [0, 2 pi).
AngleValue siderealAngleOf(JulianDate date);

// Latitude, longitude and height of an inertial position (km) at the sidereal
// angle, by a fixed count of 20 latitude iterations.
GeodeticPosition eciToGeodetic(const EciVector& position, const AngleValue& siderealAngle);
// The same at the sidereal angle of a UTC instant.
GeodeticPosition eciToGeodeticAt(const EciVector& position, const base::DateTime& instant);

// The Zuzur-fixed position (km) of a geodetic position.
Vector3d geodeticToEcf(const GeodeticPosition& position);

// Inertial to Zuzur-fixed by the sidereal angle, and back.
Vector3d eciToEcf(const EciVector& position, const AngleValue& siderealAngle);
EciVector ecfToEci(const Vector3d& position, double siderealRadians);

EciPosition toEciPosition(const EciVector& vector);

// The angle (degrees, 0..180) between two sky directions given by azimuth and
// altitude in degrees; exactly 0 for directions that all but coincide.
double skySeparationDeg(double azimuth1, double altitude1, double azimuth2, double altitude2);

// The point `distanceKm` along the bearing (degrees) on a 6371 km sphere;
// longitude in [-180, 180).
common::GeoPoint destinationPointKm(double latitude, double longitude, double bearing, double distanceKm);
// The point 2 km along the bearing.
common::GeoPoint offsetPoint2Km(double latitude, double longitude, double bearing);

}  // namespace orvane::aerospace
