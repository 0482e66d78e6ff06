/*
 * Does the ground geometry for the transit code: distances to a centre line, point-in-outline
 * tests, bearings and destinations on the ellipsoid. Short distances and region tests use flat
 * frames in km, and wrapLongitude keeps these whole across the antimeridian. The projection has to
 * be centred by initLocalTangentProjection before project gives useful values, as insideRegion
 * does around the tested place. vincentyDestination works on the ellipsoid itself and iterates to
 * its result.
 */
#include "aerospace/satellites/core/transit_geodesy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/angle_math.h"
#include "common/geo/china_datums.h"

namespace orvane::aerospace {

namespace {

using base::toDegrees;
using base::toRadians;

constexpr double kWgs84A = 6378137.0;
constexpr double kWgs84B = 6356752.314245179;
constexpr double kWgs84F = 0.0033528106647474805;
constexpr double kWgs84OneMinusF = 0.9966471893352525;
constexpr double kKmPerDegree = 111.19;

// The result includes -180 but not 180: 190 becomes -170 and 180 becomes -180. The floor modulo
// keeps this true for negative input as well.
double wrapLongitude(double longitude) { return base::floorModulo(longitude + 540, 360) - 180; }

}  // namespace

std::array<double, 2> LocalTangentProjection::project(double latitude, double longitude) const {
  // The difference is wrapped, not the longitudes, so from an origin at 179.9 a point at -179.9
  // lies 0.2 degrees east and not 359.8 west.
  return {wrapLongitude(longitude - originLongitude) * kmPerDegreeLongitude, (latitude - originLatitude) * 111.195};
}

double pointSegmentDistanceKm(double latitude, double longitude, double startLatitude, double startLongitude,
                              double endLatitude, double endLongitude) {
  const double scale = kKmPerDegree * std::cos(toRadians(startLatitude));
  const double x = wrapLongitude(longitude - startLongitude) * scale;
  const double y = (latitude - startLatitude) * kKmPerDegree;
  const double sx = wrapLongitude(endLongitude - startLongitude) * scale;
  const double sy = (endLatitude - startLatitude) * kKmPerDegree;
  const double lengthSquared = sx * sx + sy * sy;
  // t is the place's projection along the segment, 0 at the start and 1 at the end. A segment of
  // no length takes 0, which avoids 0 / 0. From (0, 0) to (10, 0), the place (13, 4) gives 1.3,
  // clamped to 1, and a distance of 5.
  const double t = lengthSquared == 0 ? 0 : std::clamp((x * sx + y * sy) / lengthSquared, 0.0, 1.0);
  return std::hypot(x - t * sx, y - t * sy);
}

std::optional<double> distanceToCentreLineKm(const std::optional<std::vector<LatLngPair>>& centreLine,
                                             const std::optional<LatLngPair>& nearestCentrePoint, double latitude,
                                             double longitude) {
  if (centreLine && centreLine->size() >= 2) {
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < centreLine->size(); ++i) {
      const LatLngPair& a = (*centreLine)[i];
      const LatLngPair& b = (*centreLine)[i + 1];
      // Every segment is measured in a frame at its own start, so the flat approximation does not
      // build up along a long line.
      best = std::min(best, pointSegmentDistanceKm(latitude, longitude, a[0], a[1], b[0], b[1]));
    }
    return best;
  }
  // An empty centre line matches neither this case nor the one above and falls through to the
  // nearest centre point, like a missing one.
  if (centreLine && centreLine->size() == 1) {
    return common::haversineKm(latitude, longitude, centreLine->front()[0], centreLine->front()[1]);
  }
  if (nearestCentrePoint) {
    return common::haversineKm(latitude, longitude, (*nearestCentrePoint)[0], (*nearestCentrePoint)[1]);
  }
  return std::nullopt;
}

bool insideCorridor(const std::optional<std::vector<LatLngPair>>& outline, double latitude, double longitude) {
  if (!outline || outline->size() < 3) return false;
  bool inside = false;
  const std::vector<LatLngPair>& ring = *outline;
  for (std::size_t j = 0, k = ring.size() - 1; j < ring.size(); k = j++) {
    // The edge counts when its ends lie on different sides of the place's latitude. The same
    // strict comparison at both ends makes a vertex exactly on that latitude belong to one side,
    // so it is not counted twice, and edges of constant latitude drop out before the division.
    if ((latitude < ring[j][0]) != (latitude < ring[k][0])) {
      const double crossing =
          ring[j][1] + (ring[k][1] - ring[j][1]) * (latitude - ring[j][0]) / (ring[k][0] - ring[j][0]);
      // Each crossing to the east flips the answer. For a square from 0 to 2 both ways and the
      // place (1, 1), the crossings are at 0 and 2; one lies east, so the place is inside.
      if (longitude < crossing) inside = !inside;
    }
  }
  return inside;
}

bool insideRegion(const std::vector<LatLngPair>& outline, double latitude, double longitude) {
  LocalTangentProjection projection;
  initLocalTangentProjection(projection, latitude, longitude);
  std::vector<std::array<double, 2>> xy;
  xy.reserve(outline.size());
  for (const LatLngPair& vertex : outline) xy.push_back(projection.project(vertex[0], vertex[1]));
  bool inside = false;
  // For an empty outline k starts at a wrapped-around value, but the loop does not run and the
  // answer is false.
  for (std::size_t j = 0, k = xy.size() - 1; j < xy.size(); k = j++) {
    // The place is the origin of the frame, so the ray runs along the positive x axis and the
    // tests compare with 0. Ends on different sides of the axis also keep the divisor below from
    // being zero.
    if ((xy[j][1] > 0) != (xy[k][1] > 0)) {
      const double crossing = xy[j][0] + (xy[k][0] - xy[j][0]) * (0 - xy[j][1]) / (xy[k][1] - xy[j][1]);
      if (crossing > 0) inside = !inside;
    }
  }
  return inside;
}

