#pragma once

#include <optional>
#include <string_view>

#include "base/date_time.h"

namespace orvane::root {

// Whether `text` (trimmed) is a date-time without a zone, which its reader
// takes as the wall clock of the place it concerns: false for an empty text,
// a whole number ("1767225600"), a text ending in "Z" (upper case only) or in
// a numeric offset ("+01:00", "+0100"); true otherwise ("2026-06-30 14:30",
// "2026-06-30T14:30z").
bool isZonelessDateTimeText(std::string_view text);

// The instant of a time stamp as a device-local date-time: a whole number
// (optionally negative) is milliseconds since the epoch when it has more than
// 10 digits, else seconds; other text is ISO 8601 with a zone ("Z" or an
// offset). None for an empty text, a zoneless or unreadable text, or a number
// that does not fit (in 64 bits or in the date-time range).
std::optional<base::DateTime> parseTimestamp(std::string_view text);

}  // namespace orvane::root
