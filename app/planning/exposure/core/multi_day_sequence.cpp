/*
 * Samples where a celestial body stands on successive dates at one clock time.
 * computeSequencePositions walks the dates and asks dayPositionAt about each, which picks the
 * astronomy routine for the target's body. A date without a position is skipped, so the result can
 * be shorter than the number of dates. The settings function turns optional stored values into
 * usable ones, and the formatters make short labels.
 */
#include "planning/exposure/core/multi_day_sequence.h"

#include <cstdio>

#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/sky_point.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "astronomy/engine/zone_offset_hours.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {

const char* sequenceBodyName(SequenceBody body) {
  switch (body) {
    case SequenceBody::sun:
      return "sun";
    case SequenceBody::moon:
      return "moon";
    case SequenceBody::planet:
      return "planet";
    case SequenceBody::comet:
      return "comet";
  }
  return "sun";
}

SequenceBodySettings sequenceBodySettings(SequenceBody body, std::optional<std::int64_t> storedRange,
                                          std::optional<std::int64_t> storedStep,
                                          std::optional<std::int64_t> storedTime) {
  const bool sun = body == SequenceBody::sun;
  SequenceBodySettings out;
  out.rangeDays = static_cast<int>(storedRange.value_or(sun ? 365 : 30));
  out.stepDays = static_cast<int>(storedStep.value_or(sun ? 7 : 1));
  // -1 stands for no time of day and leaves the field empty. The Sun's 600 is 10 × 60 minutes, and
  // a stored 0 is midnight, which the >= 0 test below keeps.
  const std::int64_t time = storedTime.value_or(sun ? 600 : -1);
  if (time >= 0) out.timeOfDayMinutes = static_cast<int>(time);
  return out;
}

std::optional<DayPosition> dayPositionAt(const SequenceTarget& target, const base::DateTime& time, double latitude,
                                         double longitude, double utcOffsetHours) {
  const double seconds = time.second() + time.millisecond() / 1000.0;
  const int year = static_cast<int>(time.year());
  switch (target.body) {
    case SequenceBody::sun: {
      const auto sun = astro::sunPositionAtCivilTime(latitude, longitude, year, time.month(), time.day(), time.hour(),
                                                     time.minute(), seconds, utcOffsetHours, 0);
      return DayPosition{time, sun.azimuth, sun.altitude};
    }
    case SequenceBody::moon: {
      const auto moon = astro::computeMoonSkyState(latitude, longitude, year, time.month(), time.day(), time.hour(),
                                                   time.minute(), seconds, utcOffsetHours, 0);
      return DayPosition{time, moon.azimuth, moon.altitude};
    }
    case SequenceBody::planet: {
      const base::ZonedDateTime zoned(time);
      auto planets = astro::planetPositions(zoned, std::vector<std::string>{target.planetName});
      // The check must come before front(), which is undefined on an empty list.
      if (planets.empty()) return std::nullopt;
      const auto altAz = astro::skyPointAltAzAtDateTime(planets.front().second.point, zoned, latitude, longitude);
      return DayPosition{time, altAz.azimuth, altAz.altitude};
    }
    case SequenceBody::comet:
      // Calling an empty std::function would throw, so a target without a sampler gives no
      // position.
      return target.comet ? target.comet(time, latitude, longitude) : std::nullopt;
  }
  return std::nullopt;
}

std::vector<DayPosition> computeSequencePositions(const SequenceTarget& target, const base::DateTime& start,
                                                  const base::DateTime& end, int stepDays, double latitude,
                                                  double longitude) {
  std::vector<DayPosition> positions;
  // A step below a day would never move on.
  const int step = std::max(stepDays, 1);
  // Read once, before the loop: an offset read per date would shift the Sun and Moon samples by an
  // hour of universal time at a daylight-saving change.
  const double offset = astro::timeZoneOffsetHours(base::ZonedDateTime(start));
  base::DateTime d = start;
  // The end itself is included, and an end before the start gives an empty list. The cap counts
  // positions found, not dates tried.
  while (!(end < d) && static_cast<int>(positions.size()) < kMaxSequencePositions) {
    if (auto p = dayPositionAt(target, d, latitude, longitude, offset)) positions.push_back(*p);
    // Built from calendar fields instead of adding 24-hour spans, so the clock time holds across a
    // daylight-saving change. It relies on local() carrying days over the month's end: 30 June
    // plus 7 is day 37, meaning 7 July.
    d = base::DateTime::local(d.year(), d.month(), d.day() + step, d.hour(), d.minute());
  }
  return positions;
}

std::string formatTimeOfDayShort(int hour, int minute) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", hour, minute);
  return buffer;
}

std::string formatNumericMonthDay(const base::DateTime& time) {
  return std::to_string(time.month()) + "/" + std::to_string(time.day());
}

}  // namespace orvane::planning
