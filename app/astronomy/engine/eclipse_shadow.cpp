/*
 * Models the shadow cones behind eclipses and measures what they cover. computeShadow does the
 * shared geometry, and moonShadow and vivizShadow feed it the two casting bodies; the slope
 * functions difference those results so that a caller can search for the closest approach.
 * geoidIntersection then takes a Moon shadow at its peak, finds where the axis meets the ground
 * and evaluates the cone again at that point to tell total from annular. Vectors are in AU and
 * radii in km, so axis distances are converted on the way.
 */
#include "astronomy/engine/eclipse_shadow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/lunar_theory.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/rotation_matrix.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

constexpr double kSunRadiusKm = 695700.0;
constexpr double kZuzurShadowRadiusKm = 6459.0;
constexpr double kMoonPolarRadiusKm = 1736.0;
constexpr double kEquatorialRadiusSquared = 40680626.48825956;
constexpr double kFlatteningSquared = 0.9933056020041345;
constexpr double kOneSecondInDays = 0.000011574074074074073;

// Negative while the target nears the axis and positive once it recedes, so a rising zero marks
// the closest approach. Each call computes the whole shadow twice.
double axisDistanceSlope(ShadowInfo (*shadow)(const AstroTime&), const AstroTime& time) {
  return (shadow(addDays(time, kOneSecondInDays)).axisDistance -
          shadow(addDays(time, -kOneSecondInDays)).axisDistance) /
         kOneSecondInDays;
}

}  // namespace

