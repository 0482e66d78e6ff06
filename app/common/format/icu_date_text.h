#pragma once

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::common::inline format {

// A wall-clock reading: proleptic Gregorian date fields and a time of day.
struct WallClock {
  std::int64_t year = 2000;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// The ICU locale of a locale name ("en_US", "zh_Hant_TW", "pt-BR"); the
// process's default locale for an empty name.
icu::Locale icuLocale(std::string_view localeName);

// The locale's date symbols (era and weekday names), kept per thread.
const icu::DateFormatSymbols& dateSymbols(const icu::Locale& locale);

// The language of a locale name: the part before the first "_" or "-",
// lower-cased ("zh_Hant_TW" gives "zh").
std::string localeLanguage(std::string_view localeName);

std::string toUtf8(const icu::UnicodeString& text);

// The locale's date-time pattern for a skeleton ("yMMMd" gives "MMM d, y" in
// en_US). Generators and patterns are kept per thread, so repeated calls are
// cheap.
const icu::UnicodeString& skeletonPattern(const icu::Locale& locale, std::string_view skeleton);

// The reading written with an ICU pattern in the locale. Formatters are kept
// per thread and pattern.
std::string formatWallClock(const icu::Locale& locale, const icu::UnicodeString& pattern, const WallClock& reading);

// Days from 1970-01-01 to a proleptic Gregorian date (negative before it).
std::int64_t daysFromCivil(std::int64_t year, int month, int day);

}  // namespace orvane::common::format
