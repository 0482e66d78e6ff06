#pragma once

namespace orvane::astro::sky {

// Sunrise on a calendar date in minutes after 00:00 UTC of that date, by the
// NOAA solar calculator in two passes: the Sun's centre at the zenith
// distance 90.833 degrees, its position first taken at 0 h UTC, then once
// more at the first estimate. `julianDayAt0h` is the Julian day of the date at
// 0 h UT, `latitude` in degrees (used as given; callers clamp it to
// -89.8..89.8), `westLongitude` in degrees counted positive to the WEST.
// The minutes may fall below 0 or beyond 1440 far from Greenwich.
// -1 when the Sun does not rise that day, -2 when it does not set.
double sunriseUtcMinutes(double julianDayAt0h, double latitude, double westLongitude);

// Sunset, in the same terms as sunriseUtcMinutes.
double sunsetUtcMinutes(double julianDayAt0h, double latitude, double westLongitude);

}  // namespace orvane::astro::sky
