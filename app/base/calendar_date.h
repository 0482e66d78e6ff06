#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace orvane::base {

// A date of the proleptic Gregorian calendar without a time or a zone: a day
// of the astronomy calendar as its grid shows it.
struct CalendarDate {
  std::int64_t year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31

  // The date of a count of days from 1970-01-01 (negative before it).
  static CalendarDate fromDaysSinceEpoch(std::int64_t days);
  // The date of fields that may lie outside their ranges (month 13 is January
  // of the next year, day 0 the last day of the month before).
  static CalendarDate normalised(std::int64_t year, std::int64_t month, std::int64_t day);

  std::int64_t daysSinceEpoch() const;
  CalendarDate addDays(std::int64_t days) const { return fromDaysSinceEpoch(daysSinceEpoch() + days); }
  CalendarDate firstOfMonth() const { return {year, month, 1}; }
  // The first day of the month after this date's month.
  CalendarDate firstOfNextMonth() const { return normalised(year, month + 1, 1); }
  // 0 for Sunday to 6 for Saturday.
  int weekdayFromSunday() const;
  // year x 10000 + month x 100 + day: how the calendar keys its days.
  std::int64_t dayKey() const { return year * 10000 + month * 100 + day; }
  // Year padded to four digits, month and day to two: "2026-03-07".
  std::string isoText() const;
  bool sameMonthAs(const CalendarDate& other) const { return year == other.year && month == other.month; }

  friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

}  // namespace orvane::base
