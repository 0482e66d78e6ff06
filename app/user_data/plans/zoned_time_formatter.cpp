/*
 * Turns an instant in milliseconds into plan text. The instant is read in the formatter's zone,
 * the reading's fields are copied into a UTC date-time, and the date and clock formatters write
 * those fields. Zone labels and offset comparisons start from the instant itself, because a zone's
 * offset and abbreviation can change with daylight saving. The clock format comes from the shared
 * display settings at each call, so the same arguments can give other text after a settings
 * change.
 */
#include "user_data/plans/zoned_time_formatter.h"

#include <cstdlib>

#include "astronomy/time_zones/services/place_time_zones.h"
#include "common/format/date_formatters.h"
#include "common/format/icu_date_text.h"
#include "common/settings/display_settings.h"
#include "user_data/lists/date_groups.h"

namespace orvane::user_data {
namespace {

// The reading as a date-time whose own fields are the reading's, which is
// what the date formatters write.
base::DateTime readingOf(const base::ZonedDateTime& t) {
  // UTC has no skipped or repeated hours, so every reading can be held unchanged. The result is a
  // different instant: 14:30 in a UTC+9 zone becomes 14:30 UTC, so use its fields only and never
  // convert it back to milliseconds.
  const base::WallClock w = t.wallClock();
  return base::DateTime::utc(w.year, w.month, w.day, w.hour, w.minute, w.second, w.millisecond, w.microsecond);
}

std::string withPattern(const common::FormatContext& format, const icu::UnicodeString& pattern,
                        const base::DateTime& t) {
  return common::formatWallClock(common::icuLocale(format.localeName), pattern, base::WallClock::of(t));
}

}  // namespace

base::ZonedDateTime ZonedTimeFormatter::zonedDateTime(std::int64_t millisecondsSinceEpoch) const {
  return astro::PlaceZone{zone_}.makeZonedDateTime(millisecondsSinceEpoch);
}

std::string ZonedTimeFormatter::formatPlanDateTime(std::int64_t millisecondsSinceEpoch,
                                                   const common::FormatContext& format, bool withSeconds) const {
  const base::DateTime t = readingOf(zonedDateTime(millisecondsSinceEpoch));
  std::string date = common::formatDateByPreference(t, format.localeName)
                         .value_or(withPattern(format, common::skeletonPattern(common::icuLocale(format.localeName),
                                                                                "yMMMd"),
                                               t));
  if (!withSeconds) return date + " " + common::formatClockTime(format, t);
  switch (common::DisplaySettings::instance().clockFormat()) {
    case common::ClockFormat::military:
      // Six digits without separators: 14:05:09 gives "140509".
      return date + " " + common::twoDigits(t.hour()) + common::twoDigits(t.minute()) + common::twoDigits(t.second());
    case common::ClockFormat::hour12: {
      const std::string pattern = common::twelveHourPattern(format.localeName, true);
      return date + " " + withPattern(format, icu::UnicodeString::fromUTF8(pattern), t);
    }
    // Covers all remaining clock formats. The H in the skeleton asks for the 24-hour clock, and
    // the locale shapes the rest of the pattern.
    default:
      return date + " " + withPattern(format, common::skeletonPattern(common::icuLocale(format.localeName), "Hms"), t);
  }
}

std::string ZonedTimeFormatter::formatPlanDateTimeWithZone(std::int64_t millisecondsSinceEpoch,
                                                           const common::FormatContext& format,
                                                           bool withSeconds) const {
  std::string text = formatPlanDateTime(millisecondsSinceEpoch, format, withSeconds);
  // The label is looked up for the same instant as the text, so a Berlin plan reads CEST in July
  // and CET in January.
  if (const auto label = zoneLabel(millisecondsSinceEpoch)) text += " " + *label;
  return text;
}

std::string ZonedTimeFormatter::formatPlanDateTimeZoneIfForeign(std::int64_t millisecondsSinceEpoch,
                                                                const common::FormatContext& format) const {
  std::string text = formatPlanDateTime(millisecondsSinceEpoch, format);
  // A plan in Berlin viewed on a device in Paris gets no label, since both clocks show the same
  // time.
  if (!zoneOffsetDiffers(millisecondsSinceEpoch)) return text;
  if (const auto label = zoneLabel(millisecondsSinceEpoch)) text += " " + *label;
  return text;
}

std::optional<std::string> ZonedTimeFormatter::zoneLabel(std::int64_t millisecondsSinceEpoch) const {
  if (!zone_) return std::nullopt;
  // The zone rules are asked in microseconds, while plan times are in milliseconds.
  const std::int64_t micros = millisecondsSinceEpoch * base::Duration::kMicrosecondsPerMillisecond;
  const std::string abbreviation = zone_->abbreviationAt(micros);
  const auto asciiLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  // Some zones have only a numeric abbreviation: São Paulo's "-03" fails the letter test and is
  // written from its offset of -10800 seconds as "UTC-3". The empty test must stay first, because
  // front() needs a character.
  if (!abbreviation.empty() && asciiLetter(abbreviation.front())) return abbreviation;
  return formatUtcOffset(base::Duration::seconds(zone_->offsetSecondsAt(micros)));
}

bool ZonedTimeFormatter::zoneOffsetDiffers(std::int64_t millisecondsSinceEpoch) const {
  if (!zone_) return false;
  const std::int64_t micros = millisecondsSinceEpoch * base::Duration::kMicrosecondsPerMillisecond;
  const auto device = base::DateTime::fromMillisecondsSinceEpoch(millisecondsSinceEpoch).timeZoneOffset();
  // Compares offsets at this instant, not zone names, so two zones may differ in summer and agree
  // in winter.
  return base::Duration::seconds(zone_->offsetSecondsAt(micros)).inMicroseconds() != device.inMicroseconds();
}

const ZonedTimeFormatter& defaultZonedTimeFormatter() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const ZonedTimeFormatter formatter;
  return formatter;
}

