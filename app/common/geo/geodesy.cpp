#include "common/geo/geodesy.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::common::inline geo {
namespace {

constexpr double kOneMinusFlattening = 0.9966471893352243;
constexpr double kFlatteningOver16 = 0.00020955066654848088;
// (a^2 - b^2) / b^2, the second eccentricity squared.
constexpr double kSecondEccentricitySquared = 0.006739496742333464;
constexpr int kMaxPasses = 20;

struct SeriesAB {
  double a;
  double b;
};

// Vincenty's A and B series in u^2 = cos^2(alpha) e'^2.
SeriesAB seriesAB(double cosSquaredAlpha, double secondEccentricitySquared) {
  const double u2 = cosSquaredAlpha * secondEccentricitySquared;
  const double a = 1 + u2 / 16384 * (4096 + u2 * (-768 + u2 * (320 - 175 * u2)));
  const double b = u2 / 1024 * (256 + u2 * (-128 + u2 * (74 - 47 * u2)));
  return {a, b};
}

double deltaSigma(double b, double sinSigma, double cosSigma, double cos2SigmaM) {
  return b * sinSigma *
         (cos2SigmaM + b / 4 *
                           (cosSigma * (2 * cos2SigmaM * cos2SigmaM - 1) -
                            b / 6 * cos2SigmaM * (4 * sinSigma * sinSigma - 3) * (4 * cos2SigmaM * cos2SigmaM - 3)));
}

}  // namespace

VincentyResult vincentyInverse(const GeoPoint& from, const GeoPoint& to) {
  const double u1 = std::atan(kOneMinusFlattening * std::tan(base::toRadians(from.latitude)));
  const double u2 = std::atan(kOneMinusFlattening * std::tan(base::toRadians(to.latitude)));
  const double sinU1 = std::sin(u1), cosU1 = std::cos(u1);
  const double sinU2 = std::sin(u2), cosU2 = std::cos(u2);
  const double l = base::toRadians(to.longitude - from.longitude);

  double lambda = l;
  double sinSigma = 0, cosSigma = 0, sigma = 0, cos2SigmaM = 0, deltaS = 0;
  SeriesAB ab{1, 0};
  double passLambda = lambda;  // the lambda the last pass started with
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    passLambda = lambda;
    const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
    const double x = cosU2 * sinLambda;
    const double y = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
    sinSigma = std::sqrt(x * x + y * y);
    cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
    sigma = std::atan2(sinSigma, cosSigma);
    const double sinAlpha = sinSigma == 0 ? 0 : cosU1 * cosU2 * sinLambda / sinSigma;
    const double cosSquaredAlpha = 1 - sinAlpha * sinAlpha;
    cos2SigmaM = cosSquaredAlpha == 0 ? 0 : cosSigma - 2 * sinU1 * sinU2 / cosSquaredAlpha;
    const double c = kFlatteningOver16 * cosSquaredAlpha * (4 + kWgs84Flattening * (4 - 3 * cosSquaredAlpha));
    const double nextLambda =
        l + (1 - c) * kWgs84Flattening * sinAlpha *
                (sigma + c * sinSigma * (cos2SigmaM + c * cosSigma * (2 * cos2SigmaM * cos2SigmaM - 1)));
    ab = seriesAB(cosSquaredAlpha, kSecondEccentricitySquared);
    deltaS = deltaSigma(ab.b, sinSigma, cosSigma, cos2SigmaM);
    if (nextLambda == 0 || std::fabs((nextLambda - lambda) / nextLambda) < 1e-12) break;
    lambda = nextLambda;
  }

  const double distance = kWgs84SemiMinorAxis * ab.a * (sigma - deltaS);
  const double bearing = std::atan2(cosU2 * std::sin(passLambda),
                                    cosU1 * sinU2 - sinU1 * cosU2 * std::cos(passLambda));
  return {base::normalizeDegrees(base::toDegrees(bearing)), distance};
}

