#include "astronomy/sky/sun_event_day.h"

#include <cmath>
#include <cstdint>

#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/sky_point.h"
#include "astronomy/sky/day_fraction_search.h"
#include "astronomy/sky/milky_way_night_events.h"
#include "base/zoned_date_time.h"

namespace orvane::astro::sky {

namespace {

constexpr int kSamplesPerDay = 145;  // every 10 minutes, 00:00 to 24:00 inclusive
constexpr int kSampleMinutes = 10;
constexpr double kMillisecondsPerDay = 86'400'000.0;
constexpr std::size_t kAstronomicalDawn = 0;
constexpr std::size_t kAstronomicalDusk = 13;

struct LocalDate {
  int year;
  int month;
  int day;
  double utcOffsetHours;
};

// The Sun's crossings in the order the timeline reads them.
std::vector<double> sunFractions(const LocalDate& date, const std::array<double, 4>& bands, double latitude,
                                 double longitude) {
  const double blueLow = bands[0];
  const double blueHigh = bands[1];
  const double goldenLow = bands[2];
  const double goldenHigh = bands[3];
  const struct {
    bool rising;
    double altitude;
  } crossings[] = {
      {true, -18},        {true, -12},       {true, blueLow},  {true, -6},         {true, blueHigh},
      {true, 0},          {true, goldenHigh}, {false, goldenHigh}, {false, 0},      {false, blueHigh},
      {false, -6},        {false, blueLow},  {false, -12},     {false, -18},       {true, goldenLow},
      {false, goldenLow},
  };
  std::vector<double> fractions;
  fractions.reserve(std::size(crossings));
  for (const auto& crossing : crossings) {
    fractions.push_back(searchSunAltitudeOnDate(date.year, date.month, date.day, crossing.rising, latitude, longitude,
                                                date.utcOffsetHours, crossing.altitude));
  }
  return fractions;
}

std::vector<MilkyWayEventRecord> nightEvents(const LocalDate& date, const std::vector<double>& sun,
                                                     double latitude, double longitude) {
  if (sun[kAstronomicalDawn] == -1 || sun[kAstronomicalDusk] == -1) return {};
  const std::int64_t midnight =
      base::ZonedDateTime::fromWallClock({date.year, date.month, date.day},
                                         static_cast<std::int32_t>(std::llround(date.utcOffsetHours * 3'600.0)))
          .millisecondsSinceEpoch();
  const std::int64_t dawn = midnight + std::llround(sun[kAstronomicalDawn] * kMillisecondsPerDay);
  const std::int64_t dusk = midnight + std::llround(sun[kAstronomicalDusk] * kMillisecondsPerDay);
  return milkyWayNightEvents(date.year, date.month, date.day, date.utcOffsetHours, dawn, dusk, latitude, longitude);
}

}  // namespace

SunEventDay computeSunEventDay(const SunEventDayRequest& request) {
  const double latitude = request.latitude;
  const double longitude = request.longitude;
  const LocalDate date{request.year, request.month, request.day, request.utcOffsetHours};
  const base::DateTime next = base::DateTime::utc(request.year, request.month, request.day + 1);
  const LocalDate nextDate{static_cast<int>(next.year()), next.month(), next.day(), request.nextDayUtcOffsetHours};

  SunEventDay day;
  day.daySamples.reserve(kSamplesPerDay * 4);
  day.coreSamples.reserve(kSamplesPerDay * 2);
  astro::SkyPoint centre = astro::galacticCenterPoint();
  for (int i = 0; i < kSamplesPerDay; ++i) {
    const int minute = i * kSampleMinutes;
    const astro::MoonSkyState sky = astro::computeMoonSkyState(latitude, longitude, date.year, date.month, date.day, 0,
                                                               minute, 0, date.utcOffsetHours, 0);
    day.daySamples.insert(day.daySamples.end(), {sky.sun.altitude, sky.sun.azimuth, sky.altitude, sky.azimuth});
    const astro::AltAz core = astro::skyPointAltAzAt(centre, date.year, date.month, date.day, 0, minute, latitude,
                                                     longitude, 0, date.utcOffsetHours);
    day.coreSamples.insert(day.coreSamples.end(), {core.altitude, core.azimuth});
  }

  day.sunFractions = sunFractions(date, request.bandLimits, latitude, longitude);
  day.moonFractions = {
      moonRiseSetDayFraction(date.year, date.month, date.day, true, latitude, longitude, date.utcOffsetHours),
      moonRiseSetDayFraction(date.year, date.month, date.day, false, latitude, longitude, date.utcOffsetHours)};
  day.milkyWayEvents = nightEvents(date, day.sunFractions, latitude, longitude);
  day.nextDaySunFractions = sunFractions(nextDate, request.bandLimits, latitude, longitude);
  day.nextDayMilkyWayEvents = nightEvents(nextDate, day.nextDaySunFractions, latitude, longitude);
  return day;
}

}  // namespace orvane::astro::sky
