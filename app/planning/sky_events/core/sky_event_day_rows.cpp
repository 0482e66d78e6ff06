/*
 * Builds the rows that one calendar date shows for a place: Sun crossings, twilight intervals,
 * culminations, moonrise and moonset, Milky Way moments and calendar records. computeDayRows
 * drives the work. It fixes one UTC offset at the date's midnight, runs the Sun and Moon searches
 * with it and gets fractions of a day back. wallClockAtDayFraction turns those into display-zone
 * times, and the entry helpers drop unusable ones. Culminations and calendar records start from
 * instants instead. The filter and sort come last, over all collected rows, so the order of the
 * blocks before them matters just for ties.
 */
#include "planning/sky_events/core/sky_event_day_rows.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/rise_set_search.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "astronomy/sky/day_fraction_search.h"
#include "astronomy/sky/sun_event_day.h"
#include "astronomy/sky/milky_way_night_events.h"
#include "base/civil_calendar.h"
#include "base/date_time.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {

namespace {

constexpr double kMillisecondsPerDay = 86'400'000.0;
// 30 minutes as a fraction of a day (30 / 1440). It is both the margin around the day and the
// half-width of the bracket in solarCulminations, and the two must agree for no peak near midnight
// to be missed.
constexpr double kHalfHourDays = 0.020833333333333332;
constexpr double kHalfSecondDays = 0.5 / 86'400.0;

// The Sun's crossings of a day, in this order: rising through −18, −12,
// blueLow, −6, blueHigh, 0, goldenHigh; setting through goldenHigh, 0,
// blueHigh, −6, blueLow, −12, −18; rising and setting through goldenLow.
enum SunCrossing : std::size_t {
  kAstronomicalDawn,
  kNauticalDawn,
  kBlueLowRising,
  kCivilDawn,
  kBlueHighRising,
  kSunrise,
  kGoldenHighRising,
  kGoldenHighSetting,
  kSunset,
  kBlueHighSetting,
  kCivilDusk,
  kBlueLowSetting,
  kNauticalDusk,
  kAstronomicalDusk,
  kGoldenLowRising,
  kGoldenLowSetting,
};

// The four band altitudes go into the same call as the fixed twilight ones, so one list answers
// all SunCrossing indexes. Changing the order inside the braces would swap the blue and golden
// crossings without any error.
std::vector<double> sunFractionsOf(const DayRowDate& date, double offsetHours, const DayRowBands& bands,
                                   double latitude, double longitude) {
  return astro::sky::sunEventDayFractions(static_cast<int>(date.year), date.month, date.day, offsetHours, latitude,
                                          longitude, {bands.blueLow, bands.blueHigh, bands.goldenLow, bands.goldenHigh},
                                          true);
}

// Midnight by the zone's own rules, in microseconds. computeDayRows reads the day's fixed offset
// at this instant.
std::int64_t midnightInstant(const DayRowPlace& place, const DayRowDate& date) {
  return place.zone.instantOfWallClock({date.year, date.month, date.day});
}

// There is no upper limit: a fraction above 1 passes here and is left to the date filter at the
// end of computeDayRows.
bool usableFraction(const std::vector<double>& fractions, std::size_t index) {
  if (index >= fractions.size()) return false;
  const double f = fractions[index];
  // A fraction that is not a number marks a failed search: no moment to show.
  return std::isfinite(f) && f >= 0;
}

// The microsecond field holds just the part below a millisecond, so clearing it turns 12.345678 s
// into 12.345 s and leaves the millisecond field alone.
base::WallClock truncatedToMillisecond(base::WallClock wall) {
  wall.microsecond = 0;
  return wall;
}

double seconds(const base::WallClock& wall) {
  return static_cast<double>(wall.second) + static_cast<double>(wall.millisecond) / 1000.0 +
         static_cast<double>(wall.microsecond) / 1e6;
}

// The engine takes civil fields plus an offset, and the two must belong together. The offset is
// therefore looked up at the moment itself, not at midnight, which keeps the azimuth right after a
// clock change during the day.
double sunAzimuthAt(const DayRowPlace& place, const base::WallClock& time) {
  const std::int64_t instant = place.zone.instantOfWallClock(time);
  const double offset = zoneOffsetHoursAt(place.zone, instant);
  return astro::sunPositionAtCivilTime(place.latitude, place.longitude, static_cast<int>(time.year),
                                       static_cast<int>(time.month), static_cast<int>(time.day),
                                       static_cast<int>(time.hour), static_cast<int>(time.minute), seconds(time),
                                       offset, 0)
      .azimuth;
}

// Floor division rounds towards the past on both sides of 1970: −1 µs becomes −1 ms, where plain
// division would give 0.
astro::AstroTime astroTimeOfMicros(std::int64_t micros) {
  return astro::astroTimeFromEpochMillis(base::floorDivide<std::int64_t>(micros, 1000));
}

// Uses the same refraction setting as the final reading in solarCulminations, so the extreme found
// is the extreme of the altitude shown.
double sunAltitudeAtTime(const astro::AstroTime& time, const astro::Observer& observer) {
  return astro::horizontalCoordinatesAt(astro::Body::Sun, time, observer, astro::Refraction::Normal).altitude;
}

}  // namespace