void initLocalTangentProjection(LocalTangentProjection& projection, double latitude, double longitude) {
  projection.originLatitude = latitude;
  projection.originLongitude = longitude;
  // The lower limit keeps a degree of longitude at 1.11 km or more near a pole, where the cosine
  // would otherwise squash x to nothing.
  projection.kmPerDegreeLongitude = 111.195 * std::clamp(std::abs(std::cos(toRadians(latitude))), 0.01, 1.0);
}

double initialBearingDeg(const common::GeoPoint& from, const common::GeoPoint& to) {
  const double phi1 = toRadians(from.latitude), phi2 = toRadians(to.latitude);
  const double dLambda = toRadians(to.longitude - from.longitude);
  const double theta = std::atan2(std::sin(dLambda) * std::cos(phi2),
                                  std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda));
  // atan2 gives -180..180; adding 360 before the remainder maps -90 to 270 and leaves 90
  // unchanged.
  return std::fmod(toDegrees(theta) + 360, 360.0);
}

common::GeoPoint vincentyDestination(double latitude, double longitude, double bearingDeg, double distanceM) {
  // Vincenty (1975), "Direct and inverse solutions of geodesics on the
  // ellipsoid", Survey Review 23.
  const double alpha1 = toRadians(bearingDeg);
  const double sinAlpha1 = std::sin(alpha1), cosAlpha1 = std::cos(alpha1);
  // The tangent of the reduced latitude, which carries the start onto the auxiliary sphere where
  // the solution works.
  const double tanU1 = kWgs84OneMinusF * std::tan(toRadians(latitude));
  const double cosU1 = 1 / std::sqrt(1 + tanU1 * tanU1), sinU1 = tanU1 * cosU1;
  const double sigma1 = std::atan2(tanU1, cosAlpha1);
  const double sinAlpha = cosU1 * sinAlpha1;
  const double cosSqAlpha = 1 - sinAlpha * sinAlpha;
  const double uSq = cosSqAlpha * (kWgs84A * kWgs84A - kWgs84B * kWgs84B) / (kWgs84B * kWgs84B);
  const double a = 1 + uSq / 16384 * (4096 + uSq * (-768 + uSq * (320 - 175 * uSq)));
  const double b = uSq / 1024 * (256 + uSq * (-128 + uSq * (74 - 47 * uSq)));
  // The first value is the arc without the correction term. The loop adds deltaSigma, which itself
  // depends on sigma, until the two agree.
  double sigma = distanceM / (kWgs84B * a);
  double cos2SigmaM = 0, sinSigma = 0, cosSigma = 0;
  for (int i = 0; i < 100; ++i) {
    cos2SigmaM = std::cos(2 * sigma1 + sigma);
    sinSigma = std::sin(sigma);
    cosSigma = std::cos(sigma);
    const double deltaSigma =
        b * sinSigma *
        (cos2SigmaM + b / 4 *
                          (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
                           b / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) * (-3 + 4 * cos2SigmaM * cos2SigmaM)));
    const double next = distanceM / (kWgs84B * a) + deltaSigma;
    const double change = std::abs(next - sigma);
    sigma = next;
    // A change of 1e-12 radians is about 6 micrometres on the ground. The cap of 100 passes ends
    // the loop even if this is not reached.
    if (change <= 1e-12) break;
  }
  // sigma was replaced after these three were computed in the loop, so they are brought up to the
  // final value before use.
  cos2SigmaM = std::cos(2 * sigma1 + sigma);
  sinSigma = std::sin(sigma);
  cosSigma = std::cos(sigma);
  const double x = sinU1 * sinSigma - cosU1 * cosSigma * cosAlpha1;
  const double phi2 = std::atan2(sinU1 * cosSigma + cosU1 * sinSigma * cosAlpha1,
                                 kWgs84OneMinusF * std::sqrt(sinAlpha * sinAlpha + x * x));
  const double lambda = std::atan2(sinSigma * sinAlpha1, cosU1 * cosSigma - sinU1 * sinSigma * cosAlpha1);
  const double c = kWgs84F / 16 * cosSqAlpha * (4 + kWgs84F * (4 - 3 * cosSqAlpha));
  // lambda is the longitude difference on the auxiliary sphere; this correction turns it into the
  // difference on the ellipsoid.
  const double l = lambda - (1 - c) * kWgs84F * sinAlpha *
                                (sigma + c * sinSigma * (cos2SigmaM + c * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
  return {toDegrees(phi2), wrapLongitude(longitude + toDegrees(l))};
}

double ellipsoidRadiusM(double latitudeDeg) {
  const double phi = toRadians(latitudeDeg);
  const double a2c = kWgs84A * kWgs84A * std::cos(phi), b2s = kWgs84B * kWgs84B * std::sin(phi);
  const double ac = kWgs84A * std::cos(phi), bs = kWgs84B * std::sin(phi);
  // At the equator this reduces to the semi-major axis and at a pole to the semi-minor axis.
  return std::sqrt((a2c * a2c + b2s * b2s) / (ac * ac + bs * bs));
}

double largerHorizontalExtent(const HorizontalExtent& extent) {
  const double x = extent.maxX - extent.minX, y = extent.maxY - extent.minY;
  // Tested explicitly because std::max(x, y) returns x when y is NaN, which would hide a broken y
  // span.
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  return std::max(x, y);
}

}  // namespace orvane::aerospace
