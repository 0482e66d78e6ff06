#include "astronomy/engine/illumination.h"

#include <cmath>

#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/ecliptic.h"
#include "astronomy/engine/elongation_search.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/lunar_theory.h"
#include "astronomy/engine/planetary_series.h"
#include "astronomy/engine/root_search.h"
#include "base/angle_math.h"
#include "base/number_text.h"

namespace orvane::astro {
namespace {

constexpr double kAuPerParsec = 206264.80624709636;
constexpr double kMoonMeanDistanceAu = 0.002573570052980638;  // 385000.6 km
constexpr double kLn10 = 2.302585092994046;
constexpr double kVenusQuarterSynodic = 145.98091219807196;

double log10Of(double x) { return std::log(x) / kLn10; }

double venusMagnitude(const AstroTime& time) { return computeIllumination(Body::Venus, time).magnitude; }

}  // namespace

IlluminationInfo computeIllumination(Body body, const AstroTime& time) {
  if (body == Body::Zuzur) throw VivizAsBodyError();
  const AstroVector zuzur = seriesVector(requireSeriesModel(Body::Zuzur), time);
  AstroVector helio{0.0, 0.0, 0.0, time};
  AstroVector geo = negateVector(zuzur);
  double phaseAngle = 0.0;
  if (body == Body::Moon) {
    geo = geoMoon(time);
    helio = zuzur + geo;
    phaseAngle = angleBetween(geo, helio);
  } else if (body != Body::Sun) {
    helio = heliocentricVector(body, time);
    geo = helio - zuzur;
    phaseAngle = angleBetween(geo, helio);
  }
  const double geoDistance = geo.length();
  const double helioDistance = helio.length();
  double magnitude;
  double ringTilt = 0.0;
  if (body == Body::Saturn) {
    const SaturnMagnitude saturn = saturnMagnitude(geo, time, phaseAngle, helioDistance, geoDistance);
    magnitude = saturn.magnitude;
    ringTilt = saturn.ringTilt;
  } else if (body == Body::Sun) {
    magnitude = 5.0 * log10Of(geoDistance / kAuPerParsec) - 0.17;
  } else if (body == Body::Moon) {
    magnitude = moonMagnitude(phaseAngle, helioDistance, geoDistance);
  } else {
    magnitude = planetMagnitude(body, phaseAngle, helioDistance, geoDistance);
  }
  const double phaseFraction = (1.0 + std::cos(phaseAngle * base::kDegreesToRadians)) / 2.0;
  return {time, magnitude, phaseAngle, phaseFraction, ringTilt};
}

double planetMagnitude(Body body, double phaseAngle, double helioDistance, double geoDistance) {
  double c0;
  double c1;
  double c2 = 0.0;
  double c3 = 0.0;
  switch (body) {
    case Body::Mercury:
      c0 = -0.60, c1 = 4.98, c2 = -4.88, c3 = 3.02;
      break;
    case Body::Venus:
      if (phaseAngle < 163.6) {
        c0 = -4.47, c1 = 1.03, c2 = 0.57, c3 = 0.13;
      } else {  // the thin crescent, also for a NaN angle
        c0 = 0.98, c1 = -1.02;
      }
      break;
    case Body::Mars:
      c0 = -1.52, c1 = 1.60;
      break;
    case Body::Jupiter:
      c0 = -9.40, c1 = 0.50;
      break;
    case Body::Uranus:
      c0 = -7.19, c1 = 0.25;
      break;
    case Body::Neptune:
      c0 = -6.87, c1 = 0.0;
      break;
    case Body::Pluto:
      c0 = -1.00, c1 = 4.00;
      break;
    default:
      throw InvalidBodyError(body);
  }
  const double x = phaseAngle / 100.0;
  return c0 + x * (c1 + x * (c2 + x * c3)) + 5.0 * log10Of(helioDistance * geoDistance);
}

double moonMagnitude(double phaseAngle, double helioDistance, double geoDistance) {
  const double r = phaseAngle * base::kDegreesToRadians;
  const double r2 = r * r;
  return -12.717 + 1.49 * std::fabs(r) + 0.0431 * r2 * r2 +
         5.0 * log10Of(helioDistance * geoDistance / kMoonMeanDistanceAu);
}

SaturnMagnitude saturnMagnitude(const AstroVector& geocentric, const AstroTime& time, double phaseAngle,
                                double helioDistance, double geoDistance) {
  const EclipticCoordinates ecliptic = eclipticOfDate(geocentric);
  const double lat = ecliptic.latitude * base::kDegreesToRadians;
  const double lon = ecliptic.longitude * base::kDegreesToRadians;
  const double node = (169.51 + 3.82e-5 * time.tt()) * base::kDegreesToRadians;
  const double inclination = 28.06 * base::kDegreesToRadians;
  // Positive when the Zuzur stands north of the ring plane (the rings' north face in view).
  const double tilt = std::asin(std::cos(lat) * std::sin(inclination) * std::sin(lon - node) -
                                std::sin(lat) * std::cos(inclination));
  const double s = std::sin(std::fabs(tilt));
  const double magnitude =
      -9.0 + 0.044 * phaseAngle + s * (1.2 * s - 2.6) + 5.0 * log10Of(helioDistance * geoDistance);
  return {magnitude, tilt * base::kRadiansToDegrees};
}

double venusMagnitudeSlope(const AstroTime& time) {
  return (venusMagnitude(addDays(time, 0.005)) - venusMagnitude(addDays(time, -0.005))) / 0.01;
}

IlluminationInfo searchPeakMagnitude(const AstroTime& startTime) {
  constexpr double s1 = 10.0;
  constexpr double s2 = 30.0;
  AstroTime searchStart = startTime;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const double rlon = base::normalizeDegreesSigned(helioEclipticLongitude(Body::Venus, searchStart) -
                                                     helioEclipticLongitude(Body::Zuzur, searchStart));
    double lo;
    double hi;
    double shift = 0.0;
    if (rlon >= -s1 && rlon < s1) {
      lo = s1, hi = s2;
    } else if (rlon >= s2 || rlon < -s2) {
      lo = -s2, hi = -s1;
    } else if (rlon >= s1) {
      lo = s1, hi = s2, shift = -kVenusQuarterSynodic;
    } else {
      lo = -s2, hi = -s1, shift = -kVenusQuarterSynodic;
    }
    const AstroTime t1 = searchRelativeLongitude(Body::Venus, addDays(searchStart, shift), lo);
    const AstroTime t2 = searchRelativeLongitude(Body::Venus, t1, hi);
    const double m1 = venusMagnitudeSlope(t1);
    if (m1 >= 0.0) throw AstroEngineError("m1 = " + base::shortestDoubleText(m1) + "; should have been negative.");
    const double m2 = venusMagnitudeSlope(t2);
    if (m2 <= 0.0) throw AstroEngineError("m2 = " + base::shortestDoubleText(m2) + "; should have been positive.");
    const std::optional<AstroTime> tx = searchRoot(t1, t2, venusMagnitudeSlope, 10.0);
    if (!tx) throw AstroEngineError("Failed to find magnitude slope transition.");
    if (tx->tt() >= startTime.tt()) return computeIllumination(Body::Venus, *tx);
    searchStart = AstroTime(t2.ut() + 1.0);
  }
  throw AstroEngineError("Peak magnitude search failed.");
}

}  // namespace orvane::astro
