#pragma once

#include <cstdint>

#include "base/date_time.h"

namespace orvane::base {

// A wall-clock reading (calendar and clock fields) in no particular zone:
// what a clock of some zone shows, what a formatter writes, what zone rules
// resolve to an instant. Fields outside their range carry over as in
// DateTime::utc (month 13 is January of the next year). Unlike a device-local
// DateTime, it can hold a reading that the device's clocks skip.
struct WallClock {
  std::int64_t year = 1970;
  std::int64_t month = 1;
  std::int64_t day = 1;
  std::int64_t hour = 0;
  std::int64_t minute = 0;
  std::int64_t second = 0;
  std::int64_t millisecond = 0;
  std::int64_t microsecond = 0;

  // The fields of the date-time as read in its own zone.
  static WallClock of(const DateTime& t) {
    return {t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second(), t.millisecond(), t.microsecond()};
  }
  // The reading counted as if it were UTC: microseconds since the epoch.
  // Throws std::out_of_range past the DateTime range.
  std::int64_t asUtcMicroseconds() const {
    return DateTime::utc(year, month, day, hour, minute, second, millisecond, microsecond).microsecondsSinceEpoch();
  }

  // Same fields; 13/1 and 1/1 of the next year are different readings.
  friend bool operator==(const WallClock&, const WallClock&) = default;
};

}  // namespace orvane::base
