#pragma once

#include <optional>
#include <string>
#include <vector>

#include "planning/ephemeris/weather_tab/core/tab_forecast_hour.h"

namespace orvane::planning::ephemeris {

// One photography risk of a forecast hour: its label's message key and a
// percentage of 1 to 100.
struct PhotographyRisk {
  std::string labelKey;
  int percent = 0;

  friend bool operator==(const PhotographyRisk&, const PhotographyRisk&) = default;
};

// A fraction times 100, rounded half away from zero and limited to 0..100.
int riskPercent(double value);

// Each risk's percent, or none when an input it needs is missing.
std::optional<int> lensFrostRisk(const TabForecastHour& hour);
std::optional<int> cameraHeatRisk(const TabForecastHour& hour);
std::optional<int> batteryFreezeRisk(const TabForecastHour& hour);
std::optional<int> tripodTipRisk(const TabForecastHour& hour);
std::optional<int> droneStallRisk(const TabForecastHour& hour);

// The risks of the hour above 0 %, highest first; equal percents keep the
// order lens frost, camera heat, battery freeze, tripod, drone.
std::vector<PhotographyRisk> photographyRisks(const TabForecastHour& hour);

}  // namespace orvane::planning::ephemeris
