#pragma once

#include <string>
#include <string_view>

#include "base/date_time.h"

namespace orvane::camera {

// What the time-of-day dialog's fields show for an initial time.
struct TimeOfDayFields {
  std::string hours;    // two digits: 0-23, or 1-12 on the 12-hour clock
  std::string minutes;  // two digits
  std::string seconds;  // two digits
  bool pm = false;      // the initial hour is above 11 (12-hour clock)

  friend bool operator==(const TimeOfDayFields&, const TimeOfDayFields&) = default;
};

// The fields for `initial` (read in its own zone); on the 12-hour clock 0
// and 12 show as 12.
TimeOfDayFields timeOfDayFields(const base::DateTime& initial, bool use24HourClock);

// The hour field's largest value: 23, or 12 on the 12-hour clock.
int timeOfDayHourMaximum(bool use24HourClock);

// A time field's text after one arrow step (`step` +1 or −1): the field
// wraps within 1..12 when `largest` is 12 (an hour of the 12-hour clock),
// else within 0..largest; text that is no number counts as the field's
// lowest value. Two digits, zero-padded.
std::string steppedTimeField(std::string_view text, int largest, int step);

// The moment that Done answers: the fields read as integers (an unreadable
// field counts as 0), the hour clamped to 0..23 (or 0..12, then taken modulo
// 12 plus 12 for PM), minutes and seconds to 0..59; today's date at that
// device-local clock time, or one day later when that is not after `now`.
base::DateTime timeOfDayAnswer(std::string_view hours, std::string_view minutes, std::string_view seconds, bool pm,
                               bool use24HourClock, const base::DateTime& now);

}  // namespace orvane::camera
