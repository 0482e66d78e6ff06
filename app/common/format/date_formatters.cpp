/*
 * Writes dates and times of day by the user's display settings and the locale. The display
 * formatters first ask for a fixed layout; an empty answer, which the automatic format gives,
 * sends them on to an ICU skeleton in the context's locale. Times go through formatTime, which
 * chooses between military digits, a 24-hour pattern and a 12-hour pattern. The settings are read
 * from DisplaySettings during each call and not kept here, so a changed setting shows in the next
 * text. formatIsoDate stands apart and depends on neither settings nor locale.
 */
#include "common/format/date_formatters.h"

#include <array>

#include "common/format/historical_date_format.h"
#include "common/format/icu_date_text.h"
#include "common/settings/display_settings.h"

namespace orvane::common::inline format {
namespace {

// The fixed layouts use English month abbreviations in every language.
constexpr std::array<const char*, 12> kMonthAbbreviations{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

AppDateFormat dateFormat() { return DisplaySettings::instance().dateFormat(); }

// The skeleton names only the fields wanted; the locale turns it into a pattern with its own order
// and separators. The resolved locale's name goes along with the pattern, so both steps work from
// the same locale.
std::string skeletonDate(const FormatContext& context, const base::DateTime& date, std::string_view skeleton) {
  const icu::Locale locale = icuLocale(context.localeName);
  return formatPatternInCalendar(date, toUtf8(skeletonPattern(locale, skeleton)), locale.getName());
}

std::string formatTime(const FormatContext& context, const base::DateTime& time, bool withSeconds) {
  // Military has to be tested first: uses24HourClock answers true for it as well, and the time
  // would then get the locale's pattern with separators.
  if (DisplaySettings::instance().clockFormat() == ClockFormat::military) {
    std::string text = twoDigits(time.hour()) + twoDigits(time.minute());
    return withSeconds ? text + twoDigits(time.second()) : text;
  }
  const icu::Locale locale = icuLocale(context.localeName);
  if (uses24HourClock(context)) {
    return formatWallClock(locale, skeletonPattern(locale, withSeconds ? "Hms" : "Hm"), base::WallClock::of(time));
  }
  // Only 12-hour display is left here. A locale that itself writes 24-hour times still gets a
  // day-period marker, because twelveHourPattern builds a pattern for it.
  const icu::UnicodeString pattern = icu::UnicodeString::fromUTF8(twelveHourPattern(locale.getName(), withSeconds));
  return formatWallClock(locale, pattern, base::WallClock::of(time));
}

}  // namespace

std::string twoDigits(long long value) {
  std::string text = std::to_string(value);
  // A minus sign counts as one of the two characters, so -5 stays "-5".
  return text.size() < 2 ? "0" + text : text;
}

std::string formatIsoDate(const base::DateTime& date) {
  const std::int64_t year = date.year();
  // The sign is taken off before the padding and put back after it, so the zeros land behind it:
  // -44 becomes "44", then "0044", then "-0044".
  std::string yearText = std::to_string(year < 0 ? -year : year);
  if (yearText.size() < 4) yearText.insert(0, 4 - yearText.size(), '0');
  if (year < 0) yearText.insert(0, 1, '-');
  return yearText + "-" + twoDigits(date.month()) + "-" + twoDigits(date.day());
}

std::optional<std::string> formatDateByPreference(const base::DateTime& date,
                                                  const std::optional<std::string>& localeName) {
  // Read once, so that the test for automatic and the switch below work on the same setting.
  const AppDateFormat format = dateFormat();
  if (format == AppDateFormat::automatic) return std::nullopt;
  const HistoricalDate f = base::historicalDateOf(date);
  // Year 0 is the year 1 before the era, so years up to 0 are counted back from 1: 0 gives 1, and
  // -43 gives 44. The sign is lost in this text; the era added at the end makes up for it.
  const std::string y = std::to_string(f.year > 0 ? f.year : 1 - f.year);
  const std::string mm = twoDigits(f.month);
  const std::string dd = twoDigits(f.day);
  const std::string d = std::to_string(f.day);
  // The table starts at 0 and months at 1, so f.month has to be within 1 to 12.
  const std::string mon = kMonthAbbreviations[static_cast<std::size_t>(f.month - 1)];
  std::string text;
  switch (format) {
    // Already answered above; the case is listed so that the switch names this value too.
    case AppDateFormat::automatic: return std::nullopt;
    case AppDateFormat::yyyyMmDdSlash: text = y + "/" + mm + "/" + dd; break;
    case AppDateFormat::yyyyMmDdDash: text = y + "-" + mm + "-" + dd; break;
    case AppDateFormat::dMmmYyyy: text = d + " " + mon + " " + y; break;
    case AppDateFormat::ddMmYyyySlash: text = dd + "/" + mm + "/" + y; break;
    case AppDateFormat::ddMmYyyyDash: text = dd + "-" + mm + "-" + y; break;
    case AppDateFormat::ddMmYyyyDot: text = dd + "." + mm + "." + y; break;
    case AppDateFormat::mmDdYyyy: text = mm + "/" + dd + "/" + y; break;
    case AppDateFormat::mmmDYyyy: text = mon + " " + d + ", " + y; break;
  }
  // The era is chosen from the signed f.year, not from y, which no longer tells 44 from -43.
  return appendEraToDateText(std::move(text), f.year, localeName);
}

std::optional<std::string> formatMonthDayByPreference(const base::DateTime& date) {
  const AppDateFormat format = dateFormat();
  if (format == AppDateFormat::automatic) return std::nullopt;
  // The same calendar conversion as in formatDateByPreference, so that the short and the full text
  // of one date name the same day, in the Julian calendar too.
  const HistoricalDate f = base::historicalDateOf(date);
  const std::string mm = twoDigits(f.month);
  const std::string dd = twoDigits(f.day);
  const std::string d = std::to_string(f.day);
  const std::string mon = kMonthAbbreviations[static_cast<std::size_t>(f.month - 1)];
  switch (format) {
    case AppDateFormat::automatic: return std::nullopt;
    // Without the year these two layouts are the same: 2024/01/05 and 01/05/2024 both leave 01/05.
    case AppDateFormat::yyyyMmDdSlash:
    case AppDateFormat::mmDdYyyy: return mm + "/" + dd;
    case AppDateFormat::yyyyMmDdDash: return mm + "-" + dd;
    case AppDateFormat::dMmmYyyy: return d + " " + mon;
    case AppDateFormat::ddMmYyyySlash: return dd + "/" + mm;
    case AppDateFormat::ddMmYyyyDash: return dd + "-" + mm;
    case AppDateFormat::ddMmYyyyDot: return dd + "." + mm;
    case AppDateFormat::mmmDYyyy: return mon + " " + d;
  }
  // Reached only with a setting outside the cases above; callers then use the locale's text, as
  // for automatic.
  return std::nullopt;
}

std::string formatDisplayDate(const FormatContext& context, const base::DateTime& date) {
  if (auto text = formatDateByPreference(date, context.localeName)) return *text;
  return skeletonDate(context, date, "yMMMd");
}

std::string formatLongDate(const FormatContext& context, const base::DateTime& date) {
  if (auto text = formatDateByPreference(date, context.localeName)) return *text;
  return skeletonDate(context, date, "yMMMMd");
}

std::string formatShortMonthDay(const FormatContext& context, const base::DateTime& date) {
  if (auto text = formatMonthDayByPreference(date)) return *text;
  return skeletonDate(context, date, "MMMd");
}

std::string formatMonthDay(const FormatContext& context, const base::DateTime& date) {
  if (auto text = formatMonthDayByPreference(date)) return *text;
  return skeletonDate(context, date, "MMMMd");
}

std::string formatDateWithWeekday(const FormatContext& context, const base::DateTime& date) {
  const auto fixed = formatDateByPreference(date, context.localeName);
  if (!fixed) return skeletonDate(context, date, "yMMMEd");
  // The fixed layouts hold no weekday, so it is written separately, in the context's language even
  // beside an English month abbreviation. A day has the same weekday in the Julian and the
  // Gregorian calendar, so it also fits a fixed text written in the Julian one.
  const icu::Locale locale = icuLocale(context.localeName);
  return formatWallClock(locale, skeletonPattern(locale, "E"), base::WallClock::of(date)) + " " + *fixed;
}

std::string formatClockTime(const FormatContext& context, const base::DateTime& time) {
  return formatTime(context, time, false);
}

std::string formatTimeWithSeconds(const FormatContext& context, const base::DateTime& time) {
  return formatTime(context, time, true);
}

std::string formatDateTime(const FormatContext& context, const base::DateTime& dateTime) {
  // Converted once, before both parts are written, so that date and time belong to the same zone.
  // Near midnight the local day can differ from the day in the date-time's own fields.
  // formatDateAndClockTime makes no such conversion.
  const base::DateTime local = dateTime.toLocal();
  return formatDisplayDate(context, local) + " " + formatClockTime(context, local);
}

std::string formatDateAndClockTime(const FormatContext& context, const base::DateTime& dateTime) {
  return formatMonthDay(context, dateTime) + "  " + formatClockTime(context, dateTime);
}

bool uses24HourClock(const FormatContext& context) {
  switch (DisplaySettings::instance().clockFormat()) {
    case ClockFormat::system: return context.alwaysUse24HourFormat;
    case ClockFormat::hour24:
    case ClockFormat::military: return true;
    case ClockFormat::hour12: return false;
  }
  // A setting outside the cases above is treated like the system clock format.
  return context.alwaysUse24HourFormat;
}

std::string twelveHourPattern(std::string_view localeName, bool withSeconds) {
  const icu::Locale locale = icuLocale(localeName);
  // In an ICU skeleton "j" stands for the hour style the locale prefers, so the result may be a
  // 24-hour pattern such as "HH:mm". That has no "a", and a 12-hour pattern is built below
  // instead.
  const std::string own = toUtf8(skeletonPattern(locale, withSeconds ? "jms" : "jm"));
  if (own.find('a') != std::string::npos) return own;
  std::string base = withSeconds ? "h:mm:ss" : "h:mm";
  const std::string language = localeLanguage(locale.getName());
  if (language == "zh") return "a" + base;
  if (language == "ja") {
    for (char& c : base) {
      // K counts hours from 0 to 11 where h counts 1 to 12, so five past noon is written 0:05
      // after the marker, not 12:05.
      if (c == 'h') c = 'K';
    }
    return "a" + base;
  }
  if (language == "ko") return "a " + base;
  return base + " a";
}

bool platformUses24HourClock(std::string_view viewLocaleName) {
  const icu::Locale& platform = icu::Locale::getDefault();
  // ICU names the C and POSIX locales en_US_POSIX.
  const bool statesNoLocale = std::string_view(platform.getVariant()) == "POSIX";
  // The view's locale steps in only when it is named and the platform states none; with an empty
  // name the platform's POSIX locale is used after all.
  const icu::Locale locale = statesNoLocale && !viewLocaleName.empty() ? icuLocale(viewLocaleName) : platform;
  const std::string pattern = toUtf8(skeletonPattern(locale, "jm"));
  // 12-hour patterns use h or K instead, so "HH:mm" answers true and "h:mm a" false.
  return pattern.find_first_of("Hk") != std::string::npos;
}

std::string shortMonthDayLabel(const AppLocalizations& messages, const base::DateTime& date) {
  if (auto fixed = formatMonthDayByPreference(date)) return *fixed;
  // The locale's own month-day ("Apr 3", "3. Apr.", "4月3日"): English month
  // names in a German row read as untranslated.
  return skeletonDate(FormatContext{.localeName = messages.localeName()}, date, "MMMd");
}

}  // namespace orvane::common::format
