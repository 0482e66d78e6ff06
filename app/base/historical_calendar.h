#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace orvane::base {

// The calendar old dates are written in. Without a choice,
// julianBeforeReform applies.
enum class HistoricalCalendar {
  gregorian,           // proleptic Gregorian fields throughout
  julianBeforeReform,  // Julian fields before 15 October 1582 (JDN 2299161)
};

// The date to show. Years are astronomical: 0 is 1 BC, -1 is 2 BC.
struct HistoricalDate {
  std::int64_t year = 0;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  bool isJulian = false;  // the fields are Julian-calendar fields

  friend bool operator==(const HistoricalDate&, const HistoricalDate&) = default;
};

// Julian day number of the first Gregorian day, 15 October 1582.
inline constexpr std::int64_t kGregorianReformJdn = 2299161;

// Julian day number of a proleptic Gregorian date (2000-01-01 gives 2451545).
std::int64_t gregorianJulianDayNumber(std::int64_t year, std::int64_t month, std::int64_t day);

// The Julian-calendar date of a Julian day number (isJulian true).
HistoricalDate julianCalendarDateOfJdn(std::int64_t jdn);

// The date to show for the date-time's own (proleptic Gregorian) fields.
HistoricalDate historicalDateOf(const base::DateTime& dateTime,
                                std::optional<HistoricalCalendar> calendar = std::nullopt);

// Whether the plain formatter must not be used: a year below 1, or Julian fields.
bool needsHistoricalFormatting(const base::DateTime& dateTime,
                               std::optional<HistoricalCalendar> calendar = std::nullopt);

// Whether a language writes the era in front of the year without a space
// ("zh", "ja", "ko"); the language is the part of a locale name before the
// first "_" or "-".
bool eraComesFirst(std::string_view localeName);

// The year (below 1) counted backwards with the era text: "44 BC" for -43 in
// English, era first for the languages of eraComesFirst. A year above 0 gives
// its digits only.
std::string yearTextWithEraText(std::int64_t year, std::string_view eraText, std::string_view localeName);

// A finished date text with the era added for a year below 1, placed as in
// yearTextWithEraText; unchanged for a year above 0.
std::string appendEraText(std::string text, std::int64_t year, std::string_view eraText,
                          std::string_view localeName);

// A text as a quoted literal of a date pattern: between two "'", each "'"
// inside doubled.
std::string quotedPatternLiteral(std::string_view text);

// The date pattern rewritten for a date shown through a proxy of year 2000:
// quoted literals are kept as written, a run of "y" becomes yearLiteral, a
// run of "G" is dropped together with one space before it, a run of "E"
// becomes shortWeekdayLiteral (1 to 3 letters) or longWeekdayLiteral (more),
// other runs stay. The literals are already quoted.
std::string rewriteHistoricalPattern(std::string_view pattern, std::string_view yearLiteral,
                                     std::string_view shortWeekdayLiteral, std::string_view longWeekdayLiteral);

}  // namespace orvane::base
