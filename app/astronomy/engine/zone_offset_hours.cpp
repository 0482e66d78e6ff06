/*
 * Carries local clock fields and fractional hour offsets into base date-times held at offset 0,
 * and reads an offset back as hours.
 */
#include "astronomy/engine/zone_offset_hours.h"

#include <cmath>
#include <cstdint>

namespace orvane::astro {

base::ZonedDateTime utcFromLocalFields(int year, int month, int day, int hour, int minute, int daylightOffsetHours,
                                       double seconds, double zoneOffsetHours) {
  const double wholeSeconds = std::floor(seconds);
  // A fraction such as 0.9999996 rounds to 1000000 microseconds; since it is added to the total,
  // it carries into the next second.
  const auto fractionMicros = static_cast<std::int64_t>(std::llround((seconds - wholeSeconds) * 1e6));
  const base::ZonedDateTime fieldsAsUtc =
      base::ZonedDateTime::utc(year, month, day, hour, minute, static_cast<int>(wholeSeconds));
  const auto shift = static_cast<std::int64_t>(std::llround((zoneOffsetHours + daylightOffsetHours) * 3600.0 * 1e6));
  return base::ZonedDateTime(fieldsAsUtc.microsecondsSinceEpoch() + fractionMicros - shift, 0);
}

double timeZoneOffsetHours(const base::ZonedDateTime& dateTime) {
  // Integer division drops odd seconds towards zero: an offset of -12630 seconds gives -210
  // minutes, hence -3.5 hours.
  const std::int32_t wholeMinutes = dateTime.offsetSeconds() / 60;
  return static_cast<double>(wholeMinutes) / 60.0;
}

}  // namespace orvane::astro
