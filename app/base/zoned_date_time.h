#pragma once

#include <cstdint>
#include <string>

#include "base/civil_calendar.h"
#include "base/date_time.h"
#include "base/duration.h"
#include "base/wall_clock.h"

namespace orvane::base {

// An instant read at a given UTC offset: the date-time of a zone other than
// UTC and the device's, and the astronomy engine's date-time. Field getters
// answer in that reading; they are computed when the value is made, so
// reading them is free. Equality means the same instant read at the same
// offset.
class ZonedDateTime {
 public:
  // The date-time as read in its own zone (UTC, or the device's). Throws
  // std::out_of_range when the reading lies past the DateTime range.
  explicit ZonedDateTime(const DateTime& t);
  // The instant (microseconds since the epoch) read at offsetSeconds east of
  // UTC. Throws std::out_of_range when the instant or the reading lies past
  // the DateTime range.
  ZonedDateTime(std::int64_t utcMicroseconds, std::int32_t offsetSeconds);

  // The instant the given milliseconds after the epoch, read at offsetSeconds
  // east of UTC. Throws std::out_of_range as the constructor.
  static ZonedDateTime fromMillisecondsSinceEpoch(std::int64_t milliseconds, std::int32_t offsetSeconds = 0);
  // The UTC instant of the fields, read in UTC; fields carry over as in
  // DateTime::utc (month 13 is January of the next year, day 0 the last day
  // of the month before).
  static ZonedDateTime utc(std::int64_t year, std::int64_t month = 1, std::int64_t day = 1, std::int64_t hour = 0,
                           std::int64_t minute = 0, std::int64_t second = 0, std::int64_t millisecond = 0,
                           std::int64_t microsecond = 0);
  // The instant at which a clock offsetSeconds east of UTC shows the reading,
  // read at that offset; the reading's fields carry over as in utc().
  static ZonedDateTime fromWallClock(const WallClock& reading, std::int32_t offsetSeconds);

  std::int64_t microsecondsSinceEpoch() const { return micros_; }
  // Rounded toward minus infinity, as DateTime's.
  std::int64_t millisecondsSinceEpoch() const { return floorDivide(micros_, Duration::kMicrosecondsPerMillisecond); }
  // Offset of the reading from UTC (UTC+05:45 is +345 minutes).
  Duration timeZoneOffset() const { return Duration::seconds(offsetSeconds_); }
  // The same, in seconds east of UTC, as the constructor takes it.
  std::int32_t offsetSeconds() const { return offsetSeconds_; }

  // Fields of the reading.
  std::int64_t year() const { return wall_.year(); }
  int month() const { return wall_.month(); }              // 1-12
  int day() const { return wall_.day(); }                  // 1-31
  int hour() const { return wall_.hour(); }                // 0-23
  int minute() const { return wall_.minute(); }            // 0-59
  int second() const { return wall_.second(); }            // 0-59
  int millisecond() const { return wall_.millisecond(); }  // 0-999
  int microsecond() const { return wall_.microsecond(); }  // 0-999, below the millisecond
  int weekday() const { return wall_.weekday(); }          // Monday 1 ... Sunday 7

  // The same instant read in UTC / in the device zone.
  DateTime toUtc() const { return DateTime::fromMicrosecondsSinceEpoch(micros_, true); }
  DateTime toLocal() const { return DateTime::fromMicrosecondsSinceEpoch(micros_, false); }
  // The fields of the reading, for code that wants the fields and not the instant.
  WallClock wallClock() const { return WallClock::of(wall_); }

  // "2024-03-31T03:00:00.000+02:00": the reading as DateTime writes it, then
  // the offset as ±hh:mm (±hh:mm:ss when it has seconds).
  std::string toIso8601String() const;

  friend bool operator==(const ZonedDateTime& a, const ZonedDateTime& b) {
    return a.micros_ == b.micros_ && a.offsetSeconds_ == b.offsetSeconds_;
  }

 private:
  DateTime wall_;
  std::int64_t micros_ = 0;
  std::int32_t offsetSeconds_ = 0;
};

}  // namespace orvane::base
