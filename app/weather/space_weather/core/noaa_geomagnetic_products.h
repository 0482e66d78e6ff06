#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "weather/space_weather/core/geomagnetic_day.h"

namespace orvane::weather {

// One day of a daily forecast product (27-day outlook, 45-day Ap forecast).
struct OutlookDay {
  SpaceWeatherDate date{};
  double kp = 0;
  int ap = 0;
  std::string productTitle{};
  std::optional<std::int64_t> issued{};

  friend bool operator==(const OutlookDay&, const OutlookDay&) = default;
};

// One day of the 3-day forecast's Kp breakdown.
struct KpBreakdownDay {
  SpaceWeatherDate date{};
  std::vector<std::optional<double>> kp{};  // normally eight slots
  std::string productTitle{};
  std::optional<std::int64_t> issued{};

  friend bool operator==(const KpBreakdownDay&, const KpBreakdownDay&) = default;
};

// The daily geomagnetic indices table: after 14 header lines, rows of the
// date, Fredericksburg A and K, College A and K, planetary A and eight Kp.
std::vector<GeomagneticDay> parseDailyGeomagneticIndices(std::string_view text);

// The "NOAA Kp index breakdown" table of the 3-day forecast: three days, or
// empty when the table or its three dates are not found. `currentYear` is the
// year of dates written without one.
std::vector<KpBreakdownDay> parseThreeDayForecast(std::string_view text, int currentYear);
// The dates of a range "Dec 16-Dec 18 2026" (at most 10; empty when it does
// not read or its start lies after its end).
std::vector<SpaceWeatherDate> parseBreakdownDates(std::string_view text, int currentYear);
// "Dec 16" or "Dec 16 2026" anywhere in the text; the year when none is written.
std::optional<SpaceWeatherDate> parseMonthDay(std::string_view text, int year);

// The 27-day outlook rows "2026 Dec 16  140  8  3".
std::vector<OutlookDay> parseTwentySevenDayOutlook(std::string_view text);
// The Ap block of the 45-day forecast, pairs "17Dec26 005", Kp from the Ap.
std::vector<OutlookDay> parseFortyFiveDayForecast(std::string_view text);
// "17Dec26" as 17 December 2026; none for any other text.
std::optional<SpaceWeatherDate> parseCompactDate(std::string_view text);

// The forecast days as GeomagneticDay records (isForecast true).
GeomagneticDay outlookToDay(const OutlookDay& day);
GeomagneticDay breakdownToDay(const KpBreakdownDay& day);

}  // namespace orvane::weather
