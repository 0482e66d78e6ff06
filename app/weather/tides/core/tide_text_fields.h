#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace orvane::weather {

// Small pieces the text readers of the tide services share.

// A whole number with an optional sign, blanks around it allowed; none for
// anything else or a value beyond int.
std::optional<int> parseTideWholeNumber(std::string_view text);

// The text without every UTF-8 byte-order mark: the three bytes EF BB BF, and
// the same mark decoded once too often (the characters U+00EF U+00BB U+00BF).
std::string withoutByteOrderMarks(std::string_view text);

// An ISO 8601 instant read as UTC: a text with a zone is converted, one
// without a zone is taken as UTC wall-clock time. None when unreadable.
std::optional<base::DateTime> parseTideInstant(std::string_view text);

// The UTC instant of calendar fields that carry over (hour -3 is 21:00 of
// the day before); none when it lies beyond the range of instants.
std::optional<base::DateTime> utcInstantOfFields(long long year, long long month, long long day, long long hour,
                                                 long long minute, long long second = 0);

// "2025-03-01T00:00:00Z": the instant in UTC to the second.
std::string formatTideUtcSeconds(const base::DateTime& instant);

// True when `time` lies before `windowStart` or after `windowEnd`.
bool isOutsideTideWindow(const base::DateTime& time, const base::DateTime& windowStart,
                         const base::DateTime& windowEnd);

}  // namespace orvane::weather
