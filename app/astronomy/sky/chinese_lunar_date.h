#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvane::astro::sky {

// A date of the traditional Chinese lunisolar calendar.
struct LunarDate {
  int year = 1900;  // the Gregorian year in which the lunar year began
  int month = 1;    // 1..12; a leap month has the number of the month it follows
  int day = 1;      // 1..30
  bool leapMonth = false;
  friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

// The first and last lunar years the table covers.
inline constexpr int kFirstLunarYear = 1900;
inline constexpr int kLastLunarYear = 2100;

// The lunar date of a Gregorian calendar date, or none before 31 January
// 1900 (the first day of lunar 1900) and after the lunar years of the table.
std::optional<LunarDate> lunarDateOf(std::int64_t year, int month, int day);

// The lunar date in Chinese: the sexagenary year and "年", "闰" for a leap
// month, the month's name and the day's name ("庚子年正月初一"); none where
// lunarDateOf is none.
std::optional<std::string> lunarDateText(std::int64_t year, int month, int day);

// The parts of the text.
std::string lunarYearName(int lunarYear);
std::string lunarMonthName(int month);
std::string lunarDayName(int day);

// Days in a lunar year of the table (none outside it).
std::optional<int> lunarYearLength(int lunarYear);

}  // namespace orvane::astro::sky
