#pragma once

#include <cstdint>

namespace orvane::astro {

// Calendar and clock fields of an instant read in some zone (Gregorian calendar).
struct CivilFields {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int microsecond = 0;
};

// The engine's date-time value: an instant with microsecond resolution and the
// UTC offset of the zone in which its civil fields are read (0 for UTC). The
// application's own date-time converts to and from it at the engine boundary.
class ZonedDateTime {
 public:
  // The instant microseconds after 1970-01-01T00:00:00Z, read in a zone that is
  // utcOffsetMicroseconds ahead of UTC.
  static ZonedDateTime fromMicrosecondsSinceEpoch(std::int64_t microseconds,
                                                  std::int64_t utcOffsetMicroseconds = 0);
  // The same from whole milliseconds since the epoch.
  static ZonedDateTime fromMillisecondsSinceEpoch(std::int64_t milliseconds,
                                                  std::int64_t utcOffsetMicroseconds = 0);
  // The UTC instant of the given fields; out-of-range fields roll over (month 13
  // is January of the next year, day 0 the last day of the month before).
  static ZonedDateTime utc(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0, int millisecond = 0, int microsecond = 0);
  // The instant whose clock shows the given fields in a zone utcOffsetMicroseconds
  // ahead of UTC, read in that zone.
  static ZonedDateTime local(const CivilFields& fields, std::int64_t utcOffsetMicroseconds);

  std::int64_t microsecondsSinceEpoch() const { return microseconds_; }
  // Milliseconds since the epoch, rounded towards minus infinity.
  std::int64_t millisecondsSinceEpoch() const;
  std::int64_t utcOffsetMicroseconds() const { return offset_; }

  // The same instant read in UTC.
  ZonedDateTime toUtc() const { return ZonedDateTime(microseconds_, 0); }
  // Calendar and clock fields in this value's zone.
  CivilFields fields() const;

  friend bool operator==(const ZonedDateTime&, const ZonedDateTime&) = default;

 private:
  ZonedDateTime(std::int64_t microseconds, std::int64_t offset)
      : microseconds_(microseconds), offset_(offset) {}
  std::int64_t microseconds_ = 0;
  std::int64_t offset_ = 0;
};

// Days from 1970-01-01 to the given Gregorian date; months outside 1..12 roll
// over into neighbouring years.
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day);

// The UTC instant of local wall-clock fields: the fields read as UTC (whole
// seconds from the floor of seconds, the fraction rounded to microseconds)
// minus (zoneOffsetHours + daylightOffsetHours) hours, rounded to microseconds.
ZonedDateTime utcFromLocalFields(int year, int month, int day, int hour, int minute,
                                 int daylightOffsetHours, double seconds, double zoneOffsetHours);

// The zone offset of a date-time in hours, from its whole minutes of offset.
double timeZoneOffsetHours(const ZonedDateTime& dateTime);

}  // namespace orvane::astro