// Goes from wall clock to instant to offset, then hands the civil fields to the engine with that
// offset. Milliseconds are dropped on the way, as fields.second() is a whole number.
astro::MoonSkyState moonStateAt(const DayRowPlace& place, const base::WallClock& time) {
  const std::int64_t instant = place.zone.instantOfWallClock(time);
  const double offset = zoneOffsetHoursAt(place.zone, instant);
  // Normalise the reading so that carried-over fields reach the engine in range.
  const base::DateTime fields = base::DateTime::fromMicrosecondsSinceEpoch(time.asUtcMicroseconds(), true);
  return astro::computeMoonSkyState(place.latitude, place.longitude, static_cast<int>(fields.year()), fields.month(),
                                    fields.day(), fields.hour(), fields.minute(), fields.second(), offset, 0);
}

base::WallClock wallClockAtDayFraction(const DayRowPlace& place, const DayRowDate& date, double utcOffsetHours,
                                       double fraction) {
  // The searches count the day from midnight at their fixed offset.
  const auto offsetSeconds = static_cast<std::int32_t>(std::llround(utcOffsetHours * 3600.0));
  const std::int64_t midnight =
      base::ZonedDateTime::fromWallClock({date.year, date.month, date.day}, offsetSeconds).millisecondsSinceEpoch();
  // A fraction of 0.25 is 21,600,000 ms after midnight, 06:00 at the fixed offset. If the zone
  // moved its clocks forward an hour earlier that day, the conversion below reads the same instant
  // as 07:00.
  const std::int64_t instantMs = midnight + std::llround(fraction * kMillisecondsPerDay);
  return place.zone.wallClockAt(instantMs * 1000);
}

std::optional<SkyEventEntry> sunEventEntry(const DayRowPlace& place, const DayRowDate& date, double utcOffsetHours,
                                           const std::vector<double>& sunFractions, std::size_t index, EventType type,
                                           bool withAzimuth) {
  if (!usableFraction(sunFractions, index)) return std::nullopt;
  SkyEventEntry entry;
  entry.type = type;
  entry.time = wallClockAtDayFraction(place, date, utcOffsetHours, sunFractions[index]);
  // Computed from the display time just stored, so time and azimuth describe the same moment.
  // Without the flag the azimuth keeps its default.
  if (withAzimuth) entry.azimuth = sunAzimuthAt(place, entry.time);
  return entry;
}

