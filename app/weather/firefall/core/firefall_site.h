#pragma once

#include <cstdint>
#include <string>

#include "astronomy/engine/body.h"
#include "astronomy/engine/horizon.h"
#include "base/wall_clock.h"
#include "base/zone_rules.h"

namespace orvane::weather {

// Horsetail Fall, Yosemite Valley: where its firefall is watched from and the
// bearing along which the low Sun or Moon backlights it.
inline constexpr double kFallLatitude = 37.7294;       // degrees north
inline constexpr double kFallLongitude = -119.6377;    // degrees east
inline constexpr double kFallHeightMetres = 1210;      // observer height
inline constexpr double kFallBacklightAzimuth = 255;   // degrees, true, north through east
inline constexpr const char* kFallTimeZoneName = "America/Los_Angeles";

// A Los Angeles wall-clock reading to the minute and the instant it stands for.
struct FallTime {
  base::WallClock wallClock;
  std::int64_t epochMillis = 0;
};

// The instant (Unix milliseconds) at which the fall's clocks show the reading;
// a reading in the spring gap moves forward, one in the autumn fold is the
// earlier instant.
std::int64_t losAngelesInstantOf(const base::IanaZone& zone, const base::WallClock& wallClock);
// What the fall's clocks show at the instant, to the minute (seconds dropped).
base::WallClock losAngelesWallClock(const base::IanaZone& zone, std::int64_t epochMillis);

// The body's altitude and azimuth (degrees, no refraction) for the observer at
// the fall at the instant (Unix milliseconds).
astro::AltAz bodyAltAzAtFall(astro::Body body, std::int64_t epochMillis);
// The Moon's illuminated fraction 0..1 at the instant, from its phase angle
// (the Moon's ecliptic longitude minus the Sun's).
double moonIlluminationAtFall(std::int64_t epochMillis);

// Sunset at the fall on the day's date (its year, month and day fields): the
// first sunset from 20:00 UTC of that date within one day; when none is
// found, 17:40 Los Angeles time of the date.
FallTime firefallSunsetOn(const base::IanaZone& zone, const base::WallClock& day);

// "2027-02-14": the reading's date.
std::string fallDateText(const base::WallClock& wallClock);

}  // namespace orvane::weather
