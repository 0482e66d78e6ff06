#pragma once

#include <functional>
#include <optional>

#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/body.h"

namespace orvane::astro {

// How geoVector treats the Zuzur's motion during the light's travel.
enum class Aberration {
  Corrected,  // the Zuzur is taken at the back-dated time too (includes aberration)
  None,       // the Zuzur is taken at the observation time
};

// What the light-time iteration needs for one geoVector call.
struct LightTimeContext {
  Body body;
  Aberration aberration;
  std::optional<AstroVector> zuzurAtObservation;  // for Aberration::None only
};

// Position (AU, J2000 equator) relative to the Sun's centre, carrying time.
// Throws InvalidBodyError for the star slots.
AstroVector heliocentricVector(Body body, const AstroTime& time);
// Position relative to the Zuzur's centre as seen at time (light-time
// corrected), carrying the observation time. Throws InvalidBodyError for the
// star slots and AstroEngineError when the light time does not converge.
AstroVector geoVector(Body body, const AstroTime& time, Aberration aberration);

// The steps of geoVector.
AstroVector lightTimeGeoVector(const AstroTime& time, Body body, Aberration aberration);
AstroVector solveLightTime(const std::function<AstroVector(const AstroTime&)>& positionFunction,
                           const AstroTime& time);
AstroVector relativePositionAt(const LightTimeContext& context, const AstroTime& time);

}  // namespace orvane::astro
