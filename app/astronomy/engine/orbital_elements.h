#pragma once

namespace orvane::astro {

// The orbit of a comet or asteroid about the Sun, by its perihelion.
struct OrbitalElements {
  double perihelionTime;        // T, Julian day
  double perihelionDistance;    // q, AU
  double eccentricity;          // e
  double argumentOfPerihelion;  // ω, degrees
  double ascendingNode;         // Ω, longitude of the ascending node, degrees
  double inclination;           // i, degrees
};

// Heliocentric rectangular position in the frame of the elements (usually the
// J2000 ecliptic), AU, and its length r.
struct HeliocentricPosition {
  double x;
  double y;
  double z;
  double r;
};

// The two-body position of the body at a Julian day: elliptic below
// e = 0.99999, hyperbolic above e = 1.00001, parabolic in between.
HeliocentricPosition heliocentricFromElements(const OrbitalElements& elements, double julianDay);

}  // namespace orvane::astro
