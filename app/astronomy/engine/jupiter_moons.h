#pragma once

#include <vector>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/planetary_series.h"
#include "astronomy/engine/rotation_matrix.h"

namespace orvane::astro {

// The orbit of one Galilean moon as series of its elements (L1.2 theory):
// GM (AU³/day²), mean longitude at epoch (rad) and mean motion (rad/day), and
// the terms of the semi-major axis (AU, cos), the mean longitude (rad, sin),
// the eccentricity vector k/h and the inclination vector q/p. Phases in
// radians, frequencies in radians per day of TT since 1950-01-01.
struct JupiterMoonModel {
  double mu;
  double meanLongitudeAtEpoch;
  double meanMotion;
  std::vector<SeriesTerm> semiMajorAxisTerms;
  std::vector<SeriesTerm> longitudeTerms;
  std::vector<SeriesTerm> eccentricityTerms;
  std::vector<SeriesTerm> inclinationTerms;
};

// Jupiter-centred J2000 states (AU, AU/day) of the four moons; geometric.
struct JupiterMoonsInfo {
  StateVector io;
  StateVector europa;
  StateVector ganymede;
  StateVector callisto;
};

// Io, Europa, Ganymede, Callisto; built once per thread.
const std::vector<JupiterMoonModel>& jupiterMoonModels();
// Jupiter's equator to the J2000 equator.
const RotationMatrix& jupiterEquatorToJ2000();
// The four moons at a time.
JupiterMoonsInfo jupiterMoons(const AstroTime& time);
// One moon's state in the J2000 frame.
StateVector jupiterMoonState(const AstroTime& time, const JupiterMoonModel& model);
// State in Jupiter's equatorial frame from the orbital elements.
StateVector moonElementsToState(const AstroTime& time, double mu, double a, double lambda, double k, double h,
                                double q, double p);
// Position and velocity rotated, the time kept.
StateVector rotateState(const RotationMatrix& rotation, const StateVector& state);

}  // namespace orvane::astro
