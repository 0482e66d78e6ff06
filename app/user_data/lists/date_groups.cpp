/*
 * Turns a date into the key and heading of the group that a dated list files it under. dateGroupOf
 * hands the calendar fields of the date and of now to dateGroupKeyOf, which picks the rule and the
 * key, then words the heading by that rule: a card message for the relative groups, a date
 * formatted for the locale for the others. Since only the dates' own fields are read, instants go
 * through wallDateTimeIn first, with the zone that zoneAt finds; date and now must share one zone,
 * or a day can fall into the wrong group.
 */
#include "user_data/lists/date_groups.h"

#include <regex>

#include "base/zoned_date_time.h"
#include "common/format/date_formatters.h"
#include "common/format/icu_date_text.h"

namespace orvane::user_data {
namespace {

std::string withPattern(const common::FormatContext& format, const char* skeleton, const base::DateTime& date) {
  const icu::Locale locale = common::icuLocale(format.localeName);
  return common::formatWallClock(locale, common::skeletonPattern(locale, skeleton), base::WallClock::of(date));
}

std::string dayHeading(const common::FormatContext& format, const base::DateTime& date, const base::DateTime& now) {
  if (date.year() != now.year()) return common::formatDateWithWeekday(format, date);
  // A month-day text set by preference replaces only that part; the weekday still comes from the
  // locale and goes in front. Without one, the locale orders all three parts.
  const auto fixed = common::formatMonthDayByPreference(date);
  if (!fixed) return withPattern(format, "MMMEd", date);
  return withPattern(format, "E", date) + " " + *fixed;
}

std::string monthHeading(const common::FormatContext& format, const base::DateTime& date) {
  // The short month form reads naturally in Chinese, Japanese and Korean ("4月").
  static const std::regex kShortMonthLocales("^(zh|ja|ko)");
  // The pattern is anchored, so it tests how the locale name begins: "ja_JP" matches as well as
  // "ja".
  const bool shortForm = std::regex_search(format.localeName, kShortMonthLocales);
  return withPattern(format, shortForm ? "MMM" : "MMMM", date);
}

}  // namespace

std::int64_t calendarDayNumber(const base::DateTime& dateTime) {
  return calendarDayNumber(dateTime.year(), dateTime.month(), dateTime.day());
}

DateGroup dateGroupOf(const common::AppLocalizations& cards, const common::FormatContext& format,
                      const base::DateTime& date, const base::DateTime& now, DateGroupMode mode, int firstWeekday) {
  const DateGroupKey group = dateGroupKeyOf({date.year(), date.month(), date.day()},
                                            {now.year(), now.month(), now.day()}, mode, firstWeekday);
  std::string heading;
  switch (group.rule) {
    case DateGroupRule::today: heading = cards.message("text_today"); break;
    case DateGroupRule::tomorrow: heading = cards.message("text_tomorrow"); break;
    case DateGroupRule::yesterday: heading = cards.message("text_yesterday"); break;
    case DateGroupRule::day: heading = dayHeading(format, date, now); break;
    case DateGroupRule::week: heading = cards.message("library_group_this_week"); break;
    case DateGroupRule::earlier: heading = cards.message("library_group_earlier"); break;
    case DateGroupRule::month: heading = cards.message("library_group_this_month"); break;
    case DateGroupRule::monthOfYear: heading = monthHeading(format, date); break;
    case DateGroupRule::monthAndYear: heading = withPattern(format, "yMMMM", date); break;
    case DateGroupRule::year: heading = withPattern(format, "y", date); break;
  }
  return {group.key, std::move(heading)};
}

astro::PlaceZone zoneAt(double latitude, double longitude) {
  return astro::PlaceZone{astro::lookupTimeZoneId(latitude, longitude)};
}

base::DateTime wallDateTimeIn(const astro::PlaceZone& zone, std::int64_t millisecondsSinceEpoch) {
  const base::WallClock reading = zone.makeZonedDateTime(millisecondsSinceEpoch).wallClock();
  // The UTC date-time only carries the wall reading and is not the same instant: 14:30 UTC read in
  // a zone nine hours ahead gives fields of 23:30. Reading it back as an instant would be off by
  // the zone's offset.
  return base::DateTime::utc(reading.year, reading.month, reading.day, reading.hour, reading.minute, reading.second,
                             reading.millisecond, reading.microsecond);
}

}  // namespace orvane::user_data
