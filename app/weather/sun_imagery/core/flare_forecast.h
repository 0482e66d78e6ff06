#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/date_time.h"

namespace orvane::weather {

// The SWPC path of the plain-text 3-day forecast.
inline constexpr const char* kThreeDayForecastPath = "/text/3-day-forecast.txt";

// One day column of the radio blackout table of the 3-day forecast.
struct FlareForecastDay {
  std::optional<base::DateTime> date{};  // local midnight of the column's day
  std::optional<int> r1r2Percent{};      // chance of R1-R2 blackouts (M-class flares)
  std::optional<int> r3Percent{};        // chance of R3 or greater (X-class flares)

  friend bool operator==(const FlareForecastDay&, const FlareForecastDay&) = default;
};

// The day columns of the forecast's blackout table: the labels of the last
// line of three or more day labels ("Jan 15") before the first "R1-R2" row
// with percentages, with that row's and the first such "R3" row's
// percentages by position. None when the text has no such labels (no header
// line, or no "R1-R2" row).
std::optional<std::vector<FlareForecastDay>> readFlareForecastDays(std::string_view text,
                                                                    const base::DateTime& now);

// The local midnight of a column label "MMM d" (English month abbreviation)
// in the year of `now`, or of the next year when that is more than 60 days
// before `now`; none for a label that does not read.
std::optional<base::DateTime> forecastDayDate(std::string_view label, const base::DateTime& now);

}  // namespace orvane::weather
