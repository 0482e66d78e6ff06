#include "common/format/historic_calendar.h"

#include "base/civil_calendar.h"
#include "common/format/icu_date_text.h"

namespace orvane::common::inline format {
namespace {

// Julian day number of the first Gregorian day, 15 October 1582.
constexpr std::int64_t kGregorianReformJdn = 2299161;
// Julian day number of 1970-01-01.
constexpr std::int64_t kEpochJdn = 2440588;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Julian calendar date of a Julian day number (Richards' algorithm with floor
// divisions, so it holds before year 1 too).
HistoricFields julianFieldsOf(std::int64_t jdn) {
  const std::int64_t c = jdn + 32082;
  const std::int64_t d = floorDiv(4 * c + 3, 1461);
  const std::int64_t e = c - floorDiv(1461 * d, 4);
  const std::int64_t m = floorDiv(5 * e + 2, 153);
  HistoricFields f;
  f.day = static_cast<int>(e - floorDiv(153 * m + 2, 5) + 1);
  f.month = static_cast<int>(m + 3 - 12 * floorDiv(m, 10));
  f.year = d - 4800 + floorDiv(m, 10);
  f.julian = true;
  return f;
}

icu::UnicodeString quoted(const std::string& utf8) {
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
  text.findAndReplace(u"'", u"''");
  return icu::UnicodeString(u"'") + text + u"'";
}

// The pattern with its year, era and weekday fields replaced for a date
// written through a substitute date.
icu::UnicodeString rewritePattern(const icu::Locale& locale, const icu::UnicodeString& pattern,
                                  const HistoricFields& fields, const base::DateTime& date) {
  const icu::DateFormatSymbols& symbols = dateSymbols(locale);
  // ICU counts weekdays from Sunday = 1; the date's Monday = 1 ... Sunday = 7.
  const int icuWeekday = date.weekday() % 7 + 1;

  icu::UnicodeString out;
  const int32_t length = pattern.length();
  for (int32_t i = 0; i < length;) {
    const char16_t c = pattern.charAt(i);
    if (c == u'\'') {
      // A quoted literal, '' inside it standing for one quote; kept as written.
      int32_t j = i + 1;
      while (j < length) {
        if (pattern.charAt(j) == u'\'') {
          if (j + 1 < length && pattern.charAt(j + 1) == u'\'') {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      const int32_t end = j < length ? j + 1 : length;
      out.append(pattern, i, end - i);
      i = end;
      continue;
    }
    int32_t run = 1;
    while (i + run < length && pattern.charAt(i + run) == c) ++run;
    if (c == u'y') {
      out.append(quoted(appendHistoricEra(historicYearText(fields.year), fields.year, locale.getName())));
    } else if (c == u'G') {
      if (out.length() > 0 && out.charAt(out.length() - 1) == u' ') out.truncate(out.length() - 1);
    } else if (c == u'E' || c == u'c') {
      const auto context = c == u'c' ? icu::DateFormatSymbols::STANDALONE : icu::DateFormatSymbols::FORMAT;
      const auto width = run >= 4 ? icu::DateFormatSymbols::WIDE : icu::DateFormatSymbols::ABBREVIATED;
      int32_t count = 0;
      const icu::UnicodeString* names = symbols.getWeekdays(count, context, width);
      if (icuWeekday < count) out.append(quoted(toUtf8(names[icuWeekday])));
    } else {
      out.append(pattern, i, run);
    }
    i += run;
  }
  return out;
}

}  // namespace

HistoricFields historicCalendarFields(const base::DateTime& date, HistoricCalendarMode mode) {
  const std::int64_t jdn = base::daysFromCivil(date.year(), date.month(), date.day()) + kEpochJdn;
  if (mode == HistoricCalendarMode::julianBeforeReform && jdn < kGregorianReformJdn) return julianFieldsOf(jdn);
  return {date.year(), date.month(), date.day(), false};
}

std::string historicYearText(std::int64_t year) { return std::to_string(year > 0 ? year : 1 - year); }

std::string appendHistoricEra(std::string text, std::int64_t year, const std::optional<std::string>& localeName) {
  if (year > 0) return text;
  const icu::Locale locale = icuLocale(localeName.value_or(""));
  int32_t count = 0;
  const icu::UnicodeString* eras = dateSymbols(locale).getEras(count);
  const std::string era = count > 0 ? toUtf8(eras[0]) : "BC";
  const std::string language = localeLanguage(locale.getName());
  if (language == "zh" || language == "ja" || language == "ko") return era + text;
  return text + " " + era;
}

std::string formatHistoricDate(const icu::Locale& locale, const icu::UnicodeString& pattern,
                               const base::DateTime& date, HistoricCalendarMode mode) {
  const HistoricFields fields = historicCalendarFields(date, mode);
  base::WallClock reading = base::WallClock::of(date);
  if (fields.year >= 1 && !fields.julian) return formatWallClock(locale, pattern, reading);
  // The pattern's other fields see a date of 2000 (a leap year, so 29 February
  // exists) carrying the historical month and day.
  reading.year = 2000;
  reading.month = fields.month;
  reading.day = fields.day;
  return formatWallClock(locale, rewritePattern(locale, pattern, fields, date), reading);
}

}  // namespace orvane::common::format
