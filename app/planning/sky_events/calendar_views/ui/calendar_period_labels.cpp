/*
 * Turns calendar periods, weekdays and months into text for the language of the given context.
 * Months go through an ICU skeleton, which yields the locale's own pattern, and weekdays come from
 * ICU's symbol table; nothing is kept here between calls.
 */
#include "planning/sky_events/calendar_views/ui/calendar_period_labels.h"

#include <unicode/dtfmtsym.h>

#include "common/format/date_formatters.h"
#include "common/format/historical_date_format.h"
#include "common/format/icu_date_text.h"

namespace orvane::planning {

std::string calendarPeriodLabel(const common::FormatContext& context, bool weekMode, const base::DateTime& start) {
  if (weekMode) {
    // Counted in calendar days rather than hours, so a clock change inside the week does not
    // matter. The day may pass the month's end: a week from 29 January asks for day 35, which has
    // to carry to 4 February.
    const base::DateTime last = base::DateTime::local(start.year(), start.month(), start.day() + 6);
    return common::formatShortMonthDay(context, start) + " – " + common::formatShortMonthDay(context, last);
  }
  const icu::Locale locale = common::icuLocale(context.localeName);
  const std::string pattern = common::toUtf8(common::skeletonPattern(locale, "yMMM"));
  return common::formatPatternInCalendar(start, pattern, context.localeName, base::HistoricalCalendar::gregorian);
}

std::vector<std::string> narrowWeekdayNames(const common::FormatContext& context, int firstWeekday) {
  const icu::DateFormatSymbols& symbols = common::dateSymbols(common::icuLocale(context.localeName));
  int32_t count = 0;
  // ICU lists the weekdays from index 1 (Sunday) to 7 (Saturday).
  const icu::UnicodeString* names = symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE,
                                                        icu::DateFormatSymbols::NARROW);
  std::vector<std::string> result;
  for (int i = 0; i < 7; ++i) {
    const int weekday = (firstWeekday + i) % 7;
    // With firstWeekday 6 the first name is read at index 7 and the next, wrapped to 0, at index
    // 1. An index beyond the list gives an empty string, so the result keeps seven entries.
    result.push_back(count > weekday + 1 ? common::toUtf8(names[weekday + 1]) : std::string());
  }
  return result;
}

std::string fullMonthName(const common::FormatContext& context, int month) {
  const icu::Locale locale = common::icuLocale(context.localeName);
  const std::string pattern = common::toUtf8(common::skeletonPattern(locale, "MMMM"));
  return common::formatPatternInCalendar(base::DateTime::local(2000, month, 1), pattern, context.localeName);
}

}  // namespace orvane::planning
