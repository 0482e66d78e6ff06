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