std::string formatUtcOffset(base::Duration offset) {
  // Integer division drops the seconds: 30 seconds becomes 0 and reads "UTC", and 19800 seconds
  // becomes 330, which reads "UTC+5:30".
  const std::int64_t minutes = offset.inMicroseconds() / base::Duration::kMicrosecondsPerMinute;
  if (minutes == 0) return "UTC";
  const std::int64_t whole = std::llabs(minutes);
  // The sign comes from the total minutes because the hours alone can be 0: -30 minutes gives
  // "UTC-0:30".
  std::string text = std::string("UTC") + (minutes > 0 ? "+" : "-") + std::to_string(whole / 60);
  if (whole % 60 != 0) text += ":" + common::twoDigits(whole % 60);
  return text;
}

bool isSameCalendarDay(const base::DateTime& a, const base::DateTime& b) {
  // Each date-time counts by its own fields, so read both in the same zone before comparing them.
  return calendarDayNumber(a) == calendarDayNumber(b);
}

std::string formatClockTimeCompact(const common::FormatContext& format, const base::DateTime& time) {
  const int hour = time.hour();
  const std::string minutes = common::twoDigits(time.minute());
  // Tested before the 24-hour case because military time has no colon: 00:05 gives "0005" here and
  // "00:05" below.
  if (common::DisplaySettings::instance().clockFormat() == common::ClockFormat::military) {
    return common::twoDigits(hour) + minutes;
  }
  if (common::uses24HourClock(format)) return common::twoDigits(hour) + ":" + minutes;
  // Hours 0 and 12 both become 12, and 13:05 becomes "1:05". Without a day period, midnight and
  // noon look alike.
  return std::to_string(hour % 12 == 0 ? 12 : hour % 12) + ":" + minutes;
}

}  // namespace orvane::user_data
