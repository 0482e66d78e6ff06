#pragma once

namespace orvane::astro::sky {

// Sunrise and sunset of a local calendar day by the simple solar model: the
// Sun's centre at the zenith distance 90.833 degrees (refraction and the
// semi-diameter folded in), latitude clamped to -89.8..89.8, the solar
// position taken at local noon and refined once at the first estimate.
// The result is (UTC minutes of the event + 60 x utcOffsetHours +
// 60 x extraHours) / 1440, brought into [0, 1); -1 when the Sun stays below
// the horizon that day, -2 when it stays above. Longitude east positive.
double sunriseDayFraction(double latitude, double longitude, int year, int month, int day, double utcOffsetHours,
                          double extraHours = 0);
// The same for sunset.
double sunsetDayFraction(double latitude, double longitude, int year, int month, int day, double utcOffsetHours,
                         double extraHours = 0);

}  // namespace orvane::astro::sky
