#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/format/format_context.h"
#include "common/l10n/app_localizations.h"
#include "base/date_time.h"

namespace orvane::common::inline format {

// Texts of dates and times of day by the user's date format and clock format
// (DisplaySettings) and the locale. Each formatter writes the date-time's own
// fields; callers convert into the zone they want shown first. Dates before 15
// October 1582 and before year 1 are written in the Julian calendar with an era.

// The decimal text left-padded with "0" to at least two characters (7 gives 07).
std::string twoDigits(long long value);

// YYYY-MM-DD from the date-time's own fields, the year padded to four digits
// (years before 0 are written with "-" and four digits).
std::string formatIsoDate(const base::DateTime& date);

// The date in the fixed layout of the date format (05.01.2024, 5 Jan 2024,
// ...), with the era for years before 1 in the given locale (default: the
// process's); none when the date format is automatic.
std::optional<std::string> formatDateByPreference(const base::DateTime& date,
                                                  const std::optional<std::string>& localeName = std::nullopt);
// Month and day in the order and separator of the date format (05.01, Jan 5);
// none when the date format is automatic.
std::optional<std::string> formatMonthDayByPreference(const base::DateTime& date);
// Month and day by the user's date format: "04.03", "Apr 3", "3 Apr" (the
// fixed layouts with English month abbreviations); the automatic format is
// the messages' locale's month-day: "Apr 3", "3. Apr.", "4月3日".
std::string shortMonthDayLabel(const AppLocalizations& messages, const base::DateTime& date);

// The fixed layout, else the locale's "yMMMd" (Jan 5, 2024).
std::string formatDisplayDate(const FormatContext& context, const base::DateTime& date);
// The fixed layout, else the locale's "yMMMMd" (January 5, 2024).
std::string formatLongDate(const FormatContext& context, const base::DateTime& date);
// The fixed month-day layout, else the locale's "MMMd" (Jan 5).
std::string formatShortMonthDay(const FormatContext& context, const base::DateTime& date);
// The fixed month-day layout, else the locale's "MMMMd" (January 5).
std::string formatMonthDay(const FormatContext& context, const base::DateTime& date);
// Automatic: the locale's "yMMMEd" (Fri, Jan 5, 2024); else the locale's short
// weekday, a space and the fixed layout (Fri 05.01.2024).
std::string formatDateWithWeekday(const FormatContext& context, const base::DateTime& date);

// The time of day by the clock format, without seconds: military 0705, else
// the locale's 24-hour or 12-hour pattern.
std::string formatClockTime(const FormatContext& context, const base::DateTime& time);
// As formatClockTime with seconds (military 070509).
std::string formatTimeWithSeconds(const FormatContext& context, const base::DateTime& time);
// The instant in the device zone: formatDisplayDate, a space, formatClockTime.
std::string formatDateTime(const FormatContext& context, const base::DateTime& dateTime);
// The date-time's own fields: formatMonthDay, two spaces, formatClockTime ("Mar 5  21:30").
std::string formatDateAndClockTime(const FormatContext& context, const base::DateTime& dateTime);

// Whether times use a 24-hour clock: the context's platform setting for the
// system clock format, true for hour24 and military, false for hour12.
bool uses24HourClock(const FormatContext& context);

// The ICU pattern of 12-hour times in a locale: the locale's own "jm"/"jms"
// pattern when it has a day-period marker ("a"), else one built by language:
// "a" + h:mm for Chinese, "a" + K:mm for Japanese, "a h:mm" for Korean and
// "h:mm a" for the others.
std::string twelveHourPattern(std::string_view localeName, bool withSeconds = false);

// Whether the platform's locale writes times with a 24-hour clock (its
// preferred hour pattern uses H or k); what the desktop offers as the
// always-use-24-hour-format setting. A platform without a locale of its own
// (the C or POSIX locale) states no clock; then the view's locale
// `viewLocaleName` decides, as its own time pattern does.
bool platformUses24HourClock(std::string_view viewLocaleName = {});

}  // namespace orvane::common::format
