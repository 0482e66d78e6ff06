#pragma once

#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "weather/tides/core/tide_data.h"

namespace orvane::weather {

// New Zealand local date-time fields, compared as a calendar date-time
// without a zone.
struct NzLocalDateTime {
  int year = 0;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  friend auto operator<=>(const NzLocalDateTime&, const NzLocalDateTime&) = default;
};

// The day of the month of the month's last Sunday.
int lastSundayOfMonth(int year, int month);
// The day of the month of April's first Sunday.
int firstSundayOfApril(int year);
// 02:00 local standard time on the last Sunday of September: daylight time begins.
NzLocalDateTime nzDaylightSavingStart(int year);
// 03:00 local daylight time on the first Sunday of April: daylight time ends.
NzLocalDateTime nzDaylightSavingEnd(int year);
// Whether a New Zealand wall-clock time lies in daylight time (UTC+13) rather
// than standard time (UTC+12).
bool nzDaylightSavingInEffect(int year, int month, int day, int hour, int minute);

// The high and low waters of one LINZ major-port year table (New Zealand
// local times) that fall inside [windowStart, windowEnd], in UTC, marked high
// or low by their neighbours and sorted by time. Heading lines (the first
// three) and lines or time-height pairs that cannot be read are skipped.
// Throws TideReadError when not a single day line of the table can be read:
// the text is no tide table.
std::vector<TideExtreme> readLinzTideTable(std::string_view text, const base::DateTime& windowStart,
                                           const base::DateTime& windowEnd);

}  // namespace orvane::weather
