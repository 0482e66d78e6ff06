#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/wall_clock.h"
#include "common/settings/display_setting_types.h"
#include "home/date_time/time_row/core/date_patterns.h"

namespace orvane::home {

// The locale's pattern for an ICU skeleton ("yMd", "yMMMEd", "E", "jm"), as
// UTF-8; empty when the locale has none.
std::string localeSkeletonPattern(std::string_view localeName, std::string_view skeleton);

// The fields in the locale's numeric date order ("yMd" pattern).
DateFields localeDateFields(std::string_view localeName, const std::string& yearText, const std::string& monthText,
                            const std::string& dayText);

// The three fields of a reading of the display zone, by the date format: the
// date is read in the Julian calendar before 15 October 1582, the year gets
// its era at or below 0, month and day are two digits; the automatic format
// follows the locale.
DateFields dateFieldsFor(const base::WallClock& shown, std::string_view localeName, common::AppDateFormat format);

// Whether a 12-hour clock in the locale puts the day-period marker first.
bool dayPeriodLeads(std::string_view localeName);

// A day-period marker split for two lines: at its first space when there is
// text on both sides, or a marker of exactly two letters letter by letter;
// none keeps it on one line.
std::optional<std::pair<QString, QString>> splitDayPeriod(const QString& text);

// Days from today to the shown reading, both calendar dates of the display
// zone; truncated toward zero.
int dayOffset(const base::WallClock& shown, const base::WallClock& now);

}  // namespace orvane::home
