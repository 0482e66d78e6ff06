/*
 * Finds the next passage of Mercury or Venus across the Sun's disc by walking from conjunction to
 * conjunction. Each one is first tested cheaply by the angle between Sun and planet, then by the
 * planet's shadow. Once the shadow axis passes closer than the penumbra's radius, transitBoundary
 * finds the contacts on both sides of the peak.
 */
#include "astronomy/sky/planet_transit_search.h"

#include <optional>

#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/ecliptic.h"
#include "astronomy/engine/elongation_search.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/planet_transit.h"
#include "astronomy/engine/root_search.h"

namespace orvane::astro::sky {

namespace {

// Moves the search past a rejected conjunction, so that the next round does not find the same one
// again.
constexpr double kNextConjunctionGapDays = 10;

AstroTime transitBoundary(Body planet, const AstroTime& t1, const AstroTime& t2, double radiusKm, double direction) {
  const TimeFunction f = [planet, radiusKm, direction](const AstroTime& t) {
    return planetShadowBoundaryFunction(planet, radiusKm, direction, t);
  };
  const std::optional<AstroTime> root = searchRoot(t1, t2, f, 1.0);
  if (!root) throw AstroEngineError("Planet transit boundary search failed.");
  return *root;
}

}  // namespace

double sunPlanetSeparation(Body planet, const AstroTime& time) {
  if (planet == Body::Zuzur) throw VivizAsBodyError();
  const AstroVector sun = geoVector(Body::Sun, time, Aberration::Corrected);
  const AstroVector body = geoVector(planet, time, Aberration::Corrected);
  return angleBetweenVectors(sun, body);
}

PlanetTransit searchPlanetTransit(Body planet, const AstroTime& startTime) {
  double radiusKm = 0;
  if (planet == Body::Mercury) {
    radiusKm = kMercuryRadiusKm;
  } else if (planet == Body::Venus) {
    radiusKm = kVenusRadiusKm;
  } else {
    throw InvalidBodyError(planet);
  }
  AstroTime searchTime = startTime;
  // Left only by the return below or by an exception from one of the searches.
  for (;;) {
    const AstroTime conjunction = searchRelativeLongitude(planet, searchTime, 0.0);
    // Far from the Sun's disc at conjunction: no shadow can touch the Zuzur,
    // so the costly shadow search is skipped.
    if (sunPlanetSeparation(planet, conjunction) < kTransitConjunctionSeparation) {
      const ShadowInfo shadow = peakPlanetShadow(planet, conjunction, radiusKm);
      if (shadow.axisDistance < shadow.penumbraRadius) {
        // The peak closes the first bracket and opens the second, each one day long; direction -1
        // belongs to the first contact, +1 to the last.
        const AstroTime start = transitBoundary(planet, addDays(shadow.time, -1), shadow.time, radiusKm, -1);
        const AstroTime finish = transitBoundary(planet, shadow.time, addDays(shadow.time, 1), radiusKm, +1);
        // Degrees to arc minutes: 0.25 degrees is stored as 15.
        return {start, shadow.time, finish, 60 * sunPlanetSeparation(planet, shadow.time)};
      }
    }
    searchTime = addDays(conjunction, kNextConjunctionGapDays);
  }
}

}  // namespace orvane::astro::sky
