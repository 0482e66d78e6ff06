#include "common/format/calendar_labels.h"

#include "base/wall_clock.h"
#include "common/format/icu_date_text.h"

namespace orvane::common::inline format {

std::string weekdayNameLabel(const FormatContext& context, const base::DateTime& date) {
  return formatWallClock(icuLocale(context.localeName), icu::UnicodeString(u"EEEE"), base::WallClock::of(date));
}

std::string lunarOrMonthDayLabel(const base::DateTime& date) {
  const base::WallClock reading = base::WallClock::of(date);
  if (reading.year < 1900 || reading.year > 2100) {
    const icu::Locale chinese = icuLocale("zh");
    return formatWallClock(chinese, skeletonPattern(chinese, "MMMd"), reading);
  }
  // ICU's Chinese calendar: "U" the cyclic year, "MMMM" the month with 闰 for a
  // leap month, and the days in their traditional names (初一 … 三十).
  return formatWallClock(icuLocale("zh@calendar=chinese;numbers=hanidays"), icu::UnicodeString(u"U年MMMMd"), reading);
}

}  // namespace orvane::common::format
