#pragma once

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <string>
#include <string_view>

#include "base/wall_clock.h"

namespace orvane::common::inline format {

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

// The reading (fields in range, to the millisecond: ICU writes no finer)
// written with an ICU pattern in the locale. Formatters are kept per thread
// and pattern.
std::string formatWallClock(const icu::Locale& locale, const icu::UnicodeString& pattern,
                            const base::WallClock& reading);

}  // namespace orvane::common::format
