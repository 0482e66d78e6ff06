#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "astronomy/engine/moon_sky_state.h"
#include "planning/sky_events/core/day_row.h"
#include "planning/sky_events/core/ephemeris_zone_override.h"
#include "planning/sky_events/core/sky_event_record.h"

namespace orvane::planning {

// Where and in which display zone a day's rows are computed.
struct DayRowPlace {
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees
  EphemerisZoneOverride zone;
};

// A calendar date.
struct DayRowDate {
  std::int64_t year = 1970;
  int month = 1;
  int day = 1;
};

// The Sun's altitudes (degrees) that bound the blue and golden hours of the
// day rows: blue from blueLow to blueHigh, golden from goldenLow to goldenHigh.
struct DayRowBands {
  double blueLow = -8;
  double blueHigh = -4;
  double goldenLow = -4;
  double goldenHigh = 6;
};

// The Moon at a display-zone wall clock (to the whole second) for the place,
// at the zone's offset there.
astro::MoonSkyState moonStateAt(const DayRowPlace& place, const base::WallClock& time);

// The wall clock of the moment `fraction` of the date's day after its
// midnight, the day counted at the fixed offset (hours) the searches used.
base::WallClock wallClockAtDayFraction(const DayRowPlace& place, const DayRowDate& date, double utcOffsetHours,
                                       double fraction);

// The entry of one of the day's Sun fractions: none when the index is past
// the list or the fraction is negative (no crossing) or not a number. With
// `withAzimuth` the Sun's azimuth at that moment.
std::optional<SkyEventEntry> sunEventEntry(const DayRowPlace& place, const DayRowDate& date, double utcOffsetHours,
                                           const std::vector<double>& sunFractions, std::size_t index, EventType type,
                                           bool withAzimuth = false);
// The entry of moonFractions[index] ([moonrise, moonset]) with the Moon's
// azimuth, under the same rules.
std::optional<SkyEventEntry> moonEventEntry(const DayRowPlace& place, const DayRowDate& date, double utcOffsetHours,
                                            const std::vector<double>& moonFractions, std::size_t index,
                                            EventType type);

// Appends an interval row when both ends exist.
void addIntervalRow(std::vector<DayRow>& rows, EventType type, const std::optional<SkyEventEntry>& start,
                    const std::optional<SkyEventEntry>& end);

// The Sun's upper ("Noon") and lower ("Midnight") culminations that fall on
// the date in the display zone, each with the Sun's azimuth and altitude
// there (normal refraction), to the millisecond.
std::vector<SunMoonEventRow> solarCulminations(const DayRowPlace& place, const DayRowDate& date);

// The row of a calendar record; the Moon's values only for kinds that show it.
CalendarEventRow calendarEventRow(const SkyEventRecord& record, const DayRowPlace& place);

// Every row of the date, sorted by compareDayRows and limited to the date:
// the twilight and blue and golden hour intervals, the darkness boundaries,
// sunrise and sunset, the culminations, moonrise and moonset, the Milky-Way
// core events of the night and the rows of the given calendar records.
// Throws the astronomy engine's errors.
std::vector<DayRow> computeDayRows(const DayRowPlace& place, const DayRowDate& date,
                                   const std::vector<SkyEventRecord>& calendarRecords, const DayRowBands& bands = {});

}  // namespace orvane::planning
