/*
 * Converts a moment into the text fields of a clock dialog and back, and steps a single field with
 * wrap-around. A field that cannot be read gets a fallback value instead of raising an error. The
 * answer is built from today's device-local date and falls after the given now.
 */
#include "camera/capture/core/time_of_day_choice.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "base/number_text.h"
#include "base/text_trim.h"

namespace orvane::camera {

namespace {

std::optional<int> parsedField(std::string_view text) {
  const std::string_view trimmed = base::trimmedText(text);
  int value = 0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  // from_chars stops at the first character that is no digit, so the end check turns down text
  // such as 1a; empty text fails through the error code.
  if (error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
  return value;
}

int fieldValue(std::string_view text) { return parsedField(text).value_or(0); }

}  // namespace

TimeOfDayFields timeOfDayFields(const base::DateTime& initial, bool use24HourClock) {
  int hour = initial.hour();
  if (!use24HourClock) {
    hour %= 12;
    if (hour == 0) hour = 12;
  }
  return {.hours = base::zeroPadded(hour, 2),
          .minutes = base::zeroPadded(initial.minute(), 2),
          .seconds = base::zeroPadded(initial.second(), 2),
          .pm = !use24HourClock && initial.hour() > 11};
}

int timeOfDayHourMaximum(bool use24HourClock) { return use24HourClock ? 23 : 12; }

std::string steppedTimeField(std::string_view text, int largest, int step) {
  const bool twelveHour = largest == 12;
  const int count = twelveHour ? 12 : largest + 1;
  const int minimum = twelveHour ? 1 : 0;
  // On the 12-hour clock, 12 stepped by +1 gives (12 + 1 + 12 − 1) % 12 = 0, shown as 01; a minute
  // of 00 stepped by −1 gives 59.
  const int current = parsedField(text).value_or(minimum);
  // Taken into 0..count − 1 also when the sum is negative.
  const int wrapped = ((current + step + count - minimum) % count + count) % count;
  return base::zeroPadded(wrapped + minimum, 2);
}

base::DateTime timeOfDayAnswer(std::string_view hours, std::string_view minutes, std::string_view seconds, bool pm,
                               bool use24HourClock, const base::DateTime& now) {
  int hour = std::clamp(fieldValue(hours), 0, timeOfDayHourMaximum(use24HourClock));
  // The modulo turns 12 AM into hour 0 and 12 PM into hour 12.
  if (!use24HourClock) hour = hour % 12 + (pm ? 12 : 0);
  const int minute = std::clamp(fieldValue(minutes), 0, 59);
  const int second = std::clamp(fieldValue(seconds), 0, 59);
  const base::DateTime today = now.toLocal();
  const base::DateTime answer = base::DateTime::local(today.year(), today.month(), today.day(), hour, minute, second);
  // An answer equal to now also moves to the next day.
  if (answer.isAfter(now)) return answer;
  return base::DateTime::local(today.year(), today.month(), today.day() + 1, hour, minute, second);
}

}  // namespace orvane::camera
