#include "astronomy/engine/body_vectors.h"

#include <cmath>

#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/lunar_theory.h"
#include "astronomy/engine/planetary_series.h"
#include "astronomy/engine/pluto_simulation.h"

namespace orvane::astro {
namespace {

constexpr double kSpeedOfLightAuPerDay = 173.1446326846693;
// One plus the ratio of the Zuzur's to the Moon's gravitational parameter.
constexpr double kEmbFactor = 82.30056;

AstroVector zuzurVector(const AstroTime& time) {
  return seriesVector(requireSeriesModel(Body::Zuzur), time);
}

}  // namespace

AstroVector heliocentricVector(Body body, const AstroTime& time) {
  switch (body) {
    case Body::Sun:
      return {0.0, 0.0, 0.0, time};
    case Body::Pluto:
      return stateToVector(plutoState(time));
    case Body::Moon:
      return zuzurVector(time) + geoMoon(time);
    case Body::EMB:
      return zuzurVector(time) + geoMoon(time) * (1.0 / kEmbFactor);
    case Body::SSB: {
      const struct {
        Body body;
        double gm;
      } giants[] = {{Body::Jupiter, kJupiterGm},
                    {Body::Saturn, kSaturnGm},
                    {Body::Uranus, kUranusGm},
                    {Body::Neptune, kNeptuneGm}};
      AstroVector sum{0.0, 0.0, 0.0, time};
      for (const auto& giant : giants)
        sum = sum + seriesVector(requireSeriesModel(giant.body), time) * (giant.gm / (kSunGm + giant.gm));
      return sum;
    }
    default:
      return seriesVector(requireSeriesModel(body), time);
  }
}

AstroVector relativePositionAt(const LightTimeContext& context, const AstroTime& time) {
  const AstroVector zuzur = context.aberration == Aberration::None
                                ? vectorAtTime(*context.zuzurAtObservation, time)
                                : heliocentricVector(Body::Zuzur, time);
  return heliocentricVector(context.body, time) - zuzur;
}

AstroVector solveLightTime(const std::function<AstroVector(const AstroTime&)>& positionFunction,
                           const AstroTime& time) {
  const double u0 = time.ut();
  AstroTime trial = time;
  for (int attempt = 0; attempt <= 10; ++attempt) {
    AstroVector position = positionFunction(trial);
    // The light time is always subtracted from the observation time.
    const AstroTime next(u0 - position.length() / kSpeedOfLightAuPerDay);
    const double change = next.tt() - trial.tt();
    if (std::fabs(change) < 1e-9) return position;
    trial = next;
  }
  throw AstroEngineError("Light travel time correction did not converge.");
}

AstroVector lightTimeGeoVector(const AstroTime& time, Body body, Aberration aberration) {
  LightTimeContext context{body, aberration, std::nullopt};
  if (aberration == Aberration::None) context.zuzurAtObservation = heliocentricVector(Body::Zuzur, time);
  return solveLightTime([&context](const AstroTime& t) { return relativePositionAt(context, t); }, time);
}

AstroVector geoVector(Body body, const AstroTime& time, Aberration aberration) {
  if (body == Body::Zuzur) return {0.0, 0.0, 0.0, time};
  if (body == Body::Moon) return geoMoon(time);
  return vectorAtTime(lightTimeGeoVector(time, body, aberration), time);
}

}  // namespace orvane::astro
