#pragma once

#include <vector>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/planetary_series.h"

namespace orvane::astro {

// All times here are TT days since J2000; positions AU, velocities AU/day,
// accelerations AU/day², J2000 equator.

// A body's position and velocity at one time.
struct BodyState {
  double tt;
  PlainVector r;
  PlainVector v;
};

// Pluto's barycentric state with its acceleration at one step of the simulation.
struct GravityState {
  double tt;
  PlainVector r;
  PlainVector v;
  PlainVector a;
};

// Barycentric states of the Sun and the four giant planets at one time.
struct MajorBodies {
  BodyState sun;
  BodyState jupiter;
  BodyState saturn;
  BodyState uranus;
  BodyState neptune;
};

struct GravityStepResult {
  MajorBodies bodies;
  GravityState state;
};

// Component-wise difference of two body states, with the first one's time.
BodyState subtractBodyStates(const BodyState& a, const BodyState& b);

// Pluto's heliocentric position and velocity at a time, carrying that time.
StateVector plutoState(const AstroTime& time);
// Barycentric Sun and giant planets at tt.
MajorBodies majorBodiesAt(double tt);
// A planet's heliocentric state from its series at tt.
BodyState seriesState(const PlanetSeriesModel& model, double tt);
// Derivative with respect to t (Julian millennia) of one coordinate series.
double seriesDerivative(const CoordinateSeries& coordinate, double t);
// The simulation state of a heliocentric body state, with the bodies at its time.
GravityStepResult gravityStateFromBodyState(const BodyState& state);
// One integration step from a state to tt (earlier or later).
GravityStepResult gravityStep(const GravityState& state, double tt);
// The cached segment of 201 states covering tt (built on first use), or
// nullptr outside −730000..730000. The cache is per thread.
const std::vector<GravityState>* plutoSegmentFor(double tt);

}  // namespace orvane::astro
