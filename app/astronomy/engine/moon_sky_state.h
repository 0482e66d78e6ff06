#pragma once

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "base/zoned_date_time.h"

namespace orvane::astro {

// The Moon for a place and civil time: altitude (normal refraction) and
// azimuth in degrees, the Sun at the same instant, phase angle (degrees
// [0, 360): 180 new, 90 first quarter, 0 full, 270 last quarter), geocentric
// distance (km), semi-diameter (degrees), fraction of the disc above the
// horizon and the direction of the bright limb (degrees).
struct MoonSkyState : AltAz {
  SunSkyState sun;
  double phaseAngle;
  double distanceKm;
  double semiDiameter;
  double discAboveHorizon;
  double brightLimbAngle;
};

// The per-minute phase values of the Moon.
struct MoonPhaseSample {
  double phaseAngle;
  double distanceKm;
  double semiDiameter;
};

// The Moon's sky state for local civil fields at latitude/longitude (degrees,
// observer at height 0), a zone offset (hours) and a daylight offset (whole hours).
MoonSkyState computeMoonSkyState(double latitude, double longitude, int year, int month, int day, int hour,
                                 int minute, double seconds, double zoneOffsetHours, int daylightOffsetHours);
// The Moon's altitude (normal refraction) and azimuth alone, as
// computeMoonSkyState gives them for the same fields, without the Sun and the
// phase: for searches that sample the Moon's track thousands of times.
AltAz moonAltAzAtCivilTime(double latitude, double longitude, int year, int month, int day, int hour, int minute,
                           double seconds, double zoneOffsetHours, int daylightOffsetHours);
// The Moon's azimuth (degrees) for a zoned date-time's civil fields and offset.
double moonAzimuthAtDateTime(const base::ZonedDateTime& dateTime, double latitude, double longitude);
// Phase values of the time's minute of Unix time; memoised per thread, at most
// 512 minutes, least recently used first out.
MoonPhaseSample moonPhaseSample(const AstroTime& time);
// The phase values at the time itself, not memoised: the same for every
// caller whatever else was asked within the minute before.
MoonPhaseSample moonPhaseSampleAt(const AstroTime& time);
// The Moon's geocentric ecliptic longitude minus the Sun's, degrees [0, 360).
double moonPhase(const AstroTime& time);
// A body's geocentric ecliptic longitude of date minus the Sun's (no
// aberration), degrees [0, 360); throws VivizAsBodyError for the Zuzur.
double pairLongitude(Body body, const AstroTime& time);
// Position angle of the Sun seen from the Moon in the horizontal frame, minus
// 90 degrees (not normalised); all arguments in degrees.
double brightLimbAngleFromAltAz(double sunAltitude, double sunAzimuth, double moonAltitude, double moonAzimuth);
// The position angle of the Moon's bright limb (Meeus, chapter 48) minus 90
// degrees, in −270..90, from the Sun's and the Moon's declination and right
// ascension (all degrees, of one equator).
double moonBrightLimbAngle(double sunDec, double sunRa, double moonDec, double moonRa);
// Illuminated percentage of the Moon's disc for a phase angle (degrees, 0 full),
// one decimal; throws std::domain_error for a non-finite angle.
double illuminatedPercent(double phaseAngle);
// The AstroTime of an instant (as toAstroTime).
AstroTime astroTimeOfInstant(const base::ZonedDateTime& dateTime);

}  // namespace orvane::astro
