#include "base/zoned_date_time.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace orvane::base {
namespace {

DateTime readingAt(std::int64_t utcMicroseconds, std::int32_t offsetSeconds) {
  // Checked first: the sum below must stay inside the range to be meaningful.
  if (utcMicroseconds > DateTime::kMaxMicrosecondsSinceEpoch ||
      utcMicroseconds < DateTime::kMinMicrosecondsSinceEpoch) {
    throw std::out_of_range("instant " + std::to_string(utcMicroseconds) + " us is outside the date-time range");
  }
  return DateTime::fromMicrosecondsSinceEpoch(utcMicroseconds + offsetSeconds * Duration::kMicrosecondsPerSecond,
                                              true);
}

}  // namespace

ZonedDateTime::ZonedDateTime(const DateTime& t)
    : ZonedDateTime(t.microsecondsSinceEpoch(), static_cast<std::int32_t>(t.timeZoneOffset().inSeconds())) {}

ZonedDateTime::ZonedDateTime(std::int64_t utcMicroseconds, std::int32_t offsetSeconds)
    : wall_(readingAt(utcMicroseconds, offsetSeconds)), micros_(utcMicroseconds), offsetSeconds_(offsetSeconds) {}

ZonedDateTime ZonedDateTime::fromMillisecondsSinceEpoch(std::int64_t milliseconds, std::int32_t offsetSeconds) {
  // Checked before the product, which could otherwise wrap into the range.
  constexpr std::int64_t kLimit = DateTime::kMaxMicrosecondsSinceEpoch / Duration::kMicrosecondsPerMillisecond;
  if (milliseconds > kLimit || milliseconds < -kLimit) {
    throw std::out_of_range("instant " + std::to_string(milliseconds) + " ms is outside the date-time range");
  }
  return ZonedDateTime(milliseconds * Duration::kMicrosecondsPerMillisecond, offsetSeconds);
}

ZonedDateTime ZonedDateTime::utc(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                                 std::int64_t minute, std::int64_t second, std::int64_t millisecond,
                                 std::int64_t microsecond) {
  return ZonedDateTime(DateTime::utc(year, month, day, hour, minute, second, millisecond, microsecond));
}

ZonedDateTime ZonedDateTime::fromWallClock(const WallClock& reading, std::int32_t offsetSeconds) {
  // No overflow: the reading is within the range and an offset of 2^31 s is
  // far less than the room left below 2^63 us.
  return ZonedDateTime(reading.asUtcMicroseconds() - offsetSeconds * Duration::kMicrosecondsPerSecond, offsetSeconds);
}

std::string ZonedDateTime::toIso8601String() const {
  std::string text = wall_.toIso8601String();
  text.pop_back();  // DateTime's "Z"
  const std::int32_t magnitude = std::abs(offsetSeconds_);
  char suffix[16];
  const int hours = magnitude / 3600;
  const int minutes = magnitude / 60 % 60;
  const int seconds = magnitude % 60;
  if (seconds != 0) {
    std::snprintf(suffix, sizeof suffix, "%c%02d:%02d:%02d", offsetSeconds_ < 0 ? '-' : '+', hours, minutes, seconds);
  } else {
    std::snprintf(suffix, sizeof suffix, "%c%02d:%02d", offsetSeconds_ < 0 ? '-' : '+', hours, minutes);
  }
  return text + suffix;
}

}  // namespace orvane::base