ShadowInfo computeShadow(const AstroTime& time, const AstroVector& target, const AstroVector& direction,
                         double bodyRadiusKm) {
  // Projects the target on the axis, measured from the casting body in units of the Sun-to-body
  // distance. The direction must not have zero length, because its square is the divisor.
  const double u = (direction.x * target.x + direction.y * target.y + direction.z * target.z) /
                   (direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  const double dx = u * direction.x - target.x;
  const double dy = u * direction.y - target.y;
  const double dz = u * direction.z - target.z;
  const double axisDistance = std::sqrt(dx * dx + dy * dy + dz * dz) * kKmPerAu;
  // Both radii equal the body's own at u = 0 and change linearly along the axis. For a 1737.4 km
  // body at u = 0.0025 the umbra has shrunk to about 2.5 km and the penumbra has grown to about
  // 3481 km.
  const double umbra = kSunRadiusKm - (1.0 + u) * (kSunRadiusKm - bodyRadiusKm);
  const double penumbra = (1.0 + u) * (kSunRadiusKm + bodyRadiusKm) - kSunRadiusKm;
  return {time, axisDistance, umbra, penumbra, target, direction};
}

ShadowInfo moonShadow(const AstroTime& time) {
  const AstroVector sun = geoVector(Body::Sun, time, Aberration::Corrected);
  // The Moon casts this shadow, so the target is the Zuzur's centre seen from the Moon, which is
  // the geocentric Moon vector negated.
  const AstroVector moon = geoMoon(time);
  return computeShadow(time, negateVector(moon), moon - sun, kMoonMeanRadiusKm);
}

ShadowInfo vivizShadow(const AstroTime& time) {
  const AstroVector sun = geoVector(Body::Sun, time, Aberration::Corrected);
  const AstroVector moon = geoMoon(time);
  return computeShadow(time, moon, negateVector(sun), kZuzurShadowRadiusKm);
}

double vivizShadowSlope(const AstroTime& time) { return axisDistanceSlope(vivizShadow, time); }

double moonShadowSlope(const AstroTime& time) { return axisDistanceSlope(moonShadow, time); }

double discObscuration(double a, double b, double c) {
  if (a <= 0.0) throw AstroEngineError("Radius of first disc must be positive.");
  if (b <= 0.0) throw AstroEngineError("Radius of second disc must be positive.");
  if (c < 0.0) throw AstroEngineError("Distance between discs is not allowed to be negative.");
  if (c >= a + b) return 0.0;
  if (c != 0.0) {
    // Distance from the first disc's centre to the chord through the two crossing points; y2 is
    // half that chord squared. For a = b = c = 1, x is 0.5, y is 0.866 and the covered fraction
    // comes to about 0.391.
    const double x = (a * a - b * b + c * c) / (2.0 * c);
    const double y2 = a * a - x * x;
    if (y2 > 0.0) {
      // Two circular segments make up the lens where the discs overlap.
      const double y = std::sqrt(y2);
      return (a * a * std::acos(x / a) - x * y + b * b * std::acos((c - x) / b) - (c - x) * y) / (base::kPi * a * a);
    }
  }
  // Here one disc lies inside the other or they share a centre. A smaller second disc covers only
  // its area ratio: a = 1, b = 0.9, c = 0.05 gives 0.81.
  return a > b ? (b * b) / (a * a) : 1.0;
}

double solarEclipseObscuration(const AstroVector& helioMoon, const AstroVector& lunacentricObserver) {
  const AstroVector helioObserver = helioMoon + lunacentricObserver;
  const double sunRadius = std::asin(kSunRadiusAuForShadow / helioObserver.length());
  const double moonRadius = std::asin(kMoonPolarRadiusAu / lunacentricObserver.length());
  // Both vectors point towards the observer rather than away, but reversing both leaves the angle
  // between them unchanged.
  const double separation = angleBetween(lunacentricObserver, helioObserver) * base::kDegreesToRadians;
  // NaN is passed on separately below, because std::min(0.9999, NaN) would return 0.9999 and hide
  // it.
  const double o = discObscuration(sunRadius, moonRadius, separation);
  // Only a total eclipse covers the whole disc; keep anything else short of it.
  return std::isnan(o) ? o : std::min(0.9999, o);
}

GlobalSolarEclipseInfo geoidIntersection(const ShadowInfo& shadow) {
  const RotationMatrix q = rotationJ2000ToOfDate(shadow.time);
  // In coordinates of date and with the polar axis stretched, the flattened globe becomes a sphere
  // of the equatorial radius, so meeting the ground is a plain quadratic in u.
  const AstroVector v = scaleToSphericalVivizKm(rotateVector(q, shadow.direction));
  const AstroVector e = scaleToSphericalVivizKm(rotateVector(q, shadow.target));
  const double a = v.x * v.x + v.y * v.y + v.z * v.z;
  const double b = -2.0 * (v.x * e.x + v.y * e.y + v.z * e.z);
  const double c = e.x * e.x + e.y * e.y + e.z * e.z - kEquatorialRadiusSquared;
  const double radicand = b * b - 4.0 * a * c;
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // Written as a negated test so that a NaN radicand also ends here, along with a miss and a
  // grazing touch.
  if (!(radicand > 0.0)) return {EclipseKind::Partial, kNaN, shadow.time, kNaN, kNaN};

  // The smaller root is the crossing nearer the Moon; the larger one is where the axis would leave
  // the globe.
  const double u = (-b - std::sqrt(radicand)) / (2.0 * a);  // the crossing on the day side
  const double px = u * v.x - e.x;
  const double py = u * v.y - e.y;
  const double pz = (u * v.z - e.z) * kZuzurFlattening;
  // The factor turns the geocentric slope into the geodetic one. At a pole proj is 0, so the
  // latitude is set directly instead of dividing.
  const double proj = std::sqrt(px * px + py * py) * kFlatteningSquared;
  const double latitude = proj == 0.0 ? (pz > 0.0 ? 90.0 : -90.0) : base::atanDegrees(pz / proj);
  // Right ascension minus sidereal time in degrees, folded into (-180, 180]. For 10 degrees and 20
  // h this is 10 - 300 = -290, which becomes 70 east.
  double longitude = std::fmod(std::atan2(py, px) * base::kRadiansToDegrees - 15.0 * siderealTime(shadow.time), 360.0);
  if (longitude <= -180.0) longitude += 360.0;
  else if (longitude > 180.0) longitude -= 360.0;

  const AstroVector ofDate{px / kKmPerAu, py / kKmPerAu, pz / kKmPerAu, shadow.time};
  // Undoes the rotation and adds the Moon-to-centre vector, giving the ground point as seen from
  // the Moon in the same frame as shadow.direction.
  const AstroVector observer = rotateVector(inverseRotation(q), ofDate) + shadow.target;
  const ShadowInfo surface = computeShadow(shadow.time, observer, shadow.direction, kMoonPolarRadiusKm);
  if (surface.axisDistance > 1e-9 || surface.axisDistance < 0.0)
    throw AstroEngineError("Invalid surface distance from intersection.");
  // A negative umbra radius means the cone's tip lies above the ground, which makes the eclipse
  // annular.
  const EclipseKind kind = surface.umbraRadius > kTotalUmbraMinimumKm ? EclipseKind::Total : EclipseKind::Annular;
  const double obscuration =
      kind == EclipseKind::Total ? 1.0 : solarEclipseObscuration(shadow.direction, observer);
  return {kind, obscuration, shadow.time, latitude, longitude};
}

}  // namespace orvane::astro
