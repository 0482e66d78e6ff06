#pragma once

#include <vector>

#include "common/geo/geo_point.h"
#include "weather/camera_cloud/core/cloud_path_geometry.h"

namespace orvane::weather {

// Where one cloud band stands as seen from the camera. Metres; the ring centre
// is the Sun's direction as an earth-fixed unit vector.
struct CloudLevelGeometry {
  double height = 0;        // band height above sea level
  double baseRadius = 0;    // ground distance at which the band's base is on the horizon
  double anchorRadius = 0;  // the same for the band's height
  double topRadius = 0;     // the same for the band's top
  std::vector<GeoPoint> footprint{};
  Vector3 ringCentre{0, 0, 1};
};

// Half the band's depth around its height: 600 m below 3000 m, 1000 m below
// 6000 m, else 1200 m.
double cloudBandThickness(double height);

// The ground distance from an eye at `eyeAltitude` to the point below a layer at
// `layerHeight` that stands on the eye's horizon: the tangent distances of the
// two heights added (both taken as at least 0).
double horizonGroundDistance(double layerHeight, double eyeAltitude);

// The Sun's direction (azimuth from north, altitude, degrees) at `place` as an
// earth-fixed unit vector.
Vector3 sunDirectionAt(const GeoPoint& place, double sunAzimuth, double sunAltitude);
// The Sun's altitude (degrees, no refraction) seen from `place` for a fixed
// earth-fixed Sun direction, and its azimuth (degrees from north).
double sunAltitudeFrom(const GeoPoint& place, const Vector3& sunDirection);
double sunAzimuthFrom(const GeoPoint& place, const Vector3& sunDirection);

// How far below the horizon (degrees) the Sun may stand and still light a
// cloud at `height`: arccos(R / (R + height)).
double cloudDipAngle(double height);

// The angular radius (radians) of the ring around the Sun's direction on which
// clouds at `height` pass into the Earth's shadow.
double cloudShadowRingRadius(double height);

// The geometry of a band at `height` for an eye at `eyeAltitude` over `camera`
// with the Sun in `sunDirection`. The footprint is the part of the circle at
// the top radius where the Sun still lights the band's top.
CloudLevelGeometry cloudLevelGeometry(const GeoPoint& camera, double height, double eyeAltitude,
                                      const Vector3& sunDirection);

// The band is lit on its side towards the Sun and no longer on the far side:
// from the point at the anchor distance towards the Sun's azimuth the Sun
// stands above -dip - 0.6 degrees, from the opposite point at or below it.
bool hasSunlitEdge(const GeoPoint& camera, const CloudLevelGeometry& level);

}  // namespace orvane::weather
