/*
 * Builds the sky data of one local date: Sun and Moon samples, samples of the galactic centre,
 * crossing times as day fractions, and the Milky-Way events of this date and the next.
 * computeSunEventDay runs the steps, and their order matters. The day samples yield the hour of
 * the lowest Moon, from which a second run of samples starts. The Sun fractions must exist before
 * nightEvents, which reads the astronomical dawn and dusk from fixed positions in them.
 */
#include "astronomy/sky/sun_event_day.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "astronomy/engine/julian_day.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/sky_point.h"
#include "astronomy/sky/day_fraction_search.h"
#include "astronomy/sky/milky_way_night_events.h"
#include "astronomy/sky/sun_event_utc_minutes.h"
#include "base/zoned_date_time.h"

namespace orvane::astro::sky {

namespace {

constexpr double kMillisecondsPerDay = 86'400'000.0;
// Positions in the list made by sunEventDayFractions: seven rising crossings at 0 to 6, then seven
// setting ones at 7 to 13 in mirrored order, which puts -18 degrees at both ends. Adding an
// altitude there moves the dusk position.
constexpr std::size_t kAstronomicalDawn = 0;
constexpr std::size_t kAstronomicalDusk = 13;
// The standard sunrise and sunset formula does not hold nearer the poles.
constexpr double kStandardSunriseMaxLatitude = 89.8;

// A civil date with the one UTC offset used for all of it, even if the clocks change during the
// day.
struct LocalDate {
  int year;
  int month;
  int day;
  double utcOffsetHours;
};

// Sunrise or sunset as a fraction of the local day, not wrapped: a result below 0 or above 1
// belongs to a neighbouring date. The helpers are given the longitude with its sign turned.
double standardSunEvent(const LocalDate& date, bool rising, double latitude, double longitude) {
  const double clamped = std::clamp(latitude, -kStandardSunriseMaxLatitude, kStandardSunriseMaxLatitude);
  const double julianDay = astro::julianDayForDateTime(date.year, date.month, date.day);
  const double minutes =
      rising ? sunriseUtcMinutes(julianDay, clamped, -longitude) : sunsetUtcMinutes(julianDay, clamped, -longitude);
  // The sentinels must leave before the offset is added: at one hour east, -1 would become 59 /
  // 1440 and look like a real time.
  if (minutes == -1 || minutes == -2) return minutes;
  return (minutes + 60.0 * date.utcOffsetHours) / 1440.0;
}

// A -1 at either crossing ends with an empty list, while a -2 goes on into the arithmetic as an
// ordinary number.
std::vector<MilkyWayEventRecord> nightEvents(const LocalDate& date, const std::vector<double>& sun, double latitude,
                                             double longitude) {
  if (sun[kAstronomicalDawn] == -1 || sun[kAstronomicalDusk] == -1) return {};
  // The offset is wanted in whole seconds: 5.75 hours are 20700. Rounding keeps a product just
  // short of a whole number from losing a second.
  const std::int64_t midnight =
      base::ZonedDateTime::fromWallClock({date.year, date.month, date.day},
                                         static_cast<std::int32_t>(std::llround(date.utcOffsetHours * 3'600.0)))
          .millisecondsSinceEpoch();
  // A −2 (the Sun below −18 degrees all day) lands two days early, before
  // every time of the date, which leaves the date's dark window open at that end.
  const std::int64_t dawn = midnight + std::llround(sun[kAstronomicalDawn] * kMillisecondsPerDay);
  // A fraction of 0.75 is 64,800,000 ms after midnight, 18:00 at the date's fixed offset.
  const std::int64_t dusk = midnight + std::llround(sun[kAstronomicalDusk] * kMillisecondsPerDay);
  return milkyWayNightEvents(date.year, date.month, date.day, date.utcOffsetHours, dawn, dusk, latitude, longitude);
}

// The zone offset of the reading `minute` minutes after the date's midnight.
double offsetAtMinute(const SunEventDayRequest& request, int minute) {
  // The empty list must be handled first, because size() - 1 below would wrap round to a huge
  // index. An index past the end takes the last offset.
  if (request.sampleOffsetHours.empty()) return request.utcOffsetHours;
  const auto index = static_cast<std::size_t>(minute / kSampleMinutes);
  return request.sampleOffsetHours[std::min(index, request.sampleOffsetHours.size() - 1)];
}

// The offset list may be left out, but a given one must be complete: offsetAtMinute would hide a
// short list by repeating its last value.
void checkRequest(const SunEventDayRequest& request) {
  if (!request.sampleOffsetHours.empty() && request.sampleOffsetHours.size() != kSampleOffsetCount) {
    throw std::invalid_argument("sun-event day: expected " + std::to_string(kSampleOffsetCount) +
                                " sample offsets, got " + std::to_string(request.sampleOffsetHours.size()));
  }
}

}  // namespace

std::vector<double> sunEventDayFractions(int year, int month, int day, double utcOffsetHours, double latitude,
                                         double longitude, const std::array<double, 4>& bandLimits,
                                         bool withGoldenLowPair) {
  const LocalDate date{year, month, day, utcOffsetHours};
  const auto [blueLow, blueHigh, goldenLow, goldenHigh] = bandLimits;
  // The order is part of the result, since readers find a crossing by its position. goldenLow is
  // missing here because it is only used for the optional pair at the end.
  const double rising[] = {-18, -12, blueLow, -6, blueHigh, 0, goldenHigh};
  std::vector<double> fractions;
  fractions.reserve(16);
  // Altitude 0 stands for the standard sunrise or sunset, not for a search at 0 degrees; a limit
  // of exactly 0 in this list takes the same path.
  const auto crossing = [&](bool up, double altitude) {
    return altitude == 0 ? standardSunEvent(date, up, latitude, longitude)
                         : searchSunAltitudeOnDate(year, month, day, up, latitude, longitude, utcOffsetHours, altitude);
  };
  for (const double altitude : rising) fractions.push_back(crossing(true, altitude));
  // Running backwards makes entries i and 13 - i the rising and setting of one altitude: -6
  // degrees stands at 3 and 10.
  for (auto it = std::rbegin(rising); it != std::rend(rising); ++it) fractions.push_back(crossing(false, *it));
  // Appended at 14 and 15, so the positions before them are the same with or without the pair.
  if (withGoldenLowPair) {
    fractions.push_back(searchSunAltitudeOnDate(year, month, day, true, latitude, longitude, utcOffsetHours, goldenLow));
    fractions.push_back(searchSunAltitudeOnDate(year, month, day, false, latitude, longitude, utcOffsetHours, goldenLow));
  }
  return fractions;
}

std::vector<double> moonRiseSetFractions(int year, int month, int day, double utcOffsetHours, double latitude,
                                         double longitude) {
  return {moonRiseSetDayFraction(year, month, day, true, latitude, longitude, utcOffsetHours),
          moonRiseSetDayFraction(year, month, day, false, latitude, longitude, utcOffsetHours)};
}

std::vector<double> sunMoonSamplesFromHour(const SunEventDayRequest& request, int fromHour) {
  checkRequest(request);
  std::vector<double> samples;
  samples.reserve(kSamplesPerDay * 4);
  for (int i = 0; i < kSamplesPerDay; ++i) {
    // The time is given as hour 0 plus a running count of minutes, which passes 59 and, for a late
    // fromHour, the end of the day. The offset is looked up for the same minute, so a clock change
    // within the day is followed when sample offsets are given.
    const int minute = fromHour * 60 + i * kSampleMinutes;
    const astro::MoonSkyState sky =
        astro::computeMoonSkyState(request.latitude, request.longitude, request.year, request.month, request.day, 0,
                                   minute, 0, offsetAtMinute(request, minute), 0);
    // Four values per sample in this order; lowestMoonAltitudeHour is handed the flat list, so a
    // change of layout must be made there too.
    samples.insert(samples.end(), {sky.sun.altitude, sky.sun.azimuth, sky.altitude, sky.azimuth});
  }
  return samples;
}

std::vector<double> galacticCentreSamples(const SunEventDayRequest& request) {
  checkRequest(request);
  std::vector<double> samples;
  samples.reserve(kSamplesPerDay * 2);
  astro::SkyPoint centre = astro::galacticCenterPoint();
  for (int i = 0; i < kSamplesPerDay; ++i) {
    const int minute = i * kSampleMinutes;
    const astro::AltAz core = astro::skyPointAltAzAt(centre, request.year, request.month, request.day, 0, minute,
                                                     request.latitude, request.longitude, 0,
                                                     offsetAtMinute(request, minute));
    // Two values per sample. No refraction is added, unlike the core altitude in
    // computeSkyBodyPositions.
    samples.insert(samples.end(), {core.altitude, core.azimuth});
  }
  return samples;
}

SunEventDay computeSunEventDay(const SunEventDayRequest& request) {
  checkRequest(request);
  const double latitude = request.latitude;
  const double longitude = request.longitude;
  const LocalDate date{request.year, request.month, request.day, request.utcOffsetHours};
  // On the last day of a month this asks for a day such as 32 and relies on DateTime::utc carrying
  // it into the next month or year.
  const base::DateTime next = base::DateTime::utc(request.year, request.month, request.day + 1);
  // The next date has an offset of its own, so its fractions stay right when the clocks change
  // between the two days.
  const LocalDate nextDate{static_cast<int>(next.year()), next.month(), next.day(), request.nextDayUtcOffsetHours};

  SunEventDay day;
  day.daySamples = sunMoonSamplesFromHour(request, 0);
  day.lowestMoonHour = lowestMoonAltitudeHour(day.daySamples);
  day.samplesFromLowestMoonHour = sunMoonSamplesFromHour(request, day.lowestMoonHour);

  day.sunFractions = sunEventDayFractions(date.year, date.month, date.day, date.utcOffsetHours, latitude, longitude,
                                          request.bandLimits, true);
  day.moonFractions = moonRiseSetFractions(date.year, date.month, date.day, date.utcOffsetHours, latitude, longitude);
  day.milkyWayEvents = nightEvents(date, day.sunFractions, latitude, longitude);
  day.nextDaySunFractions = sunEventDayFractions(nextDate.year, nextDate.month, nextDate.day,
                                                 nextDate.utcOffsetHours, latitude, longitude, request.bandLimits, true);
  day.nextDayMilkyWayEvents = nightEvents(nextDate, day.nextDaySunFractions, latitude, longitude);
  day.coreSamples = galacticCentreSamples(request);
  return day;
}

}  // namespace orvane::astro::sky
