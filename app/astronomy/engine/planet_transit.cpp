#include "astronomy/engine/planet_transit.h"

#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/elongation_search.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/root_search.h"

namespace orvane::astro {
namespace {

constexpr double kOneSecondInDays = 0.000011574074074074073;

}  // namespace

ShadowInfo planetShadow(Body body, const AstroTime& time, double planetRadiusKm) {
  const AstroVector planet = geoVector(body, time, Aberration::Corrected);
  const AstroVector sun = geoVector(Body::Sun, time, Aberration::Corrected);
  return computeShadow(time, negateVector(planet), planet - sun, planetRadiusKm);
}

ShadowInfo peakPlanetShadow(Body body, const AstroTime& time, double planetRadiusKm) {
  const TimeFunction slope = [body, planetRadiusKm](const AstroTime& t) {
    return (planetShadow(body, addDays(t, kOneSecondInDays), planetRadiusKm).axisDistance -
            planetShadow(body, addDays(t, -kOneSecondInDays), planetRadiusKm).axisDistance) /
           kOneSecondInDays;
  };
  const std::optional<AstroTime> peak = searchRoot(addDays(time, -1.0), addDays(time, 1.0), slope, 1.0);
  if (!peak) throw AstroEngineError("Failed to find peak planet shadow event.");
  return planetShadow(body, *peak, planetRadiusKm);
}

double planetShadowBoundaryFunction(Body body, double planetRadiusKm, double direction, const AstroTime& time) {
  const ShadowInfo shadow = planetShadow(body, time, planetRadiusKm);
  return direction * (shadow.axisDistance - shadow.penumbraRadius);
}

TransitInfo searchTransit(Body body, const AstroTime& startTime) {
  double radius;
  if (body == Body::Mercury) radius = kMercuryRadiusKm;
  else if (body == Body::Venus) radius = kVenusRadiusKm;
  else throw InvalidBodyError(body);

  AstroTime searchFrom = startTime;
  for (;;) {
    const AstroTime conjunction = searchRelativeLongitude(body, searchFrom, 0.0);
    const ShadowInfo shadow = peakPlanetShadow(body, conjunction, radius);
    if (shadow.axisDistance < shadow.penumbraRadius) {
      const auto boundary = [body, radius](double direction) {
        return [body, radius, direction](const AstroTime& t) {
          return planetShadowBoundaryFunction(body, radius, direction, t);
        };
      };
      const std::optional<AstroTime> start = searchRoot(addDays(shadow.time, -1.0), shadow.time, boundary(-1.0), 1.0);
      const std::optional<AstroTime> finish = searchRoot(shadow.time, addDays(shadow.time, 1.0), boundary(1.0), 1.0);
      if (!start || !finish) throw AstroEngineError("Failed to find the ends of the transit.");
      return {*start, shadow.time, *finish, angleFromSun(body, shadow.time) * 60.0};
    }
    searchFrom = AstroTime(conjunction.ut() + 10.0);
  }
}

TransitInfo nextTransit(Body body, const AstroTime& previousPeak) {
  return searchTransit(body, addDays(previousPeak, 100.0));
}

}  // namespace orvane::astro
