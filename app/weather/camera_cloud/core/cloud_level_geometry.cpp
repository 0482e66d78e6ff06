/*
 * Turns a band height, an eye altitude and the Sun's direction into shapes on the ground around a
 * camera. The Sun is carried as one earth-fixed vector: sunDirectionAt makes it from the angles at
 * one place, and the altitude and azimuth functions read it back in the local frame of another.
 * Heights become ground distances through horizonRange and angles through cloudDipAngle, on the
 * same sphere. cloudLevelGeometry gathers the radii and the lit footprint of a band, and
 * hasSunlitEdge expects a level filled that way, with the Sun's direction in ringCentre.
 */
#include "weather/camera_cloud/core/cloud_level_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"
#include "weather/camera_cloud/core/camera_cloud_geometry.h"
#include "weather/camera_cloud/core/sunlight_path.h"

namespace orvane::weather {
namespace {

constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kEarthRadius = common::kSphereRadiusMetres;
constexpr int kHorizonRingPoints = 72;
// A light path shorter than this everywhere leaves no outline worth drawing.
constexpr double kShortestDrawnPath = 30'000;

struct LocalFrame {
  Vector3 east;
  Vector3 north;
  Vector3 up;
};

LocalFrame frameAt(const GeoPoint& place) {
  const double lat = place.latitude * kRadians;
  const double lng = place.longitude * kRadians;
  // Three perpendicular unit vectors in earth-fixed axes. At 0°N 0°E they are east (0, 1, 0),
  // north (0, 0, 1) and up (1, 0, 0).
  return {{-std::sin(lng), std::cos(lng), 0},
          {-std::sin(lat) * std::cos(lng), -std::sin(lat) * std::sin(lng), std::cos(lat)},
          {std::cos(lat) * std::cos(lng), std::cos(lat) * std::sin(lng), std::sin(lat)}};
}

double dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

double cloudLayerMargin(double height) {
  if (height < 3000) return 600;
  if (height < 6000) return 1000;
  return 1200;
}

double horizonRange(double layerHeight, double eyeAltitude) {
  // The arccos is the angle at the earth's centre between the viewer and the tangent point; 1460 m
  // gives about 136 km. Raising negative heights to 0 keeps the ratio at most 1, above which acos
  // gives NaN. The height must stay the first argument of std::max, which then hands a NaN on.
  const auto tangent = [](double h) { return kEarthRadius * std::acos(kEarthRadius / (kEarthRadius + std::max(h, 0.0))); };
  return tangent(eyeAltitude) + tangent(layerHeight);
}

std::vector<GeoPoint> horizonRing(const GeoPoint& camera, double layerHeight, double eyeAltitude) {
  const double distance = horizonRange(layerHeight, eyeAltitude);
  std::vector<GeoPoint> ring;
  ring.reserve(kHorizonRingPoints);
  for (int j = 0; j < kHorizonRingPoints; ++j) ring.push_back(sphericalDestination(camera, j * 5.0, distance));
  return ring;
}

CloudRingRadii cloudRingRadii(double height, double eyeAltitude) {
  const double margin = cloudLayerMargin(height);
  // A band at 1460 m has a margin of 600 m, so its rings belong to 860, 1460 and 2060 m.
  return {.height = height,
          .inner = horizonRange(std::max(height - margin, 0.0), eyeAltitude),
          .middle = horizonRange(height, eyeAltitude),
          .outer = horizonRange(height + margin, eyeAltitude)};
}

Vector3 sunDirectionAt(const GeoPoint& place, double sunAzimuth, double sunAltitude) {
  const LocalFrame frame = frameAt(place);
  const double az = sunAzimuth * kRadians;
  const double alt = sunAltitude * kRadians;
  // cos(alt) is the horizontal share of the direction, split by the azimuth into east and north;
  // azimuth 90 with altitude 0 points due east.
  const double e = std::cos(alt) * std::sin(az);
  const double n = std::cos(alt) * std::cos(az);
  const double u = std::sin(alt);
  Vector3 direction{};
  for (std::size_t k = 0; k < 3; ++k) direction[k] = e * frame.east[k] + n * frame.north[k] + u * frame.up[k];
  return unitVector(direction);
}

double sunAltitudeFromDirection(const GeoPoint& place, const Vector3& sunDirection) {
  // Rounding can push the product of two unit vectors just past 1, where asin would give NaN.
  return std::asin(std::clamp(dot(frameAt(place).up, sunDirection), -1.0, 1.0)) / kRadians;
}

double sunAzimuthFromDirection(const GeoPoint& place, const Vector3& sunDirection) {
  const LocalFrame frame = frameAt(place);
  const double azimuth = std::atan2(dot(frame.east, sunDirection), dot(frame.north, sunDirection)) / kRadians;
  // atan2 gives -180..180; the turn added brings -90 to 270 and leaves 90 at 90.
  return std::fmod(azimuth + 360.0, 360.0);
}

double cloudDipAngle(double height) {
  return std::acos(kEarthRadius / (kEarthRadius + std::max(height, 0.0))) / kRadians;
}

double cloudShadowRingRadius(double height) {
  const double below = (cloudDipAngle(height) + kSunAltitudeOffsetDeg) * kRadians;
  // The Sun stands at altitude -below on the circle 90 degrees plus below away from the point
  // under it, and arccos(sin(-below)) is that sum. For 4200 m the dip is about 2.08 degrees, so
  // the radius is about 92.68 degrees.
  return std::acos(std::clamp(std::sin(-below), -1.0, 1.0));
}

std::vector<GeoPoint> litLimitCircle(const Vector3& sunDirection, double height) {
  return visibilityRing(sunDirection, cloudShadowRingRadius(height));
}

LightPathHull lightPathHull(const GeoPoint& camera, const Vector3& sunDirection, double height, double eyeAltitude) {
  const std::vector<GeoPoint> ring = horizonRing(camera, height, eyeAltitude);
  std::vector<GeoPoint> samples{camera};
  samples.reserve(1 + 3 * ring.size());
  // Samples lie at one third, two thirds and the whole of the horizon distance, 216 besides the
  // camera. The last round takes the ring points as they are.
  for (int k = 1; k <= 3; ++k) {
    for (const GeoPoint& edge : ring) {
      if (k == 3) {
        samples.push_back(edge);
        continue;
      }
      const DistanceAndBearing towards = distanceAndBearing(camera, edge);
      samples.push_back(sphericalDestination(camera, towards.bearing, towards.distance * k / 3));
    }
  }
  std::vector<GeoPoint> points;
  double longest = 0;
  for (const GeoPoint& sample : samples) {
    const SunlightPath path = sunlightPath(height, sunAltitudeFromDirection(sample, sunDirection));
    points.push_back(sample);
    // A sample whose path has no length still counts towards the outline, but adds no second
    // point.
    if (path.distance > 0) {
      points.push_back(sphericalDestination(sample, sunAzimuthFromDirection(sample, sunDirection), path.distance));
    }
    longest = std::max(longest, path.distance);
  }
  // The longest path decides for the whole band: a single sample reaching 30 km is enough to
  // return the outline of all points.
  if (!(longest >= kShortestDrawnPath)) return {};
  return convexOutlineAround(camera, points);
}

CloudLevelGeometry cloudLevelGeometry(const GeoPoint& camera, double height, double eyeAltitude,
                                      const Vector3& sunDirection) {
  const double thickness = cloudLayerMargin(height);
  const CloudRingRadii radii = cloudRingRadii(height, eyeAltitude);
  CloudLevelGeometry level{.height = height,
                           .baseRadius = radii.inner,
                           .anchorRadius = radii.middle,
                           .topRadius = radii.outer,
                           .footprint = {},
                           .ringCentre = sunDirection};
  // The farthest the band can be seen is where its top stands on the horizon;
  // the footprint is the part of that circle whose cloud tops the Sun lights.
  const double dip = cloudDipAngle(height + thickness);
  // Points stay in bearing order from north, so a lit arc that spans north is split between the
  // end and the start of the footprint. It is empty when no point is lit.
  for (const GeoPoint& point : circleAround(camera, level.topRadius)) {
    if (sunAltitudeFromDirection(point, sunDirection) > -dip) level.footprint.push_back(point);
  }
  return level;
}

bool hasSunlitEdge(const GeoPoint& camera, const CloudLevelGeometry& level) {
  const double limit = -cloudDipAngle(level.height) - 0.6;
  const double towards = sunAzimuthFromDirection(camera, level.ringCentre);
  const GeoPoint near = sphericalDestination(camera, towards, level.anchorRadius);
  const GeoPoint far = sphericalDestination(camera, towards + 180, level.anchorRadius);
  // A fully lit band fails the second test and a fully dark one the first. For 4200 m seen from
  // sea level the limit is about -2.68: with the Sun at -2 over the camera, the near point sees it
  // at about 0.08 and the far one at -4.08, so the edge exists. With the Sun at 0 the far point
  // sees -2.08 and there is none.
  return sunAltitudeFromDirection(near, level.ringCentre) > limit &&
         sunAltitudeFromDirection(far, level.ringCentre) <= limit;
}

}  // namespace orvane::weather
