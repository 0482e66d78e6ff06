/*
 * Rates how far one forecast hour endangers camera gear, as whole percentages. The ratings scale
 * weather values, or sort a felt temperature into steps, and give none when a required input is
 * missing. The drone rating builds on the tripod rating, so both follow the same wind.
 * photographyRisks() runs them all and keeps those worth showing.
 */
#include "planning/ephemeris/weather_tab/core/photography_risk.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning::ephemeris {
namespace {

double clampUnit(double value) { return std::clamp(value, 0.0, 1.0); }

// Wind in km/h as metres per second.
double metresPerSecond(double kmh) { return kmh / 3.6; }

}  // namespace

int riskPercent(double value) {
  // std::round rounds halves away from zero.
  return static_cast<int>(std::clamp(std::round(value), 0.0, 100.0));
}

std::optional<int> lensFrostRisk(const TabForecastHour& hour) {
  if (!hour.temperature || !hour.dewPoint || !hour.relativeHumidity || !hour.windSpeed) return std::nullopt;
  // A dew point above the temperature counts as saturation. Example: 10 °C, a dew point of 8 °C,
  // 90 % humidity and 7.2 km/h wind give exp(-1) * 0.9 * 0.75, so 25 %; from 28.8 km/h on the wind
  // alone brings the risk to 0.
  const double spread = std::max(*hour.temperature - *hour.dewPoint, 0.0);
  // Frost and dew form on a lens as the air nears its dew point: f is 1 at
  // saturation and falls off to nothing 6 °C apart.
  const double f = spread <= 0 ? 1.0 : spread >= 6 ? 0.0 : std::exp(-spread / 2);
  return riskPercent(f * clampUnit(*hour.relativeHumidity / 100) *
                     clampUnit(1 - metresPerSecond(*hour.windSpeed) / 8) * 100);
}

std::optional<int> cameraHeatRisk(const TabForecastHour& hour) {
  if (!hour.temperature || !hour.windSpeed) return std::nullopt;
  // Zero up to 30 °C and full from 45 °C. Example: 39 °C, 500 W/m² and 9 km/h give 0.6 * 1.35 *
  // 0.75, so 61 %.
  const double heat = clampUnit((*hour.temperature - 30) / 15);
  // Without a radiation value the clear part of the sky stands in for it: 25 % cloud gives 0.75.
  const double sun = hour.directRadiation ? clampUnit(*hour.directRadiation / 1000)
                                          : clampUnit((100 - hour.cloudCover) / 100);
  const double wind = clampUnit(metresPerSecond(*hour.windSpeed) / 5);
  return riskPercent(heat * (1 + 0.7 * sun) * (1 - 0.5 * wind) * 100);
}

std::optional<int> batteryFreezeRisk(const TabForecastHour& hour) {
  if (!hour.temperature || !hour.windSpeed) return std::nullopt;
  // Wind takes off up to 5 °C, reached at 18 km/h, and sun adds up to 5 °C: 2 °C in an 18 km/h
  // wind without radiation feels like -3 °C and rates 50.
  const double felt = *hour.temperature - 5 * clampUnit(metresPerSecond(*hour.windSpeed) / 5) +
                      (hour.directRadiation ? 5 * clampUnit(*hour.directRadiation / 1000) : 0.0);
  if (felt > 5) return 0;
  if (felt > 0) return 20;
  if (felt > -10) return 50;
  if (felt > -20) return 80;
  return 100;
}

std::optional<int> tripodTipRisk(const TabForecastHour& hour) {
  const std::optional<double> wind = hour.windGusts ? hour.windGusts : hour.windSpeed;
  if (!wind) return std::nullopt;
  // 13.4 m/s is the gust that tips a loaded tripod for certain.
  return riskPercent(metresPerSecond(*wind) / 13.4 * 100);
}

std::optional<int> droneStallRisk(const TabForecastHour& hour) {
  const std::optional<int> tripod = tripodTipRisk(hour);
  if (!tripod) return std::nullopt;
  // A missing rain chance counts as 0 and leaves the wind to decide, while missing wind gives no
  // rating.
  const int rain = hour.precipitationProbability ? riskPercent(*hour.precipitationProbability) : 0;
  return std::clamp(std::max(*tripod, rain), 0, 100);
}

std::vector<PhotographyRisk> photographyRisks(const TabForecastHour& hour) {
  const std::pair<const char*, std::optional<int>> all[] = {
      {"weather_row_lens_frost", lensFrostRisk(hour)},
      {"weather_row_camera_heat", cameraHeatRisk(hour)},
      {"weather_row_battery_freeze", batteryFreezeRisk(hour)},
      {"weather_row_tripod", tripodTipRisk(hour)},
      {"weather_row_drone", droneStallRisk(hour)},
  };
  std::vector<PhotographyRisk> risks;
  for (const auto& [key, percent] : all) {
    if (percent && *percent > 0) risks.push_back({key, *percent});
  }
  std::stable_sort(risks.begin(), risks.end(),
                   [](const PhotographyRisk& a, const PhotographyRisk& b) { return a.percent > b.percent; });
  return risks;
}

}  // namespace orvane::planning::ephemeris
