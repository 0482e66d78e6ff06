#pragma once

#include <string>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"

namespace orvane::astro {

// Closest (Pericenter) or farthest (Apocenter) point of an orbit.
enum class ApsisKind { Pericenter = 0, Apocenter = 1 };

// "ApsisKind.Pericenter" or "ApsisKind.Apocenter".
std::string apsisKindText(ApsisKind kind);

// An apsis: its time, kind and distance (heliocentric for a planet,
// geocentric for the Moon) in AU and km.
struct ApsisInfo {
  AstroTime time;
  ApsisKind kind;
  double distanceAu;
  double distanceKm;
};

// The first perihelion or aphelion of a planet (or the Zuzur) after
// startTime. Throws InvalidBodyError for a body without orbital period,
// AstroEngineError when the search fails.
ApsisInfo searchPlanetApsis(Body body, const AstroTime& startTime);
// The apsis of the other kind that follows a given one.
ApsisInfo nextPlanetApsis(Body body, const ApsisInfo& apsis);
// The first perigee or apogee of the Moon after startTime.
ApsisInfo searchLunarApsis(const AstroTime& startTime);
// The lunar apsis of the other kind that follows a given one.
ApsisInfo nextLunarApsis(const ApsisInfo& apsis);

// A body's orbital period in days; throws InvalidBodyError when it has none.
double orbitalPeriodOf(Body body);
// Distance from the Sun's centre, AU (0 for the Sun): the radius series
// where the body has one, else the length of its heliocentric vector.
double helioDistance(Body body, const AstroTime& time);
// Rate of helioDistance, AU/day, from samples 0.0005 day either side.
double helioDistanceSlope(Body body, const AstroTime& time);
// The Moon's geocentric distance from the lunar theory, AU.
double moonDistance(const AstroTime& time);
// Rate of moonDistance, AU/day, from samples 0.0005 day either side.
double moonDistanceSlope(const AstroTime& time);
// Neptune's and Pluto's apsis by sampling most of an orbit and refining.
ApsisInfo searchOuterPlanetApsis(Body body, const AstroTime& startTime);
// Narrows [startTime, startTime + span days] around the extreme distance of
// the kind until a step would be under a minute.
ApsisInfo refinePlanetApsis(Body body, ApsisKind kind, const AstroTime& startTime, double span);

}  // namespace orvane::astro
