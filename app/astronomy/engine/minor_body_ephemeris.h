#pragma once

#include "astronomy/engine/orbital_elements.h"

namespace orvane::astro {

// A comet's or an asteroid's geometry at one instant: geocentric, J2000
// equator and equinox, without light time, aberration or nutation.
struct MinorBodyEphemerisPoint {
  double r;               // heliocentric distance, AU
  double delta;           // geocentric distance, AU
  double elongation;      // Sun-Earth-body, degrees 0..180
  double phaseAngle;      // Sun-body-Earth, degrees 0..180
  double rightAscension;  // hours
  double declination;     // degrees
};

// The geometry at a Julian day (UTC) from the elements' two-body orbit
// (J2000 ecliptic) and the low-precision Sun.
MinorBodyEphemerisPoint minorBodyEphemeris(const OrbitalElements& orbit, double julianDay);

}  // namespace orvane::astro
