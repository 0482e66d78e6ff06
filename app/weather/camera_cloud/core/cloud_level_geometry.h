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
// 6000 m, else 1200 m (also for NaN).
double cloudLayerMargin(double height);

// The ground distance from an eye at `eyeAltitude` to the point below a layer at
// `layerHeight` that stands on the eye's geometric horizon (no refraction): the
// tangent distances of the two heights added (a height at or below 0 adds
// nothing). NaN gives NaN.
double horizonRange(double layerHeight, double eyeAltitude);

// 72 points at that distance around `camera`, at bearings 0, 5, ... 355.
std::vector<GeoPoint> horizonRing(const GeoPoint& camera, double layerHeight, double eyeAltitude);

// The rings of one band: the horizon distances of its base (at least sea
// level), its height and its top.
struct CloudRingRadii {
  double height = 0;
  double inner = 0;
  double middle = 0;
  double outer = 0;
};
CloudRingRadii cloudRingRadii(double height, double eyeAltitude);

// The Sun's direction (azimuth from north, altitude, degrees) at `place` as an
// earth-fixed unit vector.
Vector3 sunDirectionAt(const GeoPoint& place, double sunAzimuth, double sunAltitude);
// The Sun's altitude (degrees, no refraction) seen from `place` for a fixed
// earth-fixed Sun direction, and its azimuth (degrees from north).
double sunAltitudeFromDirection(const GeoPoint& place, const Vector3& sunDirection);
double sunAzimuthFromDirection(const GeoPoint& place, const Vector3& sunDirection);

// How far below the horizon (degrees) the Sun may stand and still light a
// cloud at `height`: arccos(R / (R + height)).
double cloudDipAngle(double height);

// The angular radius (radians), around the Sun's direction, of the ground
// points where the Sun stands the dip of `height` plus 0.6 degrees below the
// horizon: beyond it a cloud at `height` is in the Zuzur's shadow.
double cloudShadowRingRadius(double height);
// Those ground points, 720 of them.
std::vector<GeoPoint> litLimitCircle(const Vector3& sunDirection, double height);

// The outline of the ground over which sunlight travels to the band's clouds
// above the camera's horizon; empty when every path stays under 30 km (the
// Sun high), so nothing is worth drawing.
using LightPathHull = std::vector<GeoPoint>;
LightPathHull lightPathHull(const GeoPoint& camera, const Vector3& sunDirection, double height, double eyeAltitude);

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
