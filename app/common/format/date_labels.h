#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/format/format_context.h"
#include "common/l10n/app_localizations.h"

namespace orvane::common::inline format {

// The small date texts that several views share. A context is Chinese when
// its locale's language, in canonical form, is "zh" (either script). Dates
// are written from their own fields.

// Whether the context's language is Chinese.
bool isChineseLocaleContext(const common::FormatContext& context);

// The month and year in the context's locale (ICU skeleton "yMMMM"): "June 2026", "2026年6月".
std::string monthYearLabel(const common::FormatContext& context, const base::DateTime& date);

// The day of the month with two digits (pattern "dd") in the context's locale.
std::string dayCardDayNumber(const common::FormatContext& context, const base::DateTime& date);

// The day card's top line: the month and year in Chinese, else the full
// weekday name.
std::string dayCardTopLabel(const common::FormatContext& context, const base::DateTime& date);

// The day card's bottom line: in Chinese the weekday name, " ∙ " and the
// lunisolar date; else the month and year.
std::string dayCardBottomLabel(const common::FormatContext& context, const base::DateTime& date);

// The message label_hilal for the day on which the young crescent is first
// seen at the place (degrees); none on other days and while the sky-event
// searches are not installed.
std::optional<std::string> hilalLabel(const common::AppLocalizations& messages, const base::DateTime& date,
                                      double latitude, double longitude);

// A forecast day's label: weather_today for today and earlier days,
// text_tomorrow for the next day, else the short weekday ("Wed", "周三"),
// counting whole calendar days from `now` (a device-local date-time) to the
// date's own day.
std::string forecastDayLabel(const common::AppLocalizations& messages, const base::DateTime& date,
                             const base::DateTime& now = base::DateTime::now());

// The line under the archive load's spinner: "正在加载历史天气数据…" in
// Chinese, else "Loading historical weather data…".
std::string historicalLoadingText(const common::FormatContext& context);

}  // namespace orvane::common::format