double geodesicDistance(const GeoPoint& from, const GeoPoint& to) { return vincentyInverse(from, to).distanceMetres; }

double vincentyBearing(const GeoPoint& from, const GeoPoint& to) { return vincentyInverse(from, to).bearingDegrees; }

bool isEastward(const std::optional<GeoPoint>& from, const std::optional<GeoPoint>& to, double fallbackAzimuth) {
  const double bearing = from && to ? vincentyBearing(*from, *to) : fallbackAzimuth;
  // A NaN compares false.
  return bearing < 180;
}

double distanceBetween(const GeoPoint& a, const GeoPoint& b) { return geodesicDistance(a, b); }

double bearingBetween(const GeoPoint& a, const GeoPoint& b) { return vincentyBearing(a, b); }

GeoPoint destinationPoint(const GeoPoint& from, double distanceMetres, double bearingDegrees) {
  if (distanceMetres == 0) return from;
  const double alpha1 = base::toRadians(bearingDegrees);
  const double sinAlpha1 = std::sin(alpha1), cosAlpha1 = std::cos(alpha1);
  const double tanU1 = kOneMinusFlattening * std::tan(base::toRadians(from.latitude));
  const double cosU1 = 1 / std::sqrt(1 + tanU1 * tanU1);
  const double sinU1 = tanU1 * cosU1;
  const double sigma1 = std::atan2(tanU1, cosAlpha1);
  const double sinAlpha = cosU1 * sinAlpha1;
  const double cosSquaredAlpha = 1 - sinAlpha * sinAlpha;
  // The direct method writes e'^2 as 272331606109.84375 / 40408299984659.16.
  const SeriesAB ab = seriesAB(cosSquaredAlpha, 272331606109.84375 / 40408299984659.16);

  const double firstSigma = distanceMetres / (kWgs84SemiMinorAxis * ab.a);
  double sigma = firstSigma;
  double sinSigma = 0, cosSigma = 0, cos2SigmaM = 0;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    cos2SigmaM = std::cos(2 * sigma1 + sigma);
    sinSigma = std::sin(sigma);
    cosSigma = std::cos(sigma);
    const double nextSigma = firstSigma + deltaSigma(ab.b, sinSigma, cosSigma, cos2SigmaM);
    const bool done = nextSigma == sigma || std::fabs(nextSigma - sigma) < 1e-12;
    sigma = nextSigma;
    if (done) break;
  }

  const double x = sinU1 * sinSigma - cosU1 * cosSigma * cosAlpha1;
  const double phi2 = std::atan2(sinU1 * cosSigma + cosU1 * sinSigma * cosAlpha1,
                                 kOneMinusFlattening * std::sqrt(sinAlpha * sinAlpha + x * x));
  const double lambda = std::atan2(sinSigma * sinAlpha1, cosU1 * cosSigma - sinU1 * sinSigma * cosAlpha1);
  const double c = kFlatteningOver16 * cosSquaredAlpha * (4 + kWgs84Flattening * (4 - 3 * cosSquaredAlpha));
  const double l = lambda - (1 - c) * kWgs84Flattening * sinAlpha *
                                (sigma + c * std::sin(sigma) *
                                             (cos2SigmaM + c * std::cos(sigma) * (2 * cos2SigmaM * cos2SigmaM - 1)));
  const double longitude = base::floorModulo(from.longitude + base::toDegrees(l) + 540.0, 360.0) - 180.0;
  return {base::toDegrees(phi2), longitude};
}

GeoPoint destinationOnSphere(double latitude, double longitude, double bearingDegrees, double distanceMetres) {
  const double delta = distanceMetres / kSphereRadiusMetres;
  const double theta = base::toRadians(bearingDegrees);
  const double phi1 = base::toRadians(latitude);
  const double phi2 = std::asin(std::sin(phi1) * std::cos(delta) + std::cos(phi1) * std::sin(delta) * std::cos(theta));
  const double lambda2 = base::toRadians(longitude) + std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi1),
                                                           std::cos(delta) - std::sin(phi1) * std::sin(phi2));
  return {base::toDegrees(phi2), base::toDegrees(lambda2)};
}

