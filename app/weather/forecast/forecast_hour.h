#pragma once

#include <optional>

namespace orvane::weather {

// The values of one forecast hour that the weather table reads. Numbers the
// forecast may lack are optional; the cloud covers count as 0 when missing and
// the Sun and Moon altitudes are always computed.
struct ForecastHour {
  std::optional<int> weatherCode{};               // WMO code
  double cloudCover = 0;                          // total, percent
  double cloudLow = 0;                            // percent
  double cloudMid = 0;                            // percent
  double cloudHigh = 0;                           // percent
  std::optional<double> temperature{};               // °C
  std::optional<double> dewPoint{};                  // °C
  std::optional<double> apparentTemperature{};       // °C
  std::optional<double> wetBulbTemperature{};        // °C
  std::optional<double> precipitation{};             // mm
  std::optional<double> precipitationProbability{};  // percent
  std::optional<double> rain{};                      // mm
  std::optional<double> showers{};                   // mm
  std::optional<double> snowfall{};                  // cm
  std::optional<double> windSpeed{};                 // km/h
  std::optional<double> windGusts{};                 // km/h
  std::optional<double> windDirection{};             // degrees, where the wind comes from
  std::optional<double> convectiveInhibition{};      // J/kg
  std::optional<double> liftedIndex{};
  std::optional<double> vapourPressureDeficit{};     // kPa
  std::optional<double> pm2_5{};                     // µg/m³
  std::optional<double> pm10{};                      // µg/m³
  std::optional<double> dust{};                      // µg/m³
  double sunAltitude = 0;                            // degrees
  double moonAltitude = 0;                           // degrees
};

}  // namespace orvane::weather
