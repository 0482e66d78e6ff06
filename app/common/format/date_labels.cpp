/*
 * Builds the short date texts of day cards, forecast rows and loading lines, choosing between a
 * Chinese and a general form. The day card's two lines mirror each other: month and year stand on
 * top in Chinese and at the bottom otherwise, with the weekday on the other line, so a change to
 * one of the two functions usually needs the same change in the other. Language is judged from the
 * context in some functions and from the messages in others.
 */
#include "common/format/date_labels.h"

#include <array>

#include "base/civil_calendar.h"
#include "base/wall_clock.h"
#include "common/format/calendar_labels.h"
#include "common/format/date_formatters.h"
#include "common/format/icu_date_text.h"
#include "common/format/ports.h"
#include "common/l10n/legacy_language_codes.h"

namespace orvane::common::inline format {
namespace {

// Monday first, as DateTime::weekday counts.
constexpr std::array<const char*, 7> kWeekdaysEnglish{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<const char*, 7> kWeekdaysChinese{"周一", "周二", "周三", "周四", "周五", "周六", "周日"};

// A plain prefix test on the messages' locale name, without the canonical form that
// isChineseLocaleContext compares.
bool startsWithZh(const common::AppLocalizations& messages) { return messages.localeName().starts_with("zh"); }

// Takes a finished pattern as it stands, whereas monthYearLabel lets the locale derive one from a
// skeleton.
std::string withPattern(const common::FormatContext& context, const icu::UnicodeString& pattern,
                        const base::DateTime& date) {
  return common::formatWallClock(common::icuLocale(context.localeName), pattern, base::WallClock::of(date));
}

// The calendar day of the date-time's own fields, as days since the epoch.
std::int64_t dayNumber(const base::DateTime& t) { return base::daysFromCivil<std::int64_t>(t.year(), t.month(), t.day()); }

}  // namespace

bool isChineseLocaleContext(const common::FormatContext& context) {
  return canonicalLanguageCode(common::localeLanguage(context.localeName)) == "zh";
}

std::string monthYearLabel(const common::FormatContext& context, const base::DateTime& date) {
  const icu::Locale locale = common::icuLocale(context.localeName);
  return common::formatWallClock(locale, common::skeletonPattern(locale, "yMMMM"), base::WallClock::of(date));
}

std::string dayCardDayNumber(const common::FormatContext& context, const base::DateTime& date) {
  return withPattern(context, icu::UnicodeString(u"dd"), date);
}

std::string dayCardTopLabel(const common::FormatContext& context, const base::DateTime& date) {
  return isChineseLocaleContext(context) ? monthYearLabel(context, date) : common::weekdayNameLabel(context, date);
}

std::string dayCardBottomLabel(const common::FormatContext& context, const base::DateTime& date) {
  if (!isChineseLocaleContext(context)) return monthYearLabel(context, date);
  return common::weekdayNameLabel(context, date) + " ∙ " + common::lunarOrMonthDayLabel(date);
}

std::optional<std::string> hilalLabel(const common::AppLocalizations& messages, const base::DateTime& date,
                                      double latitude, double longitude) {
  const auto& isHilalDay = formatsSkyEventsPort.get().isHilalDay;
  // The search is tested before it is called, since it may not be installed; both cases end in
  // none.
  if (!isHilalDay || !isHilalDay(date, latitude, longitude)) return std::nullopt;
  return messages.message("label_hilal");
}

std::string forecastDayLabel(const common::AppLocalizations& messages, const base::DateTime& date,
                             const base::DateTime& now) {
  // Whole calendar days, so that a day of 23 or 25 hours still counts as one.
  const std::int64_t days = dayNumber(date) - dayNumber(now);
  if (days < 1) return messages.message("weather_today");
  // From 23:30 to 00:15 on the following date is only 45 minutes but one calendar day, so it
  // counts as tomorrow.
  if (days == 1) return messages.message("text_tomorrow");
  // weekday() counts Monday as 1 and the tables start at 0: Wednesday is 3 and reads index 2.
  const auto weekday = static_cast<std::size_t>(date.weekday() - 1);
  // There is no upper limit: a date eight days ahead gets a bare weekday name as well.
  return startsWithZh(messages) ? kWeekdaysChinese[weekday] : kWeekdaysEnglish[weekday];
}

std::string historicalLoadingText(const common::FormatContext& context) {
  return isChineseLocaleContext(context) ? "正在加载历史天气数据…" : "Loading historical weather data…";
}

}  // namespace orvane::common::format
