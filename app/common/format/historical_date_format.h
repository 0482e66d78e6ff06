#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/historical_calendar.h"

namespace orvane::common::inline format {

using base::HistoricalCalendar;
using base::HistoricalDate;

// A date format: an ICU pattern (empty: "yMd") and the locale it is written in
// (empty: the process's default locale).
struct CalendarDateFormat {
  std::string pattern;
  std::string localeName;
};

// The year as text: its digits from year 1 on; before, the count backwards
// with the locale's era abbreviation ("44 BC" for -43 in English, "紀元前1" for
// 0 in Japanese). Without a locale the formatting library's default is used.
std::string yearTextWithEra(std::int64_t year, const std::optional<std::string>& localeName = std::nullopt);

// A date text that already holds the year number, with the era added where
// the year is below 1 (in front for Chinese, Japanese and Korean, else after
// a space); unchanged from year 1 on.
std::string appendEraToDateText(std::string text, std::int64_t year,
                                const std::optional<std::string>& localeName = std::nullopt);

// The date-time's own fields written with the pattern in the locale. Old
// dates (Julian fields, or a year below 1) are written through a proxy date of
// year 2000 carrying the historical month and day: the year becomes a literal
// with its era, an era field is dropped and the weekday is the real day's.
std::string formatPatternInCalendar(const base::DateTime& dateTime, const std::string& pattern,
                                    const std::string& localeName,
                                    std::optional<HistoricalCalendar> calendar = std::nullopt);

// The date-time written with the format; old dates as formatPatternInCalendar.
std::string formatDateInCalendar(const CalendarDateFormat& format, const base::DateTime& dateTime,
                                 std::optional<HistoricalCalendar> calendar = std::nullopt);

}  // namespace orvane::common::format
