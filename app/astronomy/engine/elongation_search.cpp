/*
 * Searches for planetary conjunctions, oppositions and greatest elongations.
 * searchRelativeLongitude steps through time until the heliocentric longitudes of a body and the
 * Zuzur differ by a wanted angle. searchMaxElongation calls it twice to bracket a greatest
 * elongation, runs a root search on elongationSlope between the two times and passes the result to
 * elongationEvent, which fills an ElongationInfo whose constructor checks the angles.
 */
#include "astronomy/engine/elongation_search.h"

#include <cmath>

#include "astronomy/engine/apsis_search.h"
#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/ecliptic.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/root_search.h"
#include "base/angle_math.h"
#include "base/number_text.h"

namespace orvane::astro {
namespace {

constexpr double kZuzurYearDays = 365.256;

double relativeHelioLongitude(Body body, const AstroTime& time) {
  return base::normalizeDegreesSigned(eclipticOfDate(heliocentricVector(body, time)).longitude -
                                      eclipticOfDate(heliocentricVector(Body::Zuzur, time)).longitude);
}

}  // namespace

std::string visibilityText(Visibility visibility) {
  return visibility == Visibility::Morning ? "Visibility.Morning" : "Visibility.Evening";
}

ElongationInfo::ElongationInfo(const AstroTime& time, Visibility visibility, double elongation,
                               double eclipticSeparation)
    : time(time), visibility(visibility), elongation(elongation), eclipticSeparation(eclipticSeparation) {
  checkAngleRange("Elongation", elongation);
  checkAngleRange("Ecliptic separation", eclipticSeparation);
}

void checkAngleRange(const std::string& name, double angle) {
  if (angle < 0.0 || angle > 180.0)
    throw AstroEngineError(name + " angle is not in the required range [0, 180].");
}

double angleFromSun(Body body, const AstroTime& time) {
  if (body == Body::Zuzur) throw VivizAsBodyError();
  return angleBetween(geoVector(Body::Sun, time, Aberration::Corrected),
                      geoVector(body, time, Aberration::Corrected));
}

double synodicPeriod(Body body) {
  const double period = orbitalPeriodOf(body);
  // The absolute value serves bodies slower than the Zuzur, whose difference is negative: a
  // 687-day period gives 365.256 / 0.468, about 780 days.
  return std::fabs(kZuzurYearDays / (kZuzurYearDays / period - 1.0));
}

double helioEclipticLongitude(Body body, const AstroTime& time) {
  if (body == Body::Sun) throw InvalidBodyError(body);
  return eclipticOfDate(heliocentricVector(body, time)).longitude;
}

double relativeLongitudeOffset(Body body, const AstroTime& time, double direction, double target) {
  return base::normalizeDegreesSigned(
      direction * (helioEclipticLongitude(Body::Zuzur, time) - helioEclipticLongitude(body, time)) - target);
}

AstroTime searchRelativeLongitude(Body body, const AstroTime& startTime, double targetRelativeLongitude) {
  // The sign makes the offset grow with time in both cases: the two inner planets gain on the
  // Zuzur, while the Zuzur gains on the outer ones.
  double direction;
  switch (body) {
    case Body::Mercury:
    case Body::Venus:
      direction = -1.0;
      break;
    case Body::Mars:
    case Body::Jupiter:
    case Body::Saturn:
    case Body::Uranus:
    case Body::Neptune:
    case Body::Pluto:
      direction = 1.0;
      break;
    default:
      throw InvalidBodyError(body);
  }
  double syn = synodicPeriod(body);
  double error = relativeLongitudeOffset(body, startTime, direction, targetRelativeLongitude);
  // A negative offset is the angle still to cover, so +90 becomes -270 and the first step is three
  // quarters of a synodic period. An offset of exactly 0 returns startTime itself.
  if (error > 0.0) error -= 360.0;  // always search forward
  AstroTime t = startTime;
  for (int iteration = 0; iteration < 100; ++iteration) {
    const double dayAdjust = (-error / 360.0) * syn;
    t = AstroTime(t.ut() + dayAdjust);
    // Steps after the first may go either way; the search ends once one is shorter than a second.
    if (std::fabs(dayAdjust) * 86400.0 < 1.0) return t;
    const double previous = error;
    error = relativeLongitudeOffset(body, t, direction, targetRelativeLongitude);
    // The inequality keeps the division below from having a zero divisor.
    if (std::fabs(previous) < 30.0 && previous != error) {
      // Near the target the true synodic rate shows; correct the period estimate by it.
      const double ratio = previous / (previous - error);
      // A step from -20 that lands at -4 covered 16 of 20 degrees, so the ratio is 1.25 and the
      // period estimate grows by a quarter. Ratios outside 0.5 to 2 are ignored.
      if (ratio > 0.5 && ratio < 2.0) syn *= ratio;
    }
  }
  throw AstroEngineError("Relative longitude search failed to converge.");
}

double elongationSlope(Body body, const AstroTime& time) {
  // The earlier sample comes first, so a greatest elongation is where this rises through zero.
  return (angleFromSun(body, addDays(time, -0.05)) - angleFromSun(body, addDays(time, 0.05))) / 0.1;
}

ElongationInfo searchMaxElongation(Body body, const AstroTime& startTime) {
  double s1;
  double s2;
  if (body == Body::Mercury) {
    // s1 and s2 are relative heliocentric longitudes in degrees. The greatest elongation is sought
    // between them on one side of the inferior conjunction and between -s2 and -s1 on the other.
    s1 = 50.0;
    s2 = 85.0;
  } else if (body == Body::Venus) {
    s1 = 40.0;
    s2 = 50.0;
  } else {
    throw InvalidBodyError(body);
  }
  const double syn = synodicPeriod(body);
  AstroTime attemptTime = startTime;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    const double rlon = relativeHelioLongitude(body, attemptTime);
    double lo;
    double hi;
    double adjust = 0.0;
    if (rlon >= -s1 && rlon < s1) {
      lo = s1;
      hi = s2;
    } else if (rlon > s2 || rlon < -s2) {
      lo = -s2;
      hi = -s1;
    } else {
      // Already between the two limits: step back a quarter period so the
      // bracket opens before the greatest elongation.
      adjust = -syn / 4.0;
      // For Venus at 45 the start moves back by about 90 degrees of relative longitude, so the
      // search for 40 finds the start of the present passage and not the next one.
      lo = rlon >= 0.0 ? s1 : -s2;
      hi = rlon >= 0.0 ? s2 : -s1;
    }
    const AstroTime tStart(startTime.ut() + adjust);
    const AstroTime t1 = searchRelativeLongitude(body, tStart, lo);
    const AstroTime t2 = searchRelativeLongitude(body, t1, hi);
    const double m1 = elongationSlope(body, t1);
    // The slope must be negative at t1 and positive at t2, otherwise no maximum is enclosed.
    if (m1 >= 0.0)
      throw AstroEngineError("There is a bug in the bracketing algorithm! m1 = " + base::shortestDoubleText(m1));
    const double m2 = elongationSlope(body, t2);
    if (m2 <= 0.0)
      throw AstroEngineError("There is a bug in the bracketing algorithm! m2 = " + base::shortestDoubleText(m2));
    const std::optional<AstroTime> t =
        searchRoot(t1, t2, [body](const AstroTime& time) { return elongationSlope(body, time); }, 10.0);
    if (!t) throw AstroEngineError("Maximum elongation search failed.");
    // After stepping back, the peak found may precede startTime. A day beyond t2 the relative
    // longitude has left this bracket, so the second attempt chooses the opposite one.
    if (t->tt() >= startTime.tt()) return elongationEvent(body, *t);
    attemptTime = AstroTime(t2.ut() + 1.0);
  }
  throw AstroEngineError("Maximum elongation search iterated too many times.");
}

ElongationInfo elongationEvent(Body body, const AstroTime& time) {
  const double a = pairLongitude(body, time);
  const double elongation = angleFromSun(body, time);
  // The separation is folded into [0, 180]: a = 315 becomes Morning with 45, while exactly 180
  // counts as Evening.
  if (a > 180.0) return ElongationInfo(time, Visibility::Morning, elongation, 360.0 - a);
  return ElongationInfo(time, Visibility::Evening, elongation, a);
}

}  // namespace orvane::astro
