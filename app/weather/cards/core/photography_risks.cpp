/*
 * Turns the values of one forecast hour into percentages of risk for photo equipment. Winds arrive
 * in km/h and are divided by 3.6 before they meet limits in metres per second. Most scores are
 * products or ratios held to 0..100, while the battery score picks a fixed band.
 */
#include "weather/cards/core/photography_risks.h"

#include <algorithm>
#include <cmath>

namespace orvane::weather {
namespace {

constexpr double kKmhPerMetrePerSecond = 3.6;

int roundedRisk(double value) { return static_cast<int>(std::clamp(std::round(value), 0.0, 100.0)); }

double fraction(double value) { return std::clamp(value, 0.0, 1.0); }

}  // namespace

std::optional<int> windTipRisk(const ForecastHour& hour) {
  const std::optional<double> kmh = hour.windGusts ? hour.windGusts : hour.windSpeed;
  if (!kmh) return std::nullopt;
  // A wind of 24 km/h is 6.67 m/s, about half of 13.4, and gives 50; from 48.24 km/h on the result
  // stays 100.
  return roundedRisk(*kmh / kKmhPerMetrePerSecond / 13.4 * 100);
}

std::optional<int> droneStallRisk(const ForecastHour& hour) {
  const std::optional<int> tip = windTipRisk(hour);
  if (!tip) return std::nullopt;
  // A missing probability counts as 0, which leaves the wind alone to decide.
  const double rain = hour.precipitationProbability ? std::round(*hour.precipitationProbability) : 0;
  return roundedRisk(std::max(static_cast<double>(*tip), rain));
}

std::optional<int> batteryFreezeRisk(const ForecastHour& hour) {
  if (!hour.temperature || !hour.windSpeed) return std::nullopt;
  const double wind = fraction(*hour.windSpeed / kKmhPerMetrePerSecond / 5);
  const double sun = hour.directRadiation ? fraction(*hour.directRadiation / 1000) * 5 : 0;
  // At 2 °C with 18 km/h (5 m/s, the full 5 degrees of chill) and no radiation this is -3, hence
  // 50; radiation of 1000 lifts it to 2, hence 20.
  const double felt = *hour.temperature - 5 * wind + sun;
  if (felt > 5) return 0;
  if (felt > 0) return 20;
  if (felt > -10) return 50;
  if (felt > -20) return 80;
  return 100;
}

std::optional<int> cameraHeatRisk(const ForecastHour& hour) {
  if (!hour.temperature || !hour.windSpeed) return std::nullopt;
  const double heat = fraction((*hour.temperature - 30) / 15);
  // Without radiation the clear share of the sky stands in for the sun.
  const double sun =
      hour.directRadiation ? fraction(*hour.directRadiation / 1000) : fraction((100 - hour.cloudTotal) / 100);
  const double cooling = fraction(*hour.windSpeed / kKmhPerMetrePerSecond / 5);
  // At 39 °C, full sun and 5 m/s: 0.6 x 1.7 x 0.5 gives 51. At 30 °C or less the heat factor is 0,
  // whatever the sun.
  return roundedRisk(heat * (1 + 0.7 * sun) * (1 - 0.5 * cooling) * 100);
}

std::optional<int> lensFrostRisk(const ForecastHour& hour) {
  if (!hour.temperature || !hour.dewPoint || !hour.humidity || !hour.windSpeed) return std::nullopt;
  const double spread = std::max(0.0, *hour.temperature - *hour.dewPoint);
  // How near the air is to saturation: 1 at a spread of 0, none from 6 °C.
  const double k = spread <= 0 ? 1 : spread >= 6 ? 0 : std::exp(-spread / 2);
  const double calm = fraction(1 - *hour.windSpeed / kKmhPerMetrePerSecond / 8);
  // The factors multiply, so a wide spread or a wind of 8 m/s (28.8 km/h) alone brings the risk to
  // 0.
  return roundedRisk(k * fraction(*hour.humidity / 100) * calm * 100);
}

}  // namespace orvane::weather
