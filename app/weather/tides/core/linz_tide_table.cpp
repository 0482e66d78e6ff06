/*
 * Reads a yearly table in New Zealand wall-clock time and returns the waters inside a UTC window.
 * Each time and height pair gets its own offset from the daylight saving rules, is moved to UTC
 * and checked against the window. What remains goes to classifyTideExtremes for marking. The rules
 * themselves are computed from the calendar with small weekday helpers, so no time zone database
 * is needed.
 */
#include "weather/tides/core/linz_tide_table.h"

#include <string>
#include <utility>

#include "base/civil_calendar.h"
#include "base/text_lines.h"
#include "base/text_trim.h"
#include "weather/tides/core/tide_read_error.h"
#include "weather/tides/core/tide_series.h"
#include "weather/tides/core/tide_json_values.h"
#include "weather/tides/core/tide_text_fields.h"

namespace orvane::weather {
namespace {

constexpr const char* kSource = "LINZ tide table";

// Weekday of a civil date, Monday 1 ... Sunday 7.
int weekdayOf(int year, int month, int day) {
  // 1970-01-01 was a Thursday (4).
  const long long shifted = base::daysFromCivil<long long>(year, month, day) + 3;
  // Day 0, 1970-01-01, shifts to 3 and gives 4, Thursday. Floor division keeps the remainder
  // within 0 to 6 before 1970 too: day -4 shifts to -1, leaves 6 and gives 7, Sunday.
  return static_cast<int>(shifted - 7 * base::floorDivide<long long>(shifted, 7)) + 1;
}

// The distance in days from the first of this month to the first of the next, so leap years need
// no case of their own.
int daysInMonth(int year, int month) {
  return static_cast<int>(base::daysFromCivil<long long>(year, month + 1, 1) -
                          base::daysFromCivil<long long>(year, month, 1));
}

// Fields are views into the line, and empty ones are kept so that column positions hold.
std::vector<std::string_view> splitAtCommas(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t comma = line.find(',', begin);
    if (comma == std::string_view::npos) {
      fields.push_back(line.substr(begin));
      return fields;
    }
    fields.push_back(line.substr(begin, comma - begin));
    begin = comma + 1;
  }
}

// "9:05" as hour and minute; none without exactly one colon or with a part
// that is no whole number.
std::optional<std::pair<int, int>> readClockTime(std::string_view field) {
  field = base::trimmedText(field);
  const std::size_t colon = field.find(':');
  // A second colon, as in "9:05:00", rejects the field.
  if (colon == std::string_view::npos || field.find(':', colon + 1) != std::string_view::npos) return std::nullopt;
  const std::optional<int> hour = parseTideWholeNumber(field.substr(0, colon));
  const std::optional<int> minute = parseTideWholeNumber(field.substr(colon + 1));
  if (!hour || !minute) return std::nullopt;
  return std::pair{*hour, *minute};
}

}  // namespace

int lastSundayOfMonth(int year, int month) {
  const int last = daysInMonth(year, month);
  // The remainder turns Sunday's 7 into 0, so a month ending on a Sunday keeps its last day. 30
  // September 2025 is a Tuesday: 30 - 2 = 28.
  return last - weekdayOf(year, month, last) % 7;
}

// 1 April 2025 is a Tuesday: (7 - 2) % 7 + 1 = 6. When the 1st is a Sunday, the result is 1.
int firstSundayOfApril(int year) { return (7 - weekdayOf(year, 4, 1)) % 7 + 1; }

NzLocalDateTime nzDaylightSavingStart(int year) {
  return NzLocalDateTime{.year = year, .month = 9, .day = lastSundayOfMonth(year, 9), .hour = 2, .minute = 0};
}

NzLocalDateTime nzDaylightSavingEnd(int year) {
  return NzLocalDateTime{.year = year, .month = 4, .day = firstSundayOfApril(year), .hour = 3, .minute = 0};
}

// Daylight time spans the turn of the year, so September onward is tested against the start and
// April against the end. The start instant is included and the end instant is not. On the April
// day the hour from 02:00 occurs twice on the clock; this takes it as daylight time.
bool nzDaylightSavingInEffect(int year, int month, int day, int hour, int minute) {
  const NzLocalDateTime time{.year = year, .month = month, .day = day, .hour = hour, .minute = minute};
  if (month >= 9) return time >= nzDaylightSavingStart(year);
  if (month <= 3) return true;
  if (month == 4) return time < nzDaylightSavingEnd(year);
  return false;
}

std::vector<TideExtreme> readLinzTideTable(std::string_view text, const base::DateTime& windowStart,
                                           const base::DateTime& windowEnd) {
  // The lines and fields below are views into this string, so it must live until the loop is done.
  const std::string cleaned = withoutByteOrderMarks(text);
  const std::vector<std::string_view> lines = base::splitLines(cleaned);
  std::vector<std::pair<base::DateTime, double>> kept;
  bool anyDayLine = false;
  for (std::size_t index = 3; index < lines.size(); ++index) {
    const std::vector<std::string_view> fields = splitAtCommas(lines[index]);
    // Four leading fields and at least one time and height pair; fields[1] is not read.
    if (fields.size() < 6) continue;
    const std::optional<int> day = parseTideWholeNumber(fields[0]);
    const std::optional<int> month = parseTideWholeNumber(fields[2]);
    const std::optional<int> year = parseTideWholeNumber(fields[3]);
    if (!day || !month || !year) continue;
    anyDayLine = true;
    for (std::size_t j = 4; j + 1 < fields.size(); j += 2) {
      const std::optional<std::pair<int, int>> clock = readClockTime(fields[j]);
      const std::optional<double> height = tideNumberOfText(fields[j + 1]);
      if (!clock || !height) continue;
      const auto [hour, minute] = *clock;
      // Chosen for each water and not for each day, because the clocks change in the middle of a
      // day. At 9:05 on 1 January the offset is 13, giving hour -4, which is 20:05 UTC on 31
      // December.
      const int offsetHours = nzDaylightSavingInEffect(*year, *month, *day, hour, minute) ? 13 : 12;
      // The field constructor carries a negative hour into the previous day.
      const std::optional<base::DateTime> instant =
          utcInstantOfFields(*year, *month, *day, hour - offsetHours, minute);
      // The window is tested in UTC before marking, so waters outside it do not take part in the
      // comparison of neighbours.
      if (!instant || isOutsideTideWindow(*instant, windowStart, windowEnd)) continue;
      kept.emplace_back(*instant, *height);
    }
  }
  // Readable days that all lie outside the window do not throw here; only a text without any
  // readable day does.
  if (!anyDayLine) throw TideReadError(kSource, "no day line with day, month and year");
  return classifyTideExtremes(std::move(kept));
}

}  // namespace orvane::weather
