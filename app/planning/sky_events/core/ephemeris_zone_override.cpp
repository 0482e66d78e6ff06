/*
 * Turns instants into a zone's clock readings and back. The offset and the reverse conversion try
 * the same sources in the same order (fixed offset, rules zone, device zone), so that both
 * directions agree on the zone; the wall clock is built from the offset.
 */
#include "planning/sky_events/core/ephemeris_zone_override.h"

#include "base/date_time.h"

namespace orvane::planning {

std::optional<std::string> EphemerisZoneOverride::zoneName() const {
  if (!zone) return std::nullopt;
  return std::string(zone->name());
}

std::int32_t EphemerisZoneOverride::offsetSecondsAt(std::int64_t utcMicroseconds) const {
  if (fixedOffsetMinutes) return *fixedOffsetMinutes * 60;
  if (zone) return zone->offsetSecondsAt(utcMicroseconds);
  return static_cast<std::int32_t>(
      base::DateTime::fromMicrosecondsSinceEpoch(utcMicroseconds, false).timeZoneOffset().inSeconds());
}

base::WallClock EphemerisZoneOverride::wallClockAt(std::int64_t utcMicroseconds) const {
  // Moving the instant by the offset and reading it as UTC gives the zone's clock: at +180
  // minutes, 22:30 UTC reads 01:30 on the next day.
  const std::int64_t shifted = utcMicroseconds + std::int64_t{offsetSecondsAt(utcMicroseconds)} * 1'000'000;
  return base::WallClock::of(base::DateTime::fromMicrosecondsSinceEpoch(shifted, true));
}

std::int64_t EphemerisZoneOverride::instantOfWallClock(const base::WallClock& reading) const {
  if (fixedOffsetMinutes) return reading.asUtcMicroseconds() - std::int64_t{*fixedOffsetMinutes} * 60'000'000;
  if (zone) return zone->utcFromWallClock(reading);
  return base::DateTime::local(reading.year, reading.month, reading.day, reading.hour, reading.minute, reading.second,
                               reading.millisecond, reading.microsecond)
      .microsecondsSinceEpoch();
}

double zoneOffsetHoursAt(const EphemerisZoneOverride& zone, std::int64_t utcMicroseconds) {
  // Whole minutes, as the display zone's offsets are written.
  const std::int32_t seconds = zone.offsetSecondsAt(utcMicroseconds);
  // Integer division drops odd seconds toward zero: 12,645 s becomes 210 minutes, then 3.5 hours.
  return static_cast<double>(seconds / 60) / 60.0;
}

}  // namespace orvane::planning
