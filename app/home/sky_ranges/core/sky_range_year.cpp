/*
 * Computes where the Sun or Moon crosses a given altitude on each day of one year and gathers the
 * azimuths into a rising and a setting span. For each day and direction it finds the crossing as a
 * fraction of the local day, turns this into a clock time and asks the engine for the azimuth
 * then. The local day uses a whole-hour offset taken from the longitude; the same offset must go
 * to both steps, or the azimuth would belong to another moment.
 */
#include "home/sky_ranges/core/sky_range_year.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astronomy/engine/julian_day.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "astronomy/sky/day_fraction_search.h"
#include "astronomy/sky/sun_event_utc_minutes.h"
#include "base/civil_calendar.h"

namespace orvane::home {
namespace {

// Altitudes closer to 0 than this count as the horizon and use the plain rise and set.
constexpr double kFlatAltitude = 1e-6;

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Carries over at the end of a month or year: 31 December 2025 becomes 1 January 2026.
SkyRangeDay nextDay(SkyRangeDay day) {
  if (++day.day > daysInMonth(day.year, day.month)) {
    day.day = 1;
    if (++day.month > 12) {
      day.month = 1;
      ++day.year;
    }
  }
  return day;
}

// The Moon's position alone: the searches take hundreds of altitudes a day.
double moonAltitude(int year, int month, int day, int hour, double seconds, double latitude, double longitude,
                    double utcOffsetHours) {
  // The minute stays 0, so the seconds count from the full hour.
  return astro::moonAltAzAtCivilTime(latitude, longitude, year, month, day, hour, 0, seconds, utcOffsetHours, 0)
      .altitude;
}

// The NOAA time in minutes of UT, turned into a fraction of the local day.
double noaaDayFraction(double latitude, double longitude, const SkyRangeDay& day, int utcOffsetHours, bool rising) {
  const double clamped = std::clamp(latitude, -89.8, 89.8);
  const double julianDay = astro::julianDayForDateTime(day.year, day.month, day.day);
  // East is positive in a request; the sign is flipped for these two functions.
  const double minutes = rising ? astro::sky::sunriseUtcMinutes(julianDay, clamped, -longitude)
                                : astro::sky::sunsetUtcMinutes(julianDay, clamped, -longitude);
  // The no-crossing codes leave before the offset is added: at offset 1, a -1 would otherwise turn
  // into 59 / 1440, which looks like a normal time.
  if (minutes == -1 || minutes == -2) return minutes;
  // 1400 minutes at offset 2 give 1520 / 1440, about 1.06, so the result can fall outside the day;
  // computeSkyRangeYear skips such a day.
  return (minutes + 60.0 * utcOffsetHours) / 1440.0;
}

}  // namespace

int longitudeUtcOffset(double longitude) {
  // A longitude of 8.54 gives 0.57, rounded to 1; 7.4 gives 0.49, rounded to 0.
  const auto hours = static_cast<int>(std::round(longitude / 15.0));  // std::round: halves away from zero
  return std::clamp(hours, -12, 14);
}

double crossingDayFraction(const SkyRangeRequest& request, const SkyRangeDay& day, int utcOffsetHours, bool rising) {
  if (request.body == SkyRangeBody::moon) {
    return astro::sky::moonRiseSetDayFraction(day.year, day.month, day.day, rising, request.latitude,
                                              request.longitude, utcOffsetHours);
  }
  return noaaDayFraction(request.latitude, request.longitude, day, utcOffsetHours, rising);
}

double altitudeCrossingDayFraction(const SkyRangeRequest& request, const SkyRangeDay& day, int utcOffsetHours,
                                   bool rising, double altitude) {
  if (request.body == SkyRangeBody::moon) {
    return searchMoonAltitudeOnDate(day.year, day.month, day.day, rising, request.latitude, request.longitude,
                                    utcOffsetHours, altitude);
  }
  return astro::sky::searchSunAltitudeOnDate(day.year, day.month, day.day, rising, request.latitude,
                                             request.longitude, utcOffsetHours, altitude);
}

double azimuthAtDayFraction(const SkyRangeRequest& request, const SkyRangeDay& day, int utcOffsetHours,
                            double fraction) {
  const double seconds = fraction * 86400.0;
  // A fraction of 0.26 is 22464 seconds: hour 6, minute 14, second 24. The fraction must be below
  // 1, or the hour would reach 24.
  const auto hour = static_cast<int>(seconds / 3600.0);
  const double rest = seconds - 3600.0 * hour;
  const auto minute = static_cast<int>(rest / 60.0);
  const double second = rest - 60.0 * minute;
  const double azimuth =
      request.body == SkyRangeBody::moon
          ? astro::computeMoonSkyState(request.latitude, request.longitude, day.year, day.month, day.day, hour, minute,
                                       second, utcOffsetHours, 0)
                .azimuth
          : astro::sunPositionAtCivilTime(request.latitude, request.longitude, day.year, day.month, day.day, hour,
                                          minute, second, utcOffsetHours, 0)
                .azimuth;
  // fmod can still answer a negative number for an azimuth below -360, hence the second step.
  const double wrapped = std::fmod(azimuth + 360.0, 360.0);
  return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

double searchMoonAltitudeOnDate(int year, int month, int day, bool rising, double latitude, double longitude,
                                double utcOffsetHours, double targetAltitude) {
  return astro::sky::searchAltitudeCrossing(
      [&](int hour, double seconds) {
        return moonAltitude(year, month, day, hour, seconds, latitude, longitude, utcOffsetHours);
      },
      rising, targetAltitude);
}

SkyRangeYear computeSkyRangeYear(const SkyRangeRequest& request) {
  // Only startYear is read; a longer request has to be split into single years by the caller.
  const int year = request.startYear;
  const int offset = longitudeUtcOffset(request.longitude);
  SkyRangeYear result{year, {}, {}};
  const auto dayCount = base::daysFromCivil(year + 1, 1, 1) - base::daysFromCivil(year, 1, 1);
  SkyRangeDay day{year, 1, 1};
  for (std::int64_t i = 0; i < dayCount; ++i, day = nextDay(day)) {
    for (const bool rising : {true, false}) {
      const double fraction = std::abs(request.altitude) >= kFlatAltitude
                                  ? altitudeCrossingDayFraction(request, day, offset, rising, request.altitude)
                                  : crossingDayFraction(request, day, offset, rising);
      // A day without a crossing, or with one outside this local day, adds neither a sample nor a
      // count.
      if (fraction == -1 || fraction == -2 || fraction < 0 || fraction >= 1) continue;
      SkyRangeAccumulator& accumulator = rising ? result.rising : result.setting;
      addAzimuthSample(accumulator, azimuthAtDayFraction(request, day, offset, fraction), day);
      ++accumulator.count;
    }
  }
  return result;
}

}  // namespace orvane::home
