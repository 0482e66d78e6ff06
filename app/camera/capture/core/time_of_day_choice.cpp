#include "camera/capture/core/time_of_day_choice.h"

#include <algorithm>
#include <charconv>

#include "base/number_text.h"
#include "base/text_trim.h"

namespace orvane::camera {

namespace {

int fieldValue(std::string_view text) {
  const std::string_view trimmed = base::trimmedText(text);
  int value = 0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (error != std::errc() || end != trimmed.data() + trimmed.size()) return 0;
  return value;
}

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

base::DateTime timeOfDayAnswer(std::string_view hours, std::string_view minutes, std::string_view seconds, bool pm,
                               bool use24HourClock, const base::DateTime& now) {
  int hour = std::clamp(fieldValue(hours), 0, timeOfDayHourMaximum(use24HourClock));
  if (!use24HourClock) hour = hour % 12 + (pm ? 12 : 0);
  const int minute = std::clamp(fieldValue(minutes), 0, 59);
  const int second = std::clamp(fieldValue(seconds), 0, 59);
  const base::DateTime today = now.toLocal();
  const base::DateTime answer = base::DateTime::local(today.year(), today.month(), today.day(), hour, minute, second);
  if (answer.isAfter(now)) return answer;
  return base::DateTime::local(today.year(), today.month(), today.day() + 1, hour, minute, second);
}

}  // namespace orvane::camera
