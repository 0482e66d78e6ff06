#pragma once

#include <optional>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/ecliptic.h"
#include "base/zoned_date_time.h"

namespace orvane::astro {

// The Sun's geocentric ecliptic coordinates of date (light time of one AU applied).
EclipticCoordinates sunEclipticPosition(const AstroTime& time);
// The first time within limitDays after startTime at which the Sun's ecliptic
// longitude of date equals targetLongitude (degrees); none when not found.
std::optional<AstroTime> searchSunLongitude(const AstroTime& startTime, double targetLongitude, double limitDays);
// When the Sun reaches targetLongitude in a year (searching 370 days from
// January 1, 00:00 UTC), as a UTC date-time; January 1 itself when not found.
base::ZonedDateTime sunLongitudeDate(int year, double targetLongitude);
// 00:00 UTC on the 10th of a month, where the season searches start.
AstroTime seasonSearchStart(int year, int month);

}  // namespace orvane::astro
