#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::weather {

// A UTC calendar day (00:00 UTC), as the space-weather products name days.
struct SpaceWeatherDate {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31

  // Milliseconds since the epoch of the day's 00:00 UTC.
  std::int64_t millisecondsSinceEpoch() const;
  // 1..366.
  int dayOfYear() const;
  // The date `days` calendar days later (earlier when negative).
  SpaceWeatherDate plusDays(int days) const;
  // The UTC date of an instant given in milliseconds since the epoch.
  static SpaceWeatherDate ofMilliseconds(std::int64_t milliseconds);
  // The date of year, month and day after carrying over out-of-range fields
  // (13 January is January of the next year); none for a day 0 or a month
  // outside 1..12, which the products never mean.
  static std::optional<SpaceWeatherDate> checked(long long year, long long month, long long day);

  friend bool operator==(const SpaceWeatherDate&, const SpaceWeatherDate&) = default;
  friend auto operator<=>(const SpaceWeatherDate&, const SpaceWeatherDate&) = default;
};

// The geomagnetic activity of one UTC calendar day.
struct GeomagneticDay {
  int year = 1970;
  int dayOfYear = 1;  // 1..366
  // Planetary Kp per 3-hour slot (index 0 = 00-03 UT ... 7 = 21-24 UT); one
  // entry, the day's Kp, for the 27-day and 45-day forecasts.
  std::vector<std::optional<double>> kp{};
  // Planetary ap per slot, same indexing; empty when the source gives none.
  std::vector<std::optional<int>> ap{};
  std::optional<int> dailyAp{};
  // The day's sunspot number; -1 counts as missing.
  std::optional<int> sunspotNumber{};
  std::optional<int> bartelsDay{};  // 1..27
  // "GFZ" for GFZ data, else the NOAA product's title.
  std::string source{};
  // Issue time of the NOAA product, milliseconds since the epoch.
  std::optional<std::int64_t> issuedAt{};
  // Taken from the 3-day, 27-day or 45-day forecast.
  bool isForecast = false;

  friend bool operator==(const GeomagneticDay&, const GeomagneticDay&) = default;
};

// The first and last year of the backend's Kp archive.
struct KpArchiveYears {
  int minYear = 0;
  int maxYear = 0;

  friend bool operator==(const KpArchiveYears&, const KpArchiveYears&) = default;
};

// year × 1000 + day of year of a UTC calendar day (1 February 2026 gives
// 2026032): the key of the activity maps.
int dayOfYearKey(const SpaceWeatherDate& date);
// The same for the UTC calendar day of an instant (milliseconds since the epoch).
int dayOfYearKeyOfMilliseconds(std::int64_t milliseconds);

// The Bartels rotation of an instant (milliseconds since the epoch): the
// rotation number counted from 1832-02-08 00:00 UTC (27-day rotations, the
// first is 1) and the day within it (1..27).
struct BartelsRotation {
  std::int64_t rotation = 1;
  int day = 1;
};
BartelsRotation bartelsRotation(std::int64_t milliseconds);
// The day within the Bartels rotation (1..27) of an instant.
int bartelsDay(std::int64_t milliseconds);

// The Kp equivalent of an Ap value by the standard ap bands, interpolated
// within a band: below 0 gives 0, 401 and above give 9.
double kpFromAp(int ap);

// The mean of the values present, rounded half away from zero; none when
// none is present.
std::optional<int> roundedMeanAp(const std::vector<std::optional<int>>& values);

}  // namespace orvane::weather
