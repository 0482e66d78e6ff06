/*
 * Turns the numbers of a computed year into localised text for the card and the sheet. The view
 * passed to each function supplies the locale and formats and is not changed. Nights are
 * zero-based offsets from 1 January, and a best week is stored by its first night, so its last is
 * always six later.
 */
#include "planning/deep_sky/ui/year_visibility_texts.h"

#include <QWidget>
#include <cmath>

#include "base/date_time.h"
#include "common/format/date_formatters.h"
#include "common/format/icu_date_text.h"
#include "common/format/small_values.h"
#include "common/format/view_format_context.h"
#include "common/l10n/locale_helpers.h"
#include "common/l10n/view_message.h"
#include "planning/deep_sky/core/year_visibility_texts.h"

namespace orvane::planning {

namespace {

// Night 0 is 1 January; night 59 is 1 March in a common year and 29 February in a leap year.
QString nightDateText(const QWidget* view, int year, int night) {
  // The date-time normalises the day count, so day 366 of 2026 is 2 January 2027.
  const base::DateTime day = base::DateTime::utc(year, 1, 1 + night);
  return QString::fromStdString(common::formatShortMonthDay(common::formatContextOf(view), day));
}

}  // namespace

QString formatNightMinutes(const QWidget* view, double minutes) {
  const long long whole = std::llround(minutes);
  // The test comes after rounding: 0.4 minutes becomes 0 and takes this branch, while 0.5 becomes
  // 1 and gets the duration text. Negative values also read as zero.
  if (whole < 1) {
    return QStringLiteral("0") +
           QString::fromStdString(common::durationUnitLabels(common::formatContextOf(view).localeName).minute);
  }
  return QString::fromStdString(common::formatDurationText(view, base::Duration({.minutes = whole})));
}

QString nightRangeText(const QWidget* view, int year, int first, int last) {
  return nightDateText(view, year, first) + QStringLiteral(" \u2013 ") + nightDateText(view, year, last);
}

QString yearVisibilitySummaryLine(const QWidget* view, const NightTargetYear& visibility) {
  if (visibility.bestWeeks.empty()) {
    return common::viewMessage(view, "annual_visibility_never",
                               {{"degrees", formatWholeDegrees(visibility.rules.minAltitude)}});
  }
  // The early return above guarantees that a first element exists.
  const NightTargetWeek& week = visibility.bestWeeks.front();
  const common::MessageArguments arguments{
      {"range", nightRangeText(view, visibility.year, week.firstNight, week.firstNight + 6).toStdString()},
      {"hours", formatNightMinutes(view, week.minutesPerNight).toStdString()}};
  return common::viewMessage(
      view, visibility.rules.planet ? "annual_visibility_best_week_planet" : "annual_visibility_best_week", arguments);
}

QString bestMonthsText(const QWidget* view, const std::vector<int>& months) {
  const icu::Locale locale = common::icuLocale(common::formatContextOf(view).localeName);
  QStringList names;
  for (int month : months) {
    // The pattern prints the month alone, so year and day are fillers; day 1 exists in every
    // month. An empty list gives an empty string.
    names << QString::fromStdString(
        common::formatWallClock(locale, icu::UnicodeString::fromUTF8("MMM"), {.year = 2000, .month = month, .day = 1}));
  }
  return names.join(QStringLiteral(" / "));
}

}  // namespace orvane::planning
