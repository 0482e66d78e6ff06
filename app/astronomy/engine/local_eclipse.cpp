#include "astronomy/engine/local_eclipse.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/eclipse_search.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/lunar_theory.h"
#include "astronomy/engine/moon_phase_search.h"
#include "astronomy/engine/root_search.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

constexpr double kOneSecondInDays = 0.000011574074074074073;
constexpr double kEclipseLatitudeLimit = 1.8;

}  // namespace

ShadowInfo localMoonShadow(const AstroTime& time, const Observer& observer) {
  const AstroVector o = observerVectorJ2000(time, observer);
  const AstroVector sun = geoVector(Body::Sun, time, Aberration::Corrected);
  const AstroVector moon = geoMoon(time);
  return computeShadow(time, o - moon, moon - sun, kMoonMeanRadiusKm);
}

double localMoonShadowSlope(const Observer& observer, const AstroTime& time) {
  return (localMoonShadow(addDays(time, kOneSecondInDays), observer).axisDistance -
          localMoonShadow(addDays(time, -kOneSecondInDays), observer).axisDistance) /
         kOneSecondInDays;
}

double partialShadowMargin(const ShadowInfo& shadow) { return shadow.penumbraRadius - shadow.axisDistance; }

double totalShadowMargin(const ShadowInfo& shadow) { return std::fabs(shadow.umbraRadius) - shadow.axisDistance; }

EclipseEvent sunEclipseEvent(const Observer& observer, const AstroTime& time) {
  return {time, apparentSunAltitude(time, observer)};
}

EclipseEvent localEclipseTransition(const Observer& observer, const AstroTime& t1, const AstroTime& t2,
                                    ShadowMargin margin, double direction) {
  const std::optional<AstroTime> t = searchRoot(
      t1, t2,
      [&observer, margin, direction](const AstroTime& time) {
        return direction * margin(localMoonShadow(time, observer));
      },
      1.0);
  if (!t)
    throw AstroEngineError("Local eclipse transition search failed in range [" + astroTimeText(t1) + ", " +
                           astroTimeText(t2) + "].");
  return sunEclipseEvent(observer, *t);
}

LocalSolarEclipseInfo localEclipse(const ShadowInfo& shadow, const Observer& observer) {
  const AstroTime& t = shadow.time;
  const EclipseEvent peak = sunEclipseEvent(observer, t);
  const EclipseEvent partialBegin =
      localEclipseTransition(observer, addDays(t, -0.2), t, partialShadowMargin, 1.0);
  const EclipseEvent partialEnd = localEclipseTransition(observer, t, addDays(t, 0.2), partialShadowMargin, -1.0);
  if (!(shadow.axisDistance < std::fabs(shadow.umbraRadius))) {
    const double obscuration = solarEclipseObscuration(shadow.direction, shadow.target);
    return {EclipseKind::Partial, obscuration, partialBegin, std::nullopt, peak, std::nullopt, partialEnd};
  }
  const EclipseEvent totalBegin = localEclipseTransition(observer, addDays(t, -0.01), t, totalShadowMargin, 1.0);
  const EclipseEvent totalEnd = localEclipseTransition(observer, t, addDays(t, 0.01), totalShadowMargin, -1.0);
  const EclipseKind kind = shadow.umbraRadius > kTotalUmbraMinimumKm ? EclipseKind::Total : EclipseKind::Annular;
  const double obscuration =
      kind == EclipseKind::Total ? 1.0 : solarEclipseObscuration(shadow.direction, shadow.target);
  return {kind, obscuration, partialBegin, totalBegin, peak, totalEnd, partialEnd};
}

LocalSolarEclipseInfo searchLocalSolarEclipse(const AstroTime& startTime, const Observer& observer) {
  AstroTime t = startTime;
  for (;;) {
    const std::optional<AstroTime> newMoon = searchMoonPhase(t, 0.0, 40.0);
    if (!newMoon) throw AstroEngineError("Failed to find next new moon");
    if (std::fabs(moonEclipticLatitude(*newMoon)) < kEclipseLatitudeLimit) {
      const std::optional<AstroTime> peak = searchRoot(
          addDays(*newMoon, -0.2), addDays(*newMoon, 0.2),
          [&observer](const AstroTime& time) { return localMoonShadowSlope(observer, time); }, 1.0);
      if (!peak) throw AstroEngineError("Failed to find local Moon peak shadow event.");
      const ShadowInfo shadow = localMoonShadow(*peak, observer);
      if (shadow.axisDistance < shadow.penumbraRadius) {
        const LocalSolarEclipseInfo eclipse = localEclipse(shadow, observer);
        // An eclipse that begins and ends with the Sun down counts as unseen.
        if (eclipse.partialBegin.altitude > 0.0 || eclipse.partialEnd.altitude > 0.0) return eclipse;
      }
    }
    t = AstroTime(newMoon->ut() + 10.0);
  }
}

double localEclipseMagnitude(const ShadowInfo& shadow, EclipseKind kind) {
  const AstroVector& lo = shadow.target;
  const AstroVector ho = shadow.direction + lo;
  const double sunRadius = std::asin(kSunRadiusAuForShadow / ho.length());
  const double moonRadius = std::asin(kMoonPolarRadiusAu / lo.length());
  if (kind == EclipseKind::Total || kind == EclipseKind::Annular) return moonRadius / sunRadius;
  const double separation = angleBetween(lo, ho) * base::kDegreesToRadians;
  const double magnitude = (moonRadius + sunRadius - separation) / (2.0 * sunRadius);
  return magnitude < 0.0 ? 0.0 : magnitude;
}

std::optional<double> centralPathDepth(const ShadowInfo& shadow) {
  const double c = std::fabs(shadow.umbraRadius);
  if (c == 0.0) return std::nullopt;
  const double d = 1.0 - shadow.axisDistance / c;
  if (std::isnan(d)) return d;
  if (d > 0.0) return std::min(d, 1.0);
  return std::nullopt;
}

double apparentSunAltitude(const AstroTime& time, const Observer& observer) {
  return horizontalCoordinatesAt(Body::Sun, time, observer).altitude;
}

double apparentMoonAltitude(const AstroTime& time, const Observer& observer) {
  return horizontalCoordinatesAt(Body::Moon, time, observer).altitude;
}

bool aboveHorizonDuring(const base::ZonedDateTime& from, const base::ZonedDateTime& to, const Observer& observer,
                        const std::function<double(const AstroTime&, const Observer&)>& altitudeOf) {
  const std::int64_t span = to.millisecondsSinceEpoch() - from.millisecondsSinceEpoch();
  for (int j = 0; j <= 24; ++j) {
    const auto offsetMs = static_cast<std::int64_t>(std::llround(static_cast<double>(span) * j / 24.0));
    const base::ZonedDateTime instant(from.microsecondsSinceEpoch() + offsetMs * 1000, from.offsetSeconds());
    if (altitudeOf(toAstroTime(instant), observer) > 0.0) return true;
  }
  return false;
}

bool sunUpDuring(const base::ZonedDateTime& from, const base::ZonedDateTime& to, const Observer& observer) {
  return aboveHorizonDuring(from, to, observer, apparentSunAltitude);
}

bool moonUpDuring(const base::ZonedDateTime& from, const base::ZonedDateTime& to, const Observer& observer) {
  return aboveHorizonDuring(from, to, observer, apparentMoonAltitude);
}

}  // namespace orvane::astro
