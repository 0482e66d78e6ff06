#pragma once

namespace orvane::astro {

// Short closed-form Sun formulas in Julian centuries T since J2000.0 (TT or
// UT as the caller has it); degrees unless stated.

// Obliquity of the ecliptic.
double approxObliquity(double t);
// The Sun's equation of the centre.
double approxSunEquationOfCenter(double t);
// True longitude: the mean longitude reduced into [0, 360] plus the equation of
// the centre (so slightly outside [0, 360] is possible).
double approxSunTrueLongitude(double t);
// Apparent longitude (nutation and aberration applied).
double approxSunApparentLongitude(double t);
// Declination.
double approxSunDeclination(double t);
// Equation of time, minutes.
double approxEquationOfTime(double t);
// Hour angle of sunrise (radians) for a latitude and declination (degrees)
// at the standard zenith distance 90.833°; −1 when the Sun never rises that
// day, −2 when it never sets.
double sunriseHourAngle(double latitude, double declination);
// Minus sunriseHourAngle, the sentinels −1 and −2 unchanged.
double sunriseHourAngleNegated(double latitude, double declination);

// The Sun's apparent ecliptic longitude (degrees [0, 360)) and distance (AU)
// at a Julian day, to about 0.01°.
struct AlmanacSunPosition {
  double longitude;
  double distance;
};
AlmanacSunPosition lowPrecisionSun(double julianDay);

}  // namespace orvane::astro
