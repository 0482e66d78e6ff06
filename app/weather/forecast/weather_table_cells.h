#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "common/settings/display_setting_types.h"
#include "common/settings/theme_palette.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// One cell of the hourly weather table: its text, the same value for longer
// displays, a Material icon name, how full its row's bar is drawn (0..100)
// and its colour (0xAARRGGBB); all but the text may be absent.
struct WeatherTableCell {
  std::string text{};
  std::optional<std::string> fullText{};
  std::optional<std::string> icon{};
  std::optional<int> level{};
  std::optional<std::uint32_t> color{};

  // The cell of an hour without the variable: "--" in both texts.
  static WeatherTableCell empty();

  friend bool operator==(const WeatherTableCell&, const WeatherTableCell&) = default;
};

// How a row of the table draws its cells in the graphic mode.
enum class WeatherCellKind {
  weatherCode,
  temperatureBars,
  cloudCoverBars,
  precipitationBars,
  airQualityBars,
  windDirection,
  badge,
  risk,
  score,
  convective,
};

// A row of the table's basic section: its title's message key, the title as
// shown, and the kind of drawing of its cells.
struct WeatherTableRowTitle {
  std::string_view titleKey;
  std::string title;
  WeatherCellKind kind;
};

// The basic section's rows in order: weather code, temperature, cloud cover,
// precipitation probability, precipitation, wind gusts and wind (their titles
// followed by " (" and the wind unit and ")"), wind direction.
std::vector<WeatherTableRowTitle> basicWeatherRowTitles(const common::AppLocalizations& messages,
                                                        common::WindSpeedUnit windUnit);

// "km/h", "m/s", "mph", "kn" or "Bft".
std::string_view windUnitLabel(common::WindSpeedUnit unit);

// The colour of a temperature in °C, on a scale from −70 °C (violet) through
// 0 °C (blue) to 47 °C (red).
std::uint32_t temperatureColour(double celsius);

// The colour of a wind speed in km/h, on the wind scale (stops in knots).
std::uint32_t windColour(double kmh);

// The colour the weather-code drawings give a WMO code: clear sky (0) the
// palette's good status, cloud and fog (1 to 3, 45, 48) light blue, other
// codes below 95 its caution status and thunderstorms (95 and above) its bad
// status.
std::uint32_t weatherCodeColour(int code, const common::ThemePalette& palette);

// The risk ramp from green at 0 through orange at 50 to red at 100, clamped
// outside.
std::uint32_t riskColour(double risk);

// The temperature: whole degrees °C; the bar empty at −15 °C and full at 40 °C.
WeatherTableCell temperatureCell(const ForecastHour& hour);

// The cloud cover in whole percent; the bar shows the clear part of the sky.
WeatherTableCell cloudCoverCell(const ForecastHour& hour);

// The precipitation in mm (inches with US units): no decimals from 10, else
// one (two in inches); the bar empties at 5 mm.
WeatherTableCell precipitationCell(const ForecastHour& hour, common::UnitSystem unitSystem);

// A wind speed or gust given in km/h, in the wind unit (m/s with one decimal,
// others whole); the bar loses 11 for each Beaufort step; the wind scale's
// colour.
WeatherTableCell windCell(std::optional<double> kmh, common::WindSpeedUnit unit);

// The direction in whole degrees with an arrow of the eight compass points
// along it, in `textColor` (the palette's text colour).
WeatherTableCell windDirectionCell(std::optional<double> degrees, std::uint32_t textColor);

}  // namespace orvane::weather
