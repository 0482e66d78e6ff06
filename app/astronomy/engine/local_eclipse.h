#pragma once

#include <functional>
#include <optional>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/eclipse_shadow.h"
#include "astronomy/engine/observer.h"
#include "base/zoned_date_time.h"

namespace orvane::astro {

// A contact of a local eclipse and the Sun's apparent altitude then (degrees,
// normal refraction; negative below the horizon).
struct EclipseEvent {
  AstroTime time;
  double altitude;
};

// A solar eclipse seen from one place: kind (Partial, Annular, Total),
// fraction of the Sun's disc area covered at the peak (1 for Total), and
// the first contact, second contact (central only), greatest eclipse, third
// contact (central only) and fourth contact.
struct LocalSolarEclipseInfo {
  EclipseKind kind;
  double obscuration;
  EclipseEvent partialBegin;
  std::optional<EclipseEvent> totalBegin;
  EclipseEvent peak;
  std::optional<EclipseEvent> totalEnd;
  EclipseEvent partialEnd;
};

// How far inside a shadow an observer stands, km (positive inside).
using ShadowMargin = double (*)(const ShadowInfo&);

// The Moon's shadow at the observer.
ShadowInfo localMoonShadow(const AstroTime& time, const Observer& observer);
// Rate of the observer's distance from the Moon's shadow axis, km/day.
double localMoonShadowSlope(const Observer& observer, const AstroTime& time);
// penumbraRadius − axisDistance, km.
double partialShadowMargin(const ShadowInfo& shadow);
// |umbraRadius| − axisDistance, km.
double totalShadowMargin(const ShadowInfo& shadow);
// The time with the Sun's apparent altitude for the observer.
EclipseEvent sunEclipseEvent(const Observer& observer, const AstroTime& time);
// When direction × margin of the local shadow turns positive between t1 and
// t2; throws AstroEngineError when it does not.
EclipseEvent localEclipseTransition(const Observer& observer, const AstroTime& t1, const AstroTime& t2,
                                    ShadowMargin margin, double direction);
// The contacts and kind of the eclipse whose greatest phase is at the shadow's time.
LocalSolarEclipseInfo localEclipse(const ShadowInfo& shadow, const Observer& observer);
// The first solar eclipse after startTime of which the observer sees part
// with the Sun above the horizon at its first or last contact.
LocalSolarEclipseInfo searchLocalSolarEclipse(const AstroTime& startTime, const Observer& observer);
// Fraction of the Sun's diameter covered (for a central eclipse the Moon-Sun
// diameter ratio), never negative.
double localEclipseMagnitude(const ShadowInfo& shadow, EclipseKind kind);
// 1 on the central axis falling to 0 at the edge of the umbra or antumbra;
// none outside it.
std::optional<double> centralPathDepth(const ShadowInfo& shadow);
// The Sun's apparent altitude for the observer (topocentric, of date, normal refraction), degrees.
double apparentSunAltitude(const AstroTime& time, const Observer& observer);
// The Moon's apparent altitude for the observer, degrees.
double apparentMoonAltitude(const AstroTime& time, const Observer& observer);
// Whether altitudeOf is above 0 at any of 25 evenly spaced instants from
// `from` to `to`, both ends included.
bool aboveHorizonDuring(const base::ZonedDateTime& from, const base::ZonedDateTime& to, const Observer& observer,
                        const std::function<double(const AstroTime&, const Observer&)>& altitudeOf);
// aboveHorizonDuring with the Sun's apparent altitude.
bool sunUpDuring(const base::ZonedDateTime& from, const base::ZonedDateTime& to, const Observer& observer);
// aboveHorizonDuring with the Moon's apparent altitude.
bool moonUpDuring(const base::ZonedDateTime& from, const base::ZonedDateTime& to, const Observer& observer);

}  // namespace orvane::astro
