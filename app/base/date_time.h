#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/duration.h"

namespace orvane::base {

// Text that DateTime::parse cannot read; the message quotes the text.
class DateTimeFormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// An instant with microsecond resolution, read either in UTC or in the
// device's local zone (the process's TZ as last applied by tzset()).
//
// The instant is a count of microseconds since 1970-01-01T00:00:00Z, within
// ±100,000,000 days of it (±8.64e15 ms); anything beyond throws
// std::out_of_range. Field getters answer in the date-time's own zone; they are
// computed when the value is made, so reading them is free, and a local value
// keeps the fields of the zone that was in force then. Dates are proleptic
// Gregorian with astronomical years (year 0 is 1 BC).
//
// Equality (==, std::hash) means same instant and same zone flag; ordering
// (<=>, compareTo, isBefore, isAfter) looks at the instant only.
class DateTime {
 public:
  // The range limits, in microseconds since the epoch.
  static constexpr std::int64_t kMaxMicrosecondsSinceEpoch = 8'640'000'000'000'000'000;
  static constexpr std::int64_t kMinMicrosecondsSinceEpoch = -kMaxMicrosecondsSinceEpoch;

  // The epoch, in UTC.
  constexpr DateTime() = default;

  // The instant whose wall-clock reading in the device zone is the given
  // fields. Fields outside their range carry over (month 13 is January of the
  // next year, day 0 the last day of the previous month, hour -1 the last hour
  // of the previous day, millisecond 1500 one and a half seconds). A reading
  // that a clock change skips is moved forward by the change (02:30 in a
  // one-hour spring gap becomes 03:30); a reading that occurs twice means the
  // earlier instant.
  static DateTime local(std::int64_t year, std::int64_t month = 1, std::int64_t day = 1, std::int64_t hour = 0,
                        std::int64_t minute = 0, std::int64_t second = 0, std::int64_t millisecond = 0,
                        std::int64_t microsecond = 0);
  // The UTC instant of the given fields, which carry over as in local().
  static DateTime utc(std::int64_t year, std::int64_t month = 1, std::int64_t day = 1, std::int64_t hour = 0,
                      std::int64_t minute = 0, std::int64_t second = 0, std::int64_t millisecond = 0,
                      std::int64_t microsecond = 0);
  // The instant the given milliseconds / microseconds after the epoch, read in
  // UTC or in the device zone.
  static DateTime fromMillisecondsSinceEpoch(std::int64_t milliseconds, bool isUtc = false);
  static DateTime fromMicrosecondsSinceEpoch(std::int64_t microseconds, bool isUtc = false);
  // The current instant, in the device zone, to the microsecond.
  static DateTime now();

  // Reads ISO-8601-like text: "2012-02-27", "20120227T132700",
  // "2012-02-27 13:27:00.123456z", "+012345-01-01T14:00:00-05:00". A year of
  // 4 to 6 digits with an optional sign, optional '-' in the date, a time after
  // 'T' or ' ' of hh[[:]mm[[:]ss[(.|,)fraction]]], and an optional zone (one
  // space allowed before it): Z, z, ±hh, ±hhmm or ±hh:mm. The fraction is
  // rounded to microseconds. Fields carry over as in the constructors
  // ("2012-02-30" is March 1). With a zone the result is UTC, without one it
  // is local. Throws DateTimeFormatError for anything else or out of range.
  static DateTime parse(std::string_view text);
  // As parse(), but answers none where parse() throws.
  static std::optional<DateTime> tryParse(std::string_view text);

  // Milliseconds since the epoch, rounded toward minus infinity (one
  // microsecond before the epoch is -1 ms).
  std::int64_t millisecondsSinceEpoch() const;
  std::int64_t microsecondsSinceEpoch() const { return micros_; }
  bool isUtc() const { return utc_; }

  // The same instant read in UTC / in the device zone.
  DateTime toUtc() const;
  DateTime toLocal() const;

  // Fields in the date-time's own zone.
  std::int64_t year() const { return year_; }
  int month() const { return month_; }              // 1-12
  int day() const { return day_; }                  // 1-31
  int hour() const { return hour_; }                // 0-23
  int minute() const { return minute_; }            // 0-59
  int second() const { return second_; }            // 0-59
  int millisecond() const;                          // 0-999
  int microsecond() const;                          // 0-999, below the millisecond
  int weekday() const { return weekday_; }          // Monday 1 ... Sunday 7

  // Offset of the zone's reading from UTC at this instant (UTC+05:45 is +345
  // minutes); zero for UTC.
  Duration timeZoneOffset() const { return Duration::seconds(offsetSeconds_); }
  // "UTC" for UTC, else the C library's abbreviation of the zone at this
  // instant ("CET", "CEST", "+0545").
  std::string timeZoneName() const;

  // The instant moved by the duration; the zone flag is kept. Throws
  // std::out_of_range past the range limits.
  DateTime add(Duration duration) const;
  DateTime subtract(Duration duration) const;
  // This instant minus the other one. Throws std::out_of_range when the span
  // is beyond a Duration's reach (instants about 292,000 years apart).
  Duration difference(const DateTime& other) const;

  bool isBefore(const DateTime& other) const { return micros_ < other.micros_; }
  bool isAfter(const DateTime& other) const { return micros_ > other.micros_; }
  bool isAtSameMomentAs(const DateTime& other) const { return micros_ == other.micros_; }
  // -1, 0 or 1 as this instant is before, at or after the other one.
  int compareTo(const DateTime& other) const { return (micros_ > other.micros_) - (micros_ < other.micros_); }

  // "2024-01-02T03:04:05.006" then three more fraction digits when the
  // microsecond field is not 0, then "Z" for UTC. Years outside 0-9999 are
  // written with a sign and six digits ("-000001", "+010000").
  std::string toIso8601String() const;
  // As toIso8601String() with a space in place of the 'T'.
  std::string toString() const;

  friend DateTime operator+(const DateTime& t, Duration d) { return t.add(d); }
  friend DateTime operator-(const DateTime& t, Duration d) { return t.subtract(d); }
  friend bool operator==(const DateTime& a, const DateTime& b) { return a.micros_ == b.micros_ && a.utc_ == b.utc_; }
  // Weak: the same instant in UTC and local is equivalent, not equal.
  friend std::weak_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.micros_ <=> b.micros_; }

 private:
  struct Fields {
    std::int64_t year;
    int month, day, hour, minute, second, weekday;
    std::int32_t offsetSeconds;
  };
  DateTime(std::int64_t micros, bool utc, const Fields& fields);
  static DateTime inUtc(std::int64_t micros);
  static DateTime inLocalZone(std::int64_t micros);
  static Fields localFields(const std::tm& tm);
  std::string format(char separator) const;

  // Instant and eagerly computed fields: 24 bytes, trivially copyable, and
  // safe to read from several threads.
  std::int64_t micros_ = 0;
  std::int32_t year_ = 1970;
  std::int32_t offsetSeconds_ = 0;
  std::uint8_t month_ = 1;
  std::uint8_t day_ = 1;
  std::uint8_t hour_ = 0;
  std::uint8_t minute_ = 0;
  std::uint8_t second_ = 0;
  std::uint8_t weekday_ = 4;  // 1970-01-01 was a Thursday
  bool utc_ = true;
};

}  // namespace orvane::base

template <>
struct std::hash<orvane::base::DateTime> {
  std::size_t operator()(const orvane::base::DateTime& t) const noexcept {
    return std::hash<std::int64_t>{}(t.microsecondsSinceEpoch()) ^ static_cast<std::size_t>(t.isUtc());
  }
};
