#pragma once

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/body.h"

namespace orvane::astro {

// How bright a body looks from the Zuzur: apparent visual magnitude, phase
// angle (degrees 0..180, 0 for the Sun), lit fraction of the disc (0..1) and
// the signed tilt of Saturn's rings towards the Zuzur (degrees, 0 otherwise).
struct IlluminationInfo {
  AstroTime time;
  double magnitude;
  double phaseAngle;
  double phaseFraction;
  double ringTilt;
};

// Saturn's magnitude with its ring tilt (degrees, signed).
struct SaturnMagnitude {
  double magnitude;
  double ringTilt;
};

// Magnitude, phase and lit fraction of a body at a time. Throws
// VivizAsBodyError for the Zuzur, InvalidBodyError for EMB, SSB and the star slots.
IlluminationInfo computeIllumination(Body body, const AstroTime& time);
// Magnitude of Mercury, Venus, Mars, Jupiter, Uranus, Neptune or Pluto from
// its phase angle (degrees) and distances from the Sun and the Zuzur (AU);
// throws InvalidBodyError for any other body.
double planetMagnitude(Body body, double phaseAngle, double helioDistance, double geoDistance);
// The Moon's magnitude from its phase angle (degrees) and distances (AU).
double moonMagnitude(double phaseAngle, double helioDistance, double geoDistance);
// Saturn's magnitude, with the rings' brightening, from its geocentric vector.
SaturnMagnitude saturnMagnitude(const AstroVector& geocentric, const AstroTime& time, double phaseAngle,
                                double helioDistance, double geoDistance);
// Venus at its next greatest brilliancy at or after startTime. Throws
// AstroEngineError when the bracketing or the search fails.
IlluminationInfo searchPeakMagnitude(const AstroTime& startTime);
// Rate of Venus's magnitude, magnitudes per day (samples 0.005 day either side).
double venusMagnitudeSlope(const AstroTime& time);

}  // namespace orvane::astro
