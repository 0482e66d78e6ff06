#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace orvane::weather {

// The variable filter of the weather panel. `advanced` is only reachable from
// the panel itself; the category a parent opens the panel with is one of the
// others (the planning page's initial category maps member to member).
enum class WeatherForecastCategory { all, basic, photography, airQuality, advanced };
enum class WeatherTimelineGranularity { hourly, daily, hidden };

// Whether the panel shows the variable `key` under `category`: `all` takes
// every key; otherwise the first rule that matches the key in lower case
// decides (risk and score keys and the 7Timer keys are photography, pressure
// level keys ending in "hpa" belong nowhere, then the basic, air-quality and
// advanced word lists); any other key belongs nowhere.
bool isVariableInCategory(std::string_view key, WeatherForecastCategory category);

// True for `all`, else whether some daily forecast key is in the category.
bool categoryHasDailyVariable(WeatherForecastCategory category);

// Whether `date` (display-zone wall clock) lies before `now` minus 6 days,
// so that the archive serves it rather than the live forecast.
bool isArchiveDate(const base::DateTime& date, const base::DateTime& now);

struct ArchiveRange {
  base::DateTime start{};
  base::DateTime end{};
  friend bool operator==(const ArchiveRange&, const ArchiveRange&) = default;
};

// From the date's midnight minus 8 days to that midnight plus 8 days, but not
// later than yesterday's midnight of `now`.
ArchiveRange archiveRange(const base::DateTime& date, const base::DateTime& now);

// "2024-3-7": year, month and day without padding.
std::string dateKeyText(const base::DateTime& date);

// The key of an archive load: the range's dates and round(latitude × 20),
// round(longitude × 20), halves away from zero, joined by "|".
std::string archiveLoadKey(const ArchiveRange& range, double latitude, double longitude);

}  // namespace orvane::weather
