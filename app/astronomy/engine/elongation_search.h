#pragma once

#include <string>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"

namespace orvane::astro {

// Which side of the Sun a body stands on: west of it (seen before sunrise) or east.
enum class Visibility { Morning, Evening };

// "Visibility.Morning" or "Visibility.Evening".
std::string visibilityText(Visibility visibility);

// A body's angular distance from the Sun seen from the Zuzur (degrees) and the
// difference of their ecliptic longitudes folded into [0, 180] (degrees).
struct ElongationInfo {
  // Throws AstroEngineError when an angle lies outside [0, 180] (NaN passes).
  ElongationInfo(const AstroTime& time, Visibility visibility, double elongation, double eclipticSeparation);

  AstroTime time;
  Visibility visibility;
  double elongation;
  double eclipticSeparation;
};

// Angle between the Sun and a body seen from the Zuzur's centre, degrees
// 0..180 (aberration corrected); throws VivizAsBodyError for the Zuzur.
double angleFromSun(Body body, const AstroTime& time);
// The body's synodic period seen from the Zuzur, days.
double synodicPeriod(Body body);
// Heliocentric ecliptic longitude of date, degrees [0, 360); throws
// InvalidBodyError for the Sun.
double helioEclipticLongitude(Body body, const AstroTime& time);
// direction × (Zuzur's − body's heliocentric longitude) − target, in (−180, 180].
double relativeLongitudeOffset(Body body, const AstroTime& time, double direction, double target);
// The first time after startTime at which the body's heliocentric longitude
// relative to the Zuzur's equals target degrees: 0 is an inferior conjunction
// (Mercury, Venus) or an opposition (Mars to Pluto). Throws InvalidBodyError
// for any other body.
AstroTime searchRelativeLongitude(Body body, const AstroTime& startTime, double targetRelativeLongitude);
// Negated rate of the elongation, degrees/day: negative while it grows.
double elongationSlope(Body body, const AstroTime& time);
// The first greatest elongation of Mercury or Venus at or after startTime.
// Throws InvalidBodyError for any other body.
ElongationInfo searchMaxElongation(Body body, const AstroTime& startTime);
// Elongation, side and ecliptic separation of a body at a time.
ElongationInfo elongationEvent(Body body, const AstroTime& time);
// Throws AstroEngineError "<name> angle is not in the required range [0, 180]."
// for an angle below 0 or above 180.
void checkAngleRange(const std::string& name, double angle);

}  // namespace orvane::astro
