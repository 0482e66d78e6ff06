#include "weather/forecast/weather_table_cells.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/number_text.h"
#include "common/format/color_ramps.h"
#include "common/format/value_formatters.h"

namespace orvane::weather {

namespace {

using common::ColorStop;

const std::vector<ColorStop>& temperatureStops() {
  static const std::vector<ColorStop> stops{
      {-70, 0xFFAA66CC}, {-55, 0xFFBF68CD}, {-40, 0xFFD46ACF}, {-25, 0xFFC580E0}, {-15, 0xFFA0F2F2},
      {-8, 0xFF7DE9DA},  {-4, 0xFF6AD0ED},  {0, 0xFF4FA1FF},   {1, 0xFF62D199},   {10, 0xFFB7E03F},
      {21, 0xFFFFD700},  {30, 0xFFFF7518},  {47, 0xFFFF1E00},
  };
  return stops;
}

// The wind scale, in knots.
const std::vector<ColorStop>& windStops() {
  static const std::vector<ColorStop> stops{
      {0, 0xFF6271B7},  {1, 0xFF39619F},  {3, 0xFF4A94A9},  {5, 0xFF4D8D7B},   {7, 0xFF53A553},
      {9, 0xFF359F35},  {11, 0xFFA79D51}, {13, 0xFF9F7F3A}, {15, 0xFFA16C5C},  {17, 0xFF813A4E},
      {19, 0xFFAF5088}, {21, 0xFF754A93}, {24, 0xFF6D61A3}, {27, 0xFF44698D},  {29, 0xFF5C9098},
      {36, 0xFF7D44A5}, {46, 0xFFE7D7D7}, {51, 0xFFDBD487}, {77, 0xFFCDCA70}, {104, 0xFF808080},
  };
  return stops;
}

constexpr double kMetresPerSecondPerKnot = 0.514444;

// Not a number draws an empty bar.
int clampedLevel(double value) {
  return std::isnan(value) ? 0 : static_cast<int>(std::clamp(std::round(value), 0.0, 100.0));
}

WeatherTableCell valueCell(std::string text, std::optional<int> level, std::optional<std::uint32_t> color) {
  return WeatherTableCell{.text = text, .fullText = text, .icon = std::nullopt, .level = level, .color = color};
}

// The arrow of the compass point that a direction lies nearest to.
std::string_view arrowIcon(double degrees) {
  static constexpr std::array<std::string_view, 8> kArrows{"arrow_upward",   "north_east", "arrow_forward",
                                                           "south_east",     "arrow_downward", "south_west",
                                                           "arrow_back",     "north_west"};
  double reduced = std::fmod(degrees, 360.0);
  if (reduced < 0) reduced += 360.0;
  const auto index = static_cast<std::size_t>(std::floor((reduced + 22.5) / 45.0)) % kArrows.size();
  return kArrows[index];
}

}  // namespace

std::uint32_t weatherCodeColour(int code, const common::ThemePalette& palette) {
  if (code == 0) return palette.statusGood.value;
  if ((code >= 1 && code <= 3) || code == 45 || code == 48) return 0xFF38BDF8;
  if (code < 95) return palette.statusCaution.value;
  return palette.statusBad.value;
}

std::uint32_t riskColour(double risk) {
  static const std::vector<ColorStop> stops{{0, 0xFF00C84E}, {50, 0xFFFF9900}, {100, 0xFFFF0000}};
  return common::interpolateColorStops(stops, risk);
}

WeatherTableCell WeatherTableCell::empty() { return WeatherTableCell{.text = "--", .fullText = "--"}; }

std::vector<WeatherTableRowTitle> basicWeatherRowTitles(const common::AppLocalizations& messages,
                                                        common::WindSpeedUnit windUnit) {
  const std::string unitSuffix = " (" + std::string(windUnitLabel(windUnit)) + ")";
  const auto row = [&](std::string_view key, WeatherCellKind kind, std::string suffix = {}) {
    return WeatherTableRowTitle{key, messages.message(key) + suffix, kind};
  };
  return {
      row("title_weather", WeatherCellKind::weatherCode),
      row("weather_row_temperature", WeatherCellKind::temperatureBars),
      row("weather_row_cloud_cover", WeatherCellKind::cloudCoverBars),
      row("weather_row_precip_probability", WeatherCellKind::risk),
      row("weather_row_precipitation", WeatherCellKind::precipitationBars),
      row("weather_row_wind_gust", WeatherCellKind::badge, unitSuffix),
      row("weather_row_wind", WeatherCellKind::badge, unitSuffix),
      row("weather_row_wind_direction", WeatherCellKind::windDirection),
  };
}

std::string_view windUnitLabel(common::WindSpeedUnit unit) {
  switch (unit) {
    case common::WindSpeedUnit::ms:
      return "m/s";
    case common::WindSpeedUnit::mph:
      return "mph";
    case common::WindSpeedUnit::knots:
      return "kn";
    case common::WindSpeedUnit::beaufort:
      return "Bft";
    case common::WindSpeedUnit::kmh:
      break;
  }
  return "km/h";
}

std::uint32_t temperatureColour(double celsius) { return common::interpolateColorStops(temperatureStops(), celsius); }

std::uint32_t windColour(double kmh) {
  return common::interpolateColorStops(windStops(), kmh / 3.6 / kMetresPerSecondPerKnot);
}

WeatherTableCell temperatureCell(const ForecastHour& hour) {
  if (!hour.temperature) return WeatherTableCell::empty();
  const double t = *hour.temperature;
  return valueCell(base::roundedText(t), clampedLevel((15 + t) / 55 * 100), temperatureColour(t));
}

WeatherTableCell cloudCoverCell(const ForecastHour& hour) {
  const int percent = clampedLevel(hour.cloudTotal);
  return valueCell(std::to_string(percent), 100 - percent, std::nullopt);
}

WeatherTableCell precipitationCell(const ForecastHour& hour, common::UnitSystem unitSystem) {
  if (!hour.precipitation) return WeatherTableCell::empty();
  const double mm = *hour.precipitation;
  const bool inches = unitSystem == common::UnitSystem::us;
  const double shown = inches ? mm / 25.4 : mm;
  const int decimals = shown >= 10 ? 0 : (inches ? 2 : 1);
  return valueCell(base::fixedTextTiesAway(shown, decimals), clampedLevel(100 - 20 * mm), std::nullopt);
}

WeatherTableCell windCell(std::optional<double> kmh, common::WindSpeedUnit unit) {
  if (!kmh) return WeatherTableCell::empty();
  const double converted = common::convertWindSpeed(unit, *kmh);
  const std::string text = unit == common::WindSpeedUnit::ms ? base::fixedTextTiesAway(converted, 1)
                                                             : base::roundedText(converted);
  const double beaufort = common::convertWindSpeed(common::WindSpeedUnit::beaufort, *kmh);
  return valueCell(text, clampedLevel(100 - 11 * beaufort), windColour(*kmh));
}

WeatherTableCell windDirectionCell(std::optional<double> degrees, std::uint32_t textColor) {
  if (!degrees || !std::isfinite(*degrees)) return WeatherTableCell::empty();
  return WeatherTableCell{.text = base::roundedText(*degrees),
                          .fullText = std::nullopt,
                          .icon = std::string(arrowIcon(*degrees)),
                          .level = std::nullopt,
                          .color = textColor};
}

}  // namespace orvane::weather
