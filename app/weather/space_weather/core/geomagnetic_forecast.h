#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "base/calendar_date.h"
#include "base/date_time.h"
#include "weather/space_weather/core/kp_forecast.h"

namespace orvane::weather {

// NOAA's 3-day geomagnetic forecast: the storm probabilities (percent) of the
// next three days, day 1 first.
struct GeomagneticForecast {
  std::array<std::optional<base::CalendarDate>, 3> dayDates{};  // local dates
  std::array<int, 3> active{};
  std::array<int, 3> minorStorm{};
  std::array<int, 3> moderateStorm{};
  std::array<int, 3> strongExtremeStorm{};
  std::optional<base::DateTime> issuedAt{};  // UTC

  friend bool operator==(const GeomagneticForecast&, const GeomagneticForecast&) = default;
};

// A forecast or outlook text that cannot be read; the message says what was
// missing.
class GeomagneticForecastError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The month (1-12) of an English three-letter abbreviation, "Jan" to "Dec",
// matched exactly (case-sensitive); none for any other text.
std::optional<int> monthOfAbbreviation(std::string_view text);

// The three percentages after the first `label` followed by white space and
// "d/d/d" anywhere in the text ("Active           15/10/05" gives 15, 10, 5);
// none without one. The label is matched as written. Throws
// GeomagneticForecastError for a percentage too large to read.
std::optional<std::array<int, 3>> findProbabilityRow(std::string_view text, std::string_view label);

// A day label "Jan 16" as the local date of that month and day in the year of
// `nowLocal`, or of the following year when that date lies more than 60 days
// before now; none for a label that does not read as a date.
std::optional<base::CalendarDate> parseForecastDayLabel(std::string_view label, const base::DateTime& nowLocal);

// The instant of the first ":Issued: 2024 Jan 15 2205 UTC"; none without one
// or with an unknown month.
std::optional<base::DateTime> parseIssuedTime(std::string_view text);

// The whole 3-day geomagnetic forecast text read at `nowLocal`. Throws
// GeomagneticForecastError when any of the four probability rows is missing;
// missing day labels or issue line leave those fields none.
GeomagneticForecast parseGeomagneticForecast(std::string_view text, const base::DateTime& nowLocal);

// The day lines "2026 Dec 16  140  8  3" of the 27-day outlook as one point
// per day at 12:00 UTC with the day's largest Kp (sixth field), observed once
// `now` has reached that noon; in the text's order. Header (":"), comment
// ("#"), short and unreadable lines are passed over. Throws
// GeomagneticForecastError when no line is kept.
std::vector<KpPoint> parseKpOutlook27Day(std::string_view text, const base::DateTime& now);

}  // namespace orvane::weather
