#pragma once

#include <array>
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

// The numbers of one planning day. Times are fractions of the local day
// (0 its midnight, 1 the next), negative when the event does not happen.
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
};

// The numbers of one planning day for the sun-event timeline: the 10-minute
// Sun and Moon samples, the Sun's crossings of the twilight and band limits,
// moonrise and moonset, the Milky-Way events of the night (none when the Sun
// does not reach −18 degrees that day), the same for the next day, and the
// galactic centre every 10 minutes. Takes long enough to belong on a worker
// thread; throws the astronomy engine's errors.
SunEventDay computeSunEventDay(const SunEventDayRequest& request);

}  // namespace orvane::astro::sky
