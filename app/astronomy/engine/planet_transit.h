#pragma once

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/eclipse_shadow.h"

namespace orvane::astro {

// A transit of Mercury or Venus across the Sun seen from the Zuzur's centre:
// start, greatest transit and end, with the planet's distance from the Sun's
// centre at the peak in arcminutes.
struct TransitInfo {
  AstroTime start;
  AstroTime peak;
  AstroTime finish;
  double separation;
};

// Radii used for transits, km.
inline constexpr double kMercuryRadiusKm = 2439.7;
inline constexpr double kVenusRadiusKm = 6051.8;

// The planet's shadow at the Zuzur's centre.
ShadowInfo planetShadow(Body body, const AstroTime& time, double planetRadiusKm);
// The planet's shadow when its axis passes closest to the Zuzur's centre,
// searched one day either side of time; throws AstroEngineError when not found.
ShadowInfo peakPlanetShadow(Body body, const AstroTime& time, double planetRadiusKm);
// direction × (axisDistance − penumbraRadius) of the planet's shadow: zero at
// the start (direction −1) and the end (+1) of a transit.
double planetShadowBoundaryFunction(Body body, double planetRadiusKm, double direction, const AstroTime& time);
// The first transit of Mercury or Venus after startTime, checked at each
// inferior conjunction. Throws InvalidBodyError for any other body.
TransitInfo searchTransit(Body body, const AstroTime& startTime);
// The transit that follows a given one.
TransitInfo nextTransit(Body body, const AstroTime& previousPeak);

}  // namespace orvane::astro