std::optional<SkyEventEntry> moonEventEntry(const DayRowPlace& place, const DayRowDate& date, double utcOffsetHours,
                                            const std::vector<double>& moonFractions, std::size_t index,
                                            EventType type) {
  if (!usableFraction(moonFractions, index)) return std::nullopt;
  SkyEventEntry entry;
  entry.type = type;
  entry.time = wallClockAtDayFraction(place, date, utcOffsetHours, moonFractions[index]);
  entry.azimuth = moonStateAt(place, entry.time).azimuth;
  return entry;
}

void addIntervalRow(std::vector<DayRow>& rows, EventType type, const std::optional<SkyEventEntry>& start,
                    const std::optional<SkyEventEntry>& end) {
  // One missing end drops the whole interval. On a night when the Sun passes −12° but never
  // reaches −18°, nautical dusk exists, astronomical dusk does not, and no row is added.
  if (!start || !end) return;
  rows.emplace_back(TwilightIntervalRow{type, *start, *end});
}

std::vector<SunMoonEventRow> solarCulminations(const DayRowPlace& place, const DayRowDate& date) {
  const astro::Observer observer{place.latitude, place.longitude, 0};
  const std::int64_t dayStartMicros = midnightInstant(place, date);
  // The day after the last of a month is passed as, say, 32, which relies on the zone carrying it
  // into the next month. Taking both midnights from the zone gives a day of 23 or 25 hours when
  // the clocks change.
  const std::int64_t dayEndMicros = place.zone.instantOfWallClock({date.year, date.month, date.day + 1});
  const double dayStart = astroTimeOfMicros(dayStartMicros).ut();
  const double dayEnd = astroTimeOfMicros(dayEndMicros).ut();

  std::vector<SunMoonEventRow> rows;
  for (const EventType type : {EventType::Noon, EventType::Midnight}) {
    const bool upper = type == EventType::Noon;
    // Starts half an hour early, since a geometric culmination just before midnight can have its
    // refracted peak just after it.
    astro::AstroTime t0(dayStart - kHalfHourDays);
    for (;;) {
      const astro::AstroTime t = astro::searchHourAngle(astro::Body::Sun, observer, t0, upper ? 0 : 12).time;
      // Stops once the whole bracket around the culmination lies at or past the day's end.
      if (t.ut() - kHalfHourDays >= dayEnd) break;
      // The hour angle is geometric; the altitude extreme with refraction is
      // what a photographer sees, so narrow down to it.
      double low = t.ut() - kHalfHourDays;
      double high = t.ut() + kHalfHourDays;
      // Ternary search: each pass compares the altitudes at one third and two thirds of the
      // bracket and drops an outer third. The bracket shrinks from 3600 s to at most 0.5 s in 22
      // passes. It needs a single extreme inside the hour.
      while (high - low > kHalfSecondDays) {
        const double c = low + (high - low) / 3;
        const double d = low + 2 * (high - low) / 3;
        const double altC = sunAltitudeAtTime(astro::AstroTime(c), observer);
        const double altD = sunAltitudeAtTime(astro::AstroTime(d), observer);
        // True means the later two thirds stay; the name does not refer to the upper culmination.
        // For noon the peak lies after c when the altitude still rises from c to d, for midnight
        // the lowest point does when it does not rise.
        const bool keepUpper = upper ? altC < altD : altC >= altD;
        if (keepUpper) {
          low = c;
        } else {
          high = d;
        }
      }
      const astro::AstroTime peak((low + high) / 2);
      // Half-open range, so a peak exactly at midnight belongs to the day that begins there and
      // never to two days.
      if (peak.ut() >= dayStart && peak.ut() < dayEnd) {
        const std::int64_t ms = astro::astroTimeToEpochMillis(peak);
        const astro::HorizontalCoordinates sun =
            astro::horizontalCoordinatesAt(astro::Body::Sun, peak, observer, astro::Refraction::Normal);
        SunMoonEventRow row;
        row.entry.type = type;
        row.entry.time = truncatedToMillisecond(place.zone.wallClockAt(ms * 1000));
        row.entry.azimuth = sun.azimuth;
        row.sunAltitude = sun.altitude;
        rows.push_back(std::move(row));
      }
      // Half a day on is past the culmination just found and well before the next one of the same
      // kind, about a day later, so none is repeated or skipped.
      t0 = astro::addDays(t, 0.5);
    }
  }
  return rows;
}

