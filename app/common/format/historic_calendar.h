#pragma once

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"

namespace orvane::common::inline format {

// Which calendar old dates are written in.
enum class HistoricCalendarMode {
  julianBeforeReform,  // Julian before 15 October 1582, Gregorian from then on
  gregorian,           // proleptic Gregorian throughout
};

// Calendar fields of a date as history writes it. Years are astronomical:
// year 0 is 1 BC, year -1 is 2 BC.
struct HistoricFields {
  std::int64_t year = 0;
  int month = 1;
  int day = 1;
  bool julian = false;  // the fields are Julian-calendar fields
};

// The date-time's own (proleptic Gregorian) date, or, in the default mode for
// a day before the reform (Julian day number below 2299161), the Julian
// calendar's fields of that day.
HistoricFields historicCalendarFields(const base::DateTime& date,
                                      HistoricCalendarMode mode = HistoricCalendarMode::julianBeforeReform);

// The year's text without era: the number for year 1 on, 1 - year before
// (year -43 gives 44).
std::string historicYearText(std::int64_t year);

// The text with the era of the years before year 1 (the locale's abbreviated
// era name, "BC" in English) added when the year is 0 or less: in front
// without a space for Chinese, Japanese and Korean, else after one space. The
// locale defaults to the process's ICU default locale.
std::string appendHistoricEra(std::string text, std::int64_t year,
                              const std::optional<std::string>& localeName = std::nullopt);

// The date written with a locale pattern. Dates from year 1 on outside the
// Julian range are written as usual; for the others the year becomes the
// historical year text with its era, an era field is dropped, weekday names
// are those of the real day, and the other fields show the historical month
// and day with the date-time's own time of day.
std::string formatHistoricDate(const icu::Locale& locale, const icu::UnicodeString& pattern,
                               const base::DateTime& date,
                               HistoricCalendarMode mode = HistoricCalendarMode::julianBeforeReform);

}  // namespace orvane::common::format
