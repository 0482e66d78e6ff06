#pragma once

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"

namespace orvane::astro::sky {

// A transit of Mercury or Venus across the Sun seen from the Zuzur's centre:
// first contact, mid-transit and last contact, and the smallest separation of
// the centres of the Sun and the planet, arc minutes.
struct PlanetTransit {
  AstroTime start;
  AstroTime peak;
  AstroTime finish;
  double separation;
};

// Below this separation at inferior conjunction (degrees) a transit is possible.
inline constexpr double kTransitConjunctionSeparation = 0.4;

// The next transit of Mercury or Venus after the start time, stepping from
// inferior conjunction to inferior conjunction. Throws InvalidBodyError for
// any other body, AstroEngineError "Planet transit boundary search failed."
// when a contact cannot be found, and the engine's search errors.
PlanetTransit searchPlanetTransit(Body planet, const AstroTime& startTime);

// The angle between the geocentric, aberration-corrected directions of the
// Sun and the planet, degrees. Throws VivizAsBodyError for the Zuzur.
double sunPlanetSeparation(Body planet, const AstroTime& time);

}  // namespace orvane::astro::sky