CalendarEventRow calendarEventRow(const SkyEventRecord& record, const DayRowPlace& place) {
  CalendarEventRow row;
  row.record = record;
  row.latitude = place.latitude;
  row.time = truncatedToMillisecond(place.zone.wallClockAt(record.timeMicroseconds));
  // Kinds without the Moon leave here with the Sun's altitude unset too, because both come from
  // the same Moon computation.
  if (!calendarRecordShowsMoon(record)) return row;
  const astro::MoonSkyState moon = moonStateAt(place, row.time);
  row.sunAltitude = moon.sun.altitude;
  row.moonAltitude = moon.altitude;
  row.moonAzimuth = moon.azimuth;
  row.moonIlluminatedPercent = astro::illuminatedPercent(moon.phaseAngle);
  return row;
}

std::vector<DayRow> computeDayRows(const DayRowPlace& place, const DayRowDate& date,
                                   const std::vector<SkyEventRecord>& calendarRecords, const DayRowBands& bands) {
  // One offset for the day's searches: the zone's at the day's midnight.
  const std::int64_t midnight = midnightInstant(place, date);
  const double offset = zoneOffsetHoursAt(place.zone, midnight);
  const std::vector<double> sun = sunFractionsOf(date, offset, bands, place.latitude, place.longitude);
  const int y = static_cast<int>(date.year);
  // Moonrise first, moonset second; the Moon loop further down relies on these indexes 0 and 1.
  const std::vector<double> moon = {
      astro::sky::moonRiseSetDayFraction(y, date.month, date.day, true, place.latitude, place.longitude, offset),
      astro::sky::moonRiseSetDayFraction(y, date.month, date.day, false, place.latitude, place.longitude, offset)};

  std::vector<DayRow> rows;
  const auto sunEntry = [&](std::size_t index, EventType type, bool withAzimuth = false) {
    return sunEventEntry(place, date, offset, sun, index, type, withAzimuth);
  };

  for (const auto& [index, type] : {std::pair{kSunrise, EventType::Sunrise}, std::pair{kSunset, EventType::Sunset}}) {
    // The values go in by position, so a change to the field order of SunMoonEventRow must be
    // carried through here and in the two similar calls below.
    if (auto entry = sunEntry(index, type, true)) rows.emplace_back(SunMoonEventRow{*entry, {}, {}, {}, false});
  }
  for (const auto& [index, type] : {std::pair{kAstronomicalDawn, EventType::AstronomicalRise},
                                    std::pair{kAstronomicalDusk, EventType::AstronomicalSet}}) {
    // These share their event types with two of the intervals below, but are single moments,
    // passed with true as the last value and without an azimuth.
    if (auto entry = sunEntry(index, type)) rows.emplace_back(SunMoonEventRow{*entry, {}, {}, {}, true});
  }
  for (SunMoonEventRow& row : solarCulminations(place, date)) rows.emplace_back(std::move(row));

  // Start and end follow time, so evening entries run from the higher altitude to the lower. Blue
  // and golden hours overlap the twilights: with the default bands, morning blue runs from −8° to
  // −4°, across the nautical and civil boundary at −6°.
  const struct {
    EventType type;
    std::size_t start;
    std::size_t end;
  } intervals[] = {
      {EventType::AstronomicalRise, kAstronomicalDawn, kNauticalDawn},
      {EventType::NauticalRise, kNauticalDawn, kCivilDawn},
      {EventType::MorningBlue, kBlueLowRising, kBlueHighRising},
      {EventType::CivilRise, kCivilDawn, kSunrise},
      {EventType::MorningGolden, kGoldenLowRising, kGoldenHighRising},
      {EventType::EveningGolden, kGoldenHighSetting, kGoldenLowSetting},
      {EventType::CivilSet, kSunset, kCivilDusk},
      {EventType::EveningBlue, kBlueHighSetting, kBlueLowSetting},
      {EventType::NauticalSet, kCivilDusk, kNauticalDusk},
      {EventType::AstronomicalSet, kNauticalDusk, kAstronomicalDusk},
  };
  for (const auto& interval : intervals) {
    addIntervalRow(rows, interval.type, sunEntry(interval.start, interval.type), sunEntry(interval.end, interval.type));
  }

  for (const auto& [index, type] : {std::pair{std::size_t{0}, EventType::Moonrise},
                                    std::pair{std::size_t{1}, EventType::Moonset}}) {
    if (auto entry = moonEventEntry(place, date, offset, moon, index, type)) {
      const astro::MoonSkyState state = moonStateAt(place, entry->time);
      rows.emplace_back(
          SunMoonEventRow{*entry, state.sun.altitude, entry->azimuth, astro::illuminatedPercent(state.phaseAngle), false});
    }
  }

  // Both ends of astronomical darkness are required; on dates when the Sun does not cross −18°
  // both ways, no Milky Way rows appear.
  if (usableFraction(sun, kAstronomicalDawn) && usableFraction(sun, kAstronomicalDusk)) {
    const std::int64_t midnightMs = base::ZonedDateTime::fromWallClock(
                                        {date.year, date.month, date.day},
                                        static_cast<std::int32_t>(std::llround(offset * 3600.0)))
                                        .millisecondsSinceEpoch();
    // Fractions count from midnight at the fixed offset, so that midnight is the base here, as in
    // wallClockAtDayFraction. A dawn of 0.2 lies 17,280,000 ms after it.
    const std::int64_t dawn = midnightMs + std::llround(sun[kAstronomicalDawn] * kMillisecondsPerDay);
    const std::int64_t dusk = midnightMs + std::llround(sun[kAstronomicalDusk] * kMillisecondsPerDay);
    for (const auto& event : astro::sky::milkyWayNightEvents(y, date.month, date.day, offset, dawn, dusk,
                                                             place.latitude, place.longitude)) {
      MilkyWayEventRow row;
      row.entry.type = event.type;
      row.entry.time = event.time;
      row.entry.altitude = event.altitude;
      row.entry.azimuth = event.azimuth;
      row.entry.arcPoints = event.arcPoints;
      const astro::MoonSkyState state = moonStateAt(place, event.time);
      row.moonAltitude = state.altitude;
      row.moonAzimuth = state.azimuth;
      row.moonIlluminatedPercent = astro::illuminatedPercent(state.phaseAngle);
      rows.emplace_back(std::move(row));
    }
  }

  for (const SkyEventRecord& record : calendarRecords) {
    const base::WallClock wall = place.zone.wallClockAt(record.timeMicroseconds);
    // Compared in the display zone: a record at 23:30 UTC belongs to the next date in a zone one
    // hour ahead.
    if (wall.year != date.year || wall.month != date.month || wall.day != date.day) continue;
    rows.emplace_back(calendarEventRow(record, place));
  }

  // Needed because the searches count at one fixed offset. A fraction of 0.99 is 23:45:36 there,
  // but reads 00:45:36 on the next date if the clocks went forward that day.
  std::erase_if(rows, [&](const DayRow& row) { return !isRowOnDay(row, date.year, date.month, date.day); });
  // Stable, so rows that compare equal keep the order in which they were added above.
  std::stable_sort(rows.begin(), rows.end(), [](const DayRow& a, const DayRow& b) { return compareDayRows(a, b) < 0; });
  return rows;
}

}  // namespace orvane::planning
