#pragma once

#include <optional>
#include <vector>

#include "base/wall_clock.h"

namespace orvane::planning::ephemeris {

// The values of one forecast hour that the weather tab reads, at its
// wall-clock time in the selected display zone. Every value but the total
// cloud cover may be missing.
struct TabForecastHour {
  base::WallClock time;
  std::optional<double> temperature{};               // °C
  std::optional<double> dewPoint{};                  // °C
  std::optional<double> relativeHumidity{};          // percent
  std::optional<double> windSpeed{};                 // km/h
  std::optional<double> windGusts{};                 // km/h
  std::optional<double> precipitationProbability{};  // percent
  std::optional<double> directRadiation{};           // W/m²
  double cloudCover = 0;                             // total, percent
  std::optional<double> cloudLow{};                  // percent
  std::optional<double> cloudMid{};                  // percent
  std::optional<double> cloudHigh{};                 // percent
  std::optional<int> usAqi{};                        // US air quality index
  std::optional<double> pm2_5{};                     // µg/m³
};

// The hours of a point forecast or of the hourly archive, in time order.
struct TabForecast {
  std::vector<TabForecastHour> hours;
};

}  // namespace orvane::planning::ephemeris
