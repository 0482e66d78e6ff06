#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "astronomy/sky/sky_arc_point.h"
#include "astronomy/sky/sky_event_type.h"
#include "base/wall_clock.h"

namespace orvane::astro::sky {

// What the day computation is given: plain values only, since it runs on a
// worker thread.
struct SunEventDayRequest {
  int year = 1970;
  int month = 1;
  int day = 1;
  // The display zone's UTC offsets (hours, whole minutes) at the local
  // midnights of the date and of the next date: the day is computed in that zone.
  double utcOffsetHours = 0;
  double nextDayUtcOffsetHours = 0;
  // The display zone's offset (hours) at every 10-minute reading of its clocks
  // from 00:00 of the date to 24:00 of the next date (kSampleOffsetCount
  // values), so that the samples follow a clock change inside the day. Empty:
  // utcOffsetHours throughout.
  std::vector<double> sampleOffsetHours;
  // blueLow, blueHigh, goldenLow, goldenHigh: Sun altitudes in degrees.
  std::array<double, 4> bandLimits{-8, -4, -4, 6};
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees
};

// A Milky-Way event of a night: its time as the display zone's wall clock,
// the galactic centre's altitude and azimuth (degrees) and the arc at that time.
struct MilkyWayEventRecord {
  EventType type = EventType::None;
  base::WallClock time;
  double altitude = 0;
  double azimuth = 0;
  std::vector<SkyArcPoint> arcPoints;
};

inline constexpr int kSampleMinutes = 10;
// Samples of one day: every 10 minutes from 00:00 to 24:00 inclusive.
inline constexpr int kSamplesPerDay = 145;
// Offsets a request may carry: every 10 minutes over two days, both ends included.
inline constexpr std::size_t kSampleOffsetCount = 289;

// The numbers of one planning day (the sun-timeline data). Times are
// fractions of the local day (0 its midnight, 1 the next), negative when the
// event does not happen.
struct SunEventDay {
  // 145 samples, every 10 minutes from 00:00 to 24:00: Sun altitude, Sun
  // azimuth, Moon altitude, Moon azimuth (degrees).
  std::vector<double> daySamples;
  // The Sun rising through −18, −12, blueLow, −6, blueHigh, 0, goldenHigh,
  // setting through goldenHigh, 0, blueHigh, −6, blueLow, −12, −18, then
  // rising and setting through goldenLow.
  std::vector<double> sunFractions;
  // Moonrise, moonset.
  std::vector<double> moonFractions;
  std::vector<MilkyWayEventRecord> milkyWayEvents;
  std::vector<double> nextDaySunFractions;
  std::vector<MilkyWayEventRecord> nextDayMilkyWayEvents;
  // The galactic centre's altitude and azimuth every 10 minutes (145 pairs).
  std::vector<double> coreSamples;
  // The daySamples layout over the 24 hours that begin at lowestMoonHour, so
  // that the Moon's path is drawn from its lowest point.
  std::vector<double> samplesFromLowestMoonHour;
  // The hour 0..23 at whose start the Moon stands lowest (lowestMoonAltitudeHour).
  int lowestMoonHour = 0;
};

// The Sun's crossings of a local day (offset in hours at its midnight), in the
// order of sunFractions above: the band limits are blueLow, blueHigh,
// goldenLow, goldenHigh. A crossing of exactly 0 degrees is the standard
// sunrise or sunset (sunriseUtcMinutes, sunsetUtcMinutes), not wrapped into [0, 1); every
// other one is searched (searchSunAltitudeOnDate). With the golden-low pair
// two more entries follow, always searched: goldenLow rising and setting.
std::vector<double> sunEventDayFractions(int year, int month, int day, double utcOffsetHours, double latitude,
                                         double longitude, const std::array<double, 4>& bandLimits,
                                         bool withGoldenLowPair);

// Moonrise and moonset of the local day (moonRiseSetDayFraction).
std::vector<double> moonRiseSetFractions(int year, int month, int day, double utcOffsetHours, double latitude,
                                         double longitude);

// Sun altitude, Sun azimuth, Moon altitude, Moon azimuth (refraction on)
// every 10 minutes over the 24 hours from hour `fromHour` of the request's
// date, each at the zone offset of its own reading.
std::vector<double> sunMoonSamplesFromHour(const SunEventDayRequest& request, int fromHour);

// The galactic centre's altitude and azimuth every 10 minutes of the date.
std::vector<double> galacticCentreSamples(const SunEventDayRequest& request);

// The numbers of one planning day for the sun-event timeline: the 10-minute
// Sun and Moon samples, the Sun's crossings of the twilight and band limits,
// moonrise and moonset, the Milky-Way events of the night (none when the Sun
// does not reach −18 degrees that day), the same for the next day, and the
// galactic centre every 10 minutes. Takes long enough to belong on a worker
// thread; throws the astronomy engine's errors.
SunEventDay computeSunEventDay(const SunEventDayRequest& request);

}  // namespace orvane::astro::sky