double initialBearing(double latitude1, double longitude1, double latitude2, double longitude2) {
  const double phi1 = base::toRadians(latitude1), phi2 = base::toRadians(latitude2);
  const double deltaLambda = base::toRadians(longitude2 - longitude1);
  const double theta = std::atan2(std::sin(deltaLambda) * std::cos(phi2),
                                  std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(deltaLambda));
  return base::floorModulo(base::toDegrees(theta) + 360.0, 360.0);
}

double haversineDistance(double latitude1, double longitude1, double latitude2, double longitude2,
                         double sphereDiameter) {
  const double sinHalfLat = std::sin(base::toRadians(latitude2 - latitude1) / 2);
  const double sinHalfLng = std::sin(base::toRadians(longitude2 - longitude1) / 2);
  const double h = sinHalfLat * sinHalfLat +
                   std::cos(base::toRadians(latitude1)) * std::cos(base::toRadians(latitude2)) * sinHalfLng * sinHalfLng;
  return std::asin(std::min(std::sqrt(h), 1.0)) * sphereDiameter;
}

double greatCircleDistanceKm(double latitude1, double longitude1, double latitude2, double longitude2) {
  return haversineDistance(latitude1, longitude1, latitude2, longitude2, 2 * 6371.0);
}

double haversineDistanceMeters(const GeoPoint& a, const GeoPoint& b) {
  return haversineDistance(a.latitude, a.longitude, b.latitude, b.longitude, 12742017.6);
}

LookAngles lookAnglesTo(double observerLatitude, double observerLongitude, double observerHeightMetres,
                        double targetLatitude, double targetLongitude, double targetHeightMetres) {
  const double ground =
      haversineDistance(observerLatitude, observerLongitude, targetLatitude, targetLongitude, kSphereDiameterMetres);
  const double theta = ground / kSphereRadiusMetres;
  const double rTarget = kSphereRadiusMetres + targetHeightMetres;
  const double rObserver = kSphereRadiusMetres + observerHeightMetres;
  const double up = std::cos(theta) * rTarget - rObserver;
  const double across = rTarget * std::sin(theta);
  double elevation;
  if (ground >= 1) {
    elevation = base::toDegrees(std::atan2(up, across));
  } else {
    elevation = targetHeightMetres >= observerHeightMetres ? 90.0 : -90.0;
  }
  return {initialBearing(observerLatitude, observerLongitude, targetLatitude, targetLongitude), elevation,
          ground / 1000, std::sqrt(up * up + across * across) / 1000};
}

bool isSceneInCameraView(const GeoPoint& camera, const GeoPoint& scene, double cameraDirectionDegrees,
                         double halfHorizontalViewAngleDegrees) {
  const double d = base::normalizeDegreesSigned(bearingBetween(camera, scene) - cameraDirectionDegrees);
  if (!std::isfinite(d)) return false;
  return std::fabs(d) <= halfHorizontalViewAngleDegrees;
}

GeoPoint pointSeeingTargetAt(const GeoPoint& target, double distanceMetres, double wantedBearingDegrees) {
  double outgoing = wantedBearingDegrees + 180.0;
  GeoPoint point = destinationPoint(target, distanceMetres, outgoing);
  for (int i = 0; i < 6; ++i) {
    const double miss = base::angleDiffDeg(wantedBearingDegrees, vincentyBearing(point, target));
    if (std::fabs(miss) < 1e-7) break;
    outgoing += miss;
    point = destinationPoint(target, distanceMetres, outgoing);
  }
  return point;
}

double interpolateLongitude(double a, double b, double t) {
  double difference = b - a;
  if (difference > 180) difference -= 360;
  if (difference < -180) difference += 360;
  return base::floorModulo(a + difference * t + 180, 360) - 180;
}

}  // namespace orvane::common::geo
