#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings/display_setting_types.h"
#include "weather/forecast/core/weather_forecast_category.h"
#include "weather/forecast/weather_table_cells.h"

namespace orvane::weather {

// The display units a forecast variable is shown in.
struct VariableUnits {
  common::UnitSystem unitSystem = common::UnitSystem::metric;
  common::TemperatureUnit temperatureUnit = common::TemperatureUnit::celsius;
  common::PressureUnit pressureUnit = common::PressureUnit::hpa;
  common::WindSpeedUnit windSpeedUnit = common::WindSpeedUnit::kmh;
};

// The units of the display settings now.
VariableUnits currentVariableUnits();

// The hourly forecast variables of the numbers view in row order, then the
// air-quality variables as "aq_" keys: 53 keys.
const std::vector<std::string>& rawHourlyVariableKeys();

// The key without a leading "aq_".
std::string_view variableBaseKey(std::string_view key);

// The unit of a base key under the units, none for unitless values
// (weather code, UV, lifted index, aerosol optical depth, US AQI) and
// unknown keys.
std::optional<std::string> variableUnit(std::string_view baseKey, const VariableUnits& units);

// The fixed English title of a raw variable, "aq_" removed first: "Weather
// (wmo code)", "ET₀ FAO Evapotranspiration". An unknown key reads as itself
// with "_" as spaces.
std::string rawVariableTitle(std::string_view key);

// The title with " (unit)" when there is a unit: "Rain (mm)".
std::string variableLabel(std::string_view key, const VariableUnits& units);

// A raw Open-Meteo value (metric: °C, mm, cm, m, hPa, km/h) in the units.
double convertVariableValue(std::string_view baseKey, double raw, const VariableUnits& units);

// The text of a converted value: codes, AQI and directions whole; else no
// decimals from 100, one from 10, below that two with trailing zeros dropped.
std::string formatVariableValue(std::string_view key, double value);

// How full the bar of a raw value is (0..100; higher is better where the
// quantity has a good direction), none for quantities without a bar.
std::optional<int> variableBarPercent(std::string_view key, double raw);

// The colour (0xAARRGGBB) of a raw value, none for quantities without one.
std::optional<std::uint32_t> variableColour(std::string_view key, double raw);

// Whether a key belongs to the category; a key may belong to several.
bool rawVariableInCategory(std::string_view key, WeatherForecastCategory category);

// The cell of an hour's further variable: "--" without a value.
WeatherMetricCell rawVariableCell(const ForecastHour& hour, std::string_view key, const VariableUnits& units);

// The penalties (0 best .. 100 worst) of a visibility in metres, a US AQI
// and an aerosol optical depth.
int visibilityPenalty(double metres);
int usAqiPenalty(int aqi);
int aerosolOpticalDepthPenalty(double depth);

// The colour of an aerosol optical depth on its scale.
std::uint32_t aerosolOpticalDepthColour(double depth);

// A further variable of a day row in kilometres (its metres / 1000), or none.
std::optional<double> dailyValueInKm(const ForecastHour& row, std::string_view key);

}  // namespace orvane::weather
