/*
 * Turns a folder or plan row into the strings and date badge shown on its card. The row's
 * reference shot comes from rowShotTime, is read in the zone of the row that holds it, and is then
 * worded by level, date tab and grouping. Badge and subtitle split the work: in the views grouped
 * by date the subtitle leaves out a time that the badge already shows. The functions keep no state
 * of their own; "now" is taken from the context's filter, so texts built from one context agree
 * with one another.
 */
#include "user_data/lists/ui/plan_row_texts.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QWidget>

#include "common/format/date_formatters.h"
#include "common/format/icu_date_text.h"
#include "common/format/length_formatters.h"
#include "platform/ui/theme.h"
#include "user_data/lists/date_groups.h"

namespace orvane::user_data {
namespace {

// A zoned instant as a date-time whose own fields are the zone's reading.
base::DateTime readingIn(const ZonedTimeFormatter& zone, std::int64_t ms) {
  // The wall clock fields are copied into a UTC date-time so that no later step shifts them by the
  // device's offset. The result is for formatting and calendar comparison and is no longer the
  // original instant.
  const base::WallClock w = zone.zonedDateTime(ms).wallClock();
  return base::DateTime::utc(w.year, w.month, w.day, w.hour, w.minute, w.second, w.millisecond, w.microsecond);
}

base::DateTime localReading(std::int64_t ms) {
  return readingIn(defaultZonedTimeFormatter(), ms);
}

std::string patterned(const common::FormatContext& format, const char* skeleton, const base::DateTime& t) {
  const icu::Locale locale = common::icuLocale(format.localeName);
  return common::formatWallClock(locale, common::skeletonPattern(locale, skeleton), base::WallClock::of(t));
}

std::string shortOrFullDate(const common::FormatContext& format, const base::DateTime& t, std::int64_t thisYear) {
  return t.year() == thisYear ? common::formatShortMonthDay(format, t) : common::formatDisplayDate(format, t);
}

// A shot exactly at now counts as next, since the comparison is strict.
std::string lastOrNext(const PlanRowTextContext& context, std::int64_t shotMs, const std::string& when) {
  return context.messages->formatMessage(shotMs < context.filter.nowMs ? "udl_plan_last" : "udl_plan_next",
                                         {{"when", when}});
}

// The date and compact time in the zone, with the zone name only when the
// zone's offset differs from the device's.
std::string zonedShortText(const ZonedTimeFormatter& zone, std::int64_t ms, const PlanRowTextContext& context) {
  return zone.formatPlanDateTimeZoneIfForeign(ms, context.format);
}

}  // namespace

ZonedTimeFormatter rowZone(const UserDataListRow& row) { return row.zone(); }

std::string modifiedAtText(const PlanRowTextContext& context, std::int64_t modifiedMs) {
  const base::DateTime t = localReading(modifiedMs);
  const base::DateTime now = localReading(context.filter.nowMs);
  // Counts calendar days in the device's zone, not spans of 24 hours: 23:50 seen at 00:10 the next
  // day gives 1 and shows the clock time, while 2 or more gives the date. A time ahead of now
  // gives 0 or less and also shows the clock time.
  const std::int64_t days = calendarDayNumber(now) - calendarDayNumber(t);
  const std::string when =
      days > 1 ? shortOrFullDate(context.format, t, now.year()) : common::formatClockTime(context.format, t);
  return context.messages->formatMessage("library_modified_at", {{"when", when}});
}

std::optional<std::string> shotWhenText(const UserDataListRow& row, const PlanRowTextContext& context) {
  const auto shot = rowShotTime(row, *context.set, context.filter);
  if (!shot) return std::nullopt;
  // The holder can be another row than the one drawn, so its zone decides both the reading and
  // which year counts as the current one.
  const ZonedTimeFormatter zone = rowZone(*shot->holder);
  const base::DateTime dt = readingIn(zone, shot->timeMs);
  const base::DateTime now = readingIn(zone, context.filter.nowMs);
  const std::string text =
      shortOrFullDate(context.format, dt, now.year()) + " " + common::formatClockTime(context.format, dt);
  // In a plan list the bare date and time is returned; the wording with last or next is for the
  // folder list.
  if (context.filter.planList) return text;
  return lastOrNext(context, shot->timeMs, text);
}

std::optional<std::string> folderTimeLine(const UserDataListRow& row, const PlanRowTextContext& context) {
  const auto shot = rowShotTime(row, *context.set, context.filter);
  if (!shot) return std::nullopt;
  const ZonedTimeFormatter zone = rowZone(*shot->holder);
  // Without date grouping the line has to carry the date itself, so the full wording is used.
  if (!context.groupedByDate()) return lastOrNext(context, shot->timeMs, zonedShortText(zone, shot->timeMs, context));
  const base::DateTime dt = readingIn(zone, shot->timeMs);
  const base::DateTime today = readingIn(zone, context.filter.nowMs);
  // For a shot today the folder's badge already holds the clock time, so the line is dropped. On
  // other days the badge shows the day of the month and the line supplies the time.
  if (calendarDayNumber(dt) == calendarDayNumber(today)) return std::nullopt;
  std::string line = formatClockTimeCompact(context.format, dt);
  if (zone.zoneOffsetDiffers(shot->timeMs)) {
    if (const auto name = zone.zoneLabel(shot->timeMs)) line += " " + *name;
  }
  return line;
}

std::optional<std::string> plannedTimeLine(const UserDataListRow& row, const PlanRowTextContext& context) {
  // When grouped by date, the plan's time is left to the badge. An absent, zero or negative plan
  // time means there is nothing to show.
  if (!row.planTime || *row.planTime <= 0 || context.groupedByDate()) return std::nullopt;
  return zonedShortText(rowZone(row), *row.planTime, context);
}

std::vector<std::string> planRowSubtitleLines(const UserDataListRow& row, const PlanRowTextContext& context) {
  std::vector<std::string> lines;
  // The recent view returns early, so neither the planned time line nor a distance can follow
  // these lines.
  if (context.groupedRecent()) {
    lines.push_back(modifiedAtText(context, latestModifiedOf(row, *context.set, context.filter.planList)));
    if (auto when = shotWhenText(row, context)) lines.push_back(std::move(*when));
    return lines;
  }
  auto line = context.filter.planList ? plannedTimeLine(row, context) : folderTimeLine(row, context);
  if (line) lines.push_back(std::move(*line));
  if (context.filter.sortKey == PlanSort::distance) {
    // A row whose distance is not finite gets no distance line.
    if (const double d = rowDistance(row, context.filter); std::isfinite(d)) {
      lines.push_back(common::formatDistanceMeters(d));
    }
  }
  return lines;
}

std::optional<PlanRowDateBadge> rowDateBadge(const UserDataListRow& row, const PlanRowTextContext& context) {
  if (context.groupedRecent()) return std::nullopt;
  const auto shot = rowShotTime(row, *context.set, context.filter);
  if (!shot) return std::nullopt;
  const ZonedTimeFormatter zone = rowZone(*shot->holder);
  const base::DateTime dt = readingIn(zone, shot->timeMs);
  const base::DateTime today = readingIn(zone, context.filter.nowMs);
  const std::int64_t day = calendarDayNumber(dt);
  const std::int64_t todayNumber = calendarDayNumber(today);
  const bool grouped = context.groupedByDate();
  PlanRowDateBadge badge;
  // In a plan list, or for a shot today, the time is the main text. Below it a differing zone's
  // label takes precedence, else the short date appears when the view is not grouped by date.
  if (context.filter.planList || day == todayNumber) {
    badge.mainText = formatClockTimeCompact(context.format, dt);
    if (zone.zoneOffsetDiffers(shot->timeMs)) {
      badge.secondaryText = zone.zoneLabel(shot->timeMs);
    } else if (!grouped) {
      badge.secondaryText = common::formatShortMonthDay(context.format, dt);
    }
  } else {
    badge.mainText = std::to_string(dt.day());
    const bool thisYear = dt.year() == today.year();
    // The day number stands above this text, which adds what the view leaves open. Grouped by
    // date, a shot this year or in the future tab gets the weekday; a past one from another year
    // gets the month. Ungrouped, this year gets the month and another year gets month and year. So
    // the 14th of last November reads "14" over the month when grouped, and over month and year
    // when not.
    const char* skeleton = grouped && (thisYear || context.filter.dateFilter == DateFilter::future) ? "E"
                           : thisYear                                                              ? "MMM"
                           : grouped                                                               ? "MMM"
                                                                                                   : "yM";
    badge.secondaryText = patterned(context.format, skeleton, dt);
  }
  // The tone compares calendar days in the shot's zone, so a shot earlier today still has the
  // today tone.
  badge.tone = day == todayNumber ? PlanRowDateBadge::Tone::today
               : day < todayNumber ? PlanRowDateBadge::Tone::past
                                   : PlanRowDateBadge::Tone::future;
  return badge;
}

int dateBadgeWidth(const QWidget* context) {
  const QFont font = platform::ui::Theme::of(context).font(1.0, 700);
  const double width = QFontMetricsF(font).horizontalAdvance(QStringLiteral("88:88")) + 6;
  // Rounded up so the text is not cut: an advance of 27.2 gives 33.2 and so 34, while 20 gives 26
  // and is raised to 32.
  return std::max(32, static_cast<int>(std::ceil(width)));
}

std::optional<std::string> planRowTimeText(const UserDataListRow& row, const PlanRowTextContext& context) {
  // Unlike plannedTimeLine, this does not depend on the grouping.
  if (!context.filter.planList || !row.planTime || *row.planTime <= 0) return std::nullopt;
  return rowZone(row).formatPlanDateTimeWithZone(*row.planTime, context.format);
}

}  // namespace orvane::user_data
