#include "common/format/historical_date_format.h"

#include <unicode/locid.h>

#include "common/format/icu_date_text.h"

namespace orvane::common::inline format {
namespace {

icu::UnicodeString unicode(const std::string& utf8) { return icu::UnicodeString::fromUTF8(utf8); }

// The locale a caller means: the given one, else the library's default, which
// becomes "en_US" when nothing set one.
icu::Locale localeFor(const std::optional<std::string>& localeName) {
  if (localeName && !localeName->empty()) return icuLocale(*localeName);
  const icu::Locale current = icu::Locale::getDefault();
  if (current.isBogus() || std::string(current.getName()).empty()) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    return icu::Locale("en_US");
  }
  return current;
}

// The era of years before 1: the date 1 January of year -1 written as "G".
std::string eraTextOf(const icu::Locale& locale) {
  return formatWallClock(locale, u"G", base::WallClock{-1, 1, 1});
}

}  // namespace

std::string yearTextWithEra(std::int64_t year, const std::optional<std::string>& localeName) {
  if (year > 0) return std::to_string(year);
  const icu::Locale locale = localeFor(localeName);
  return base::yearTextWithEraText(year, eraTextOf(locale), locale.getName());
}

std::string appendEraToDateText(std::string text, std::int64_t year, const std::optional<std::string>& localeName) {
  if (year > 0) return text;
  const icu::Locale locale = localeFor(localeName);
  return base::appendEraText(std::move(text), year, eraTextOf(locale), locale.getName());
}

std::string formatPatternInCalendar(const base::DateTime& dateTime, const std::string& pattern,
                                    const std::string& localeName, std::optional<HistoricalCalendar> calendar) {
  const icu::Locale locale = localeFor(localeName);
  const base::WallClock real = base::WallClock::of(dateTime);
  if (!base::needsHistoricalFormatting(dateTime, calendar)) {
    return formatWallClock(locale, unicode(pattern), real);
  }
  const HistoricalDate shown = base::historicalDateOf(dateTime, calendar);
  const std::string yearLiteral = base::quotedPatternLiteral(yearTextWithEra(shown.year, locale.getName()));
  const std::string longWeekday = base::quotedPatternLiteral(formatWallClock(locale, u"EEEE", real));
  const std::string shortWeekday = base::quotedPatternLiteral(formatWallClock(locale, u"EEE", real));
  const std::string rewritten = base::rewriteHistoricalPattern(pattern, yearLiteral, shortWeekday, longWeekday);
  // 2000 is a leap year, so 29 February of a Julian leap year has a proxy.
  base::WallClock proxy = real;
  proxy.year = 2000;
  proxy.month = shown.month;
  proxy.day = shown.day;
  return formatWallClock(locale, unicode(rewritten), proxy);
}

std::string formatDateInCalendar(const CalendarDateFormat& format, const base::DateTime& dateTime,
                                 std::optional<HistoricalCalendar> calendar) {
  const icu::Locale locale = localeFor(format.localeName);
  // A format without its own pattern writes the locale's numeric date.
  const std::string pattern = format.pattern.empty() ? toUtf8(skeletonPattern(locale, "yMd")) : format.pattern;
  if (!base::needsHistoricalFormatting(dateTime, calendar)) {
    return formatWallClock(locale, unicode(pattern), base::WallClock::of(dateTime));
  }
  return formatPatternInCalendar(dateTime, pattern, format.localeName, calendar);
}

}  // namespace orvane::common::format
