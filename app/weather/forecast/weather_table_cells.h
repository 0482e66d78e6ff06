#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "common/settings/display_setting_types.h"
#include "common/settings/theme_palette.h"
#include "weather/cards/core/weather_metric_scores.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// One cell of the weather metric table: the full value, the compact value (a
// letter or a short number), a Material icon name, how full its row's bar is
// drawn (0..100) and its colour (0xAARRGGBB); the last three may be absent.
struct WeatherMetricCell {
  std::string valueText{};
  std::string shortText{};
  std::optional<std::string> icon{};
  std::optional<int> barPercent{};
  std::optional<std::uint32_t> colour{};

  // The no-data cell: "--" in both texts.
  static WeatherMetricCell empty();
  // The blank cell: both texts empty.
  static WeatherMetricCell blank();

  friend bool operator==(const WeatherMetricCell&, const WeatherMetricCell&) = default;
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
WeatherMetricCell temperatureCell(const ForecastHour& hour);
WeatherMetricCell temperatureCell(std::optional<double> celsius);

// The cloud cover in whole percent; the bar shows the clear part of the sky.
WeatherMetricCell cloudCoverCell(const ForecastHour& hour);
// The same of a percent that may be missing.
WeatherMetricCell cloudPercentCell(std::optional<double> percent);

// The precipitation in mm (inches with US units): no decimals from 10, else
// one (two in inches); the bar empties at 5 mm.
WeatherMetricCell precipitationCell(const ForecastHour& hour, common::UnitSystem unitSystem);
// The same of an amount in mm that may be missing (a day's sum).
WeatherMetricCell precipitationCell(std::optional<double> mm, common::UnitSystem unitSystem);

// A wind speed or gust given in km/h, in the wind unit (m/s with one decimal,
// others whole); the bar loses 11 for each Beaufort step; the wind scale's
// colour.
WeatherMetricCell windCell(std::optional<double> kmh, common::WindSpeedUnit unit);

// The direction in whole degrees with an arrow of the eight compass points
// along it, in `textColor` (the palette's text colour).
WeatherMetricCell windDirectionCell(std::optional<double> degrees, std::uint32_t textColor);

// Metres as shown: feet (× 3.28084) in US units, else metres.
double heightInDisplayUnits(double metres, common::UnitSystem unitSystem);

// The boundary-layer height: whole display units; the bar full at 2500 m;
// red below 300 m, orange below 1000 m, yellow below 2000 m, light green
// below 4000 m, green above (judged in metres).
WeatherMetricCell boundaryLayerCell(std::optional<double> metres, common::UnitSystem unitSystem);

// CAPE in whole J/kg; the bar 1..100 over 0..4000 J/kg; blue at or below 0,
// cyan below 50, green below 1000, orange below 2000, red above.
WeatherMetricCell capeCell(std::optional<double> joulesPerKilogram);

// The UV index with one decimal, a trailing ".0" dropped; the bar 1..100
// over 0..11; green to 2, yellow to 5, orange to 7, red-orange to 10,
// purple above.
WeatherMetricCell uvCell(std::optional<double> index);

// How many of three conditions favour storm clouds: inhibition missing or
// above −50, lifted index below −2, vapour pressure deficit 0.5 to 3 kPa.
// "✓" for three (good status), "○" for two (caution), else "×" (bad); the
// bar is the share of conditions met.
WeatherMetricCell stormCloudCheckCell(const ForecastHour& hour, const common::ThemePalette& palette);

// A risk percent, rounded and held to 0..100: "L" to 33, "M" to 66, "H"
// above in both texts; the bar is the safe share; the risk ramp's colour.
WeatherMetricCell riskCell(std::optional<double> percent);

// A 0..100 score: the rounded value as full text, "L", "M" or "H" at 33 and
// 66 as its compact text, the value as bar.
WeatherMetricCell scoreCell(std::optional<double> score);

// An amount: one decimal below 100 without a trailing ".0", else whole; the
// bar is the share of `maximum`, turned round when `inverted`.
WeatherMetricCell percentOfMaxCell(std::optional<double> value, double maximum, bool inverted = false);

// A level 1..8 (the 7Timer seeing and transparency classes) coloured from
// green (1) through blue (4) to grey (8); a missing or out-of-range level
// gives the blank cell.
WeatherMetricCell oneToEightCell(std::optional<int> level);

// A distance in km, shown in km or, in US units, miles (one decimal below
// 10, else whole, no unit); the bar is 100 less visibilityBadness; red to
// 500 m, orange to 5 km, green above.
WeatherMetricCell visibilityCell(std::optional<double> km, common::UnitSystem unitSystem = common::UnitSystem::metric);

// The one-letter names of the fog kinds, from the messages
// "weather_fog_type_radiation", "weather_fog_type_advection" and
// "weather_fog_type_evaporation".
struct FogKindLetters {
  std::string radiation;
  std::string advection;
  std::string evaporation;
};
FogKindLetters fogKindLetters(const common::AppLocalizations& messages);

// The low-fog row's cell: the chance as full text and the kind's letter as
// compact text, the chance as bar; none, or a chance of 33 % or less, gives
// the blank cell.
WeatherMetricCell fogCell(const std::optional<FogChance>& chance, const FogKindLetters& letters);

// An aerosol optical depth with two decimals; the bar is 100 less its
// penalty; the colour from the optical-depth scale.
WeatherMetricCell aerosolDepthCell(std::optional<double> depth);

// The colour of a US air quality index band: green to 50, yellow to 100,
// orange to 150, red to 200, purple to 300, maroon above.
std::uint32_t usAqiColour(int aqi);

// The US air quality index with the colour of its band; the bar is 100 less
// its penalty.
WeatherMetricCell usAqiCell(std::optional<int> index);

// The Material icon of a WMO weather code: sun, light cloud, cloud, fog,
// rain (drizzle, rain, freezing rain, showers), snow, thunderstorm; any
// other code a cloud outline.
std::string_view weatherCodeIcon(int code);

// The weather code as number (no longer text) with its icon in the
// weather-code colour.
WeatherMetricCell weatherCodeCell(const ForecastHour& hour, const common::ThemePalette& palette);

// A plain number for the numbers view: up to one decimal, a trailing ".0"
// dropped.
WeatherMetricCell numberCell(std::optional<double> value);

}  // namespace orvane::weather
