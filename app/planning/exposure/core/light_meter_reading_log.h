#pragma once

#include <string>
#include <vector>

#include "base/date_time.h"

namespace orvane::planning {

// One logged light-meter reading.
struct LightMeterReading {
  base::DateTime time;  // device-local, truncated to the whole second
  double lux = 0;
  double ev100 = 0;  // smoothed, calibration offset included
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees
  double sunAltitude = 0;  // degrees
  double sunAzimuth = 0;
  double moonAltitude = 0;
  double moonAzimuth = 0;
};

// The chart spans 50 readings at first and doubles its scale whenever the
// log reaches three quarters of it.
inline constexpr int kMinimumChartCapacity = 50;
int grownChartCapacity(int capacity, std::size_t readingCount);

// The log as CSV: a header line, then one line per reading; "\n" after every
// line, no byte-order mark. Only the time column is quoted.
std::string buildLightMeterCsv(const std::vector<LightMeterReading>& readings);

// "orvane_light_meter_YYYYMMDD_HHMMSS.csv" for a device-local time.
std::string lightMeterCsvFileName(const base::DateTime& now);

// A number as the CSV writes it: "NaN"; the general form (Infinity,
// -Infinity, 1e+21) from a magnitude of 1e21; else fixed-point.
std::string csvNumber(double value, int decimals);

}  // namespace orvane::planning
