/*
 * Turns single forecast values into table cells: a text, a short text and, where they apply, an
 * icon, a bar from 0 to 100 and a colour. A typical function turns a missing value into the "--"
 * cell, formats the text in the display unit, and derives bar and colour from the unconverted
 * value, so switching units changes the text alone. For cloud, rain, wind and risk the bar is
 * inverted, so a fuller bar means better conditions. The functions keep no state between calls
 * apart from constant colour tables.
 */
#include "weather/forecast/weather_table_cells.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/number_text.h"
#include "common/format/core/color_ramps.h"
#include "common/format/value_formatters.h"
#include "weather/forecast/forecast_variable_descriptors.h"

namespace orvane::weather {

namespace {

using common::ColorStop;

// Stops in ascending degrees Celsius. The table is built on the first call and then shared by
// reference. Blue at 0 turns to green by 1, which makes the freezing point stand out as a sharp
// change.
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
  // Rounds to the nearest whole percent before limiting. NaN has to be caught first, since
  // std::clamp would pass it through and converting it to int is undefined; infinities end at 0 or
  // 100.
  return std::isnan(value) ? 0 : static_cast<int>(std::clamp(std::round(value), 0.0, 100.0));
}

// For cells whose short text equals the full one. An absent level means no bar, which differs from
// a level of 0, an empty bar.
WeatherMetricCell valueCell(std::string text, std::optional<int> level, std::optional<std::uint32_t> color) {
  return WeatherMetricCell{
      .valueText = text, .shortText = text, .icon = std::nullopt, .barPercent = level, .colour = color};
}

// The arrow of the compass point that a direction lies nearest to.
std::string_view arrowIcon(double degrees) {
  static constexpr std::array<std::string_view, 8> kArrows{"arrow_upward",   "north_east", "arrow_forward",
                                                           "south_east",     "arrow_downward", "south_west",
                                                           "arrow_back",     "north_west"};
  // fmod keeps the sign of its input, so -90 stays -90 and the next line makes it 270. The input
  // must be finite, as a NaN could not be turned into an index; windDirectionCell checks this
  // before calling.
  double reduced = std::fmod(degrees, 360.0);
  if (reduced < 0) reduced += 360.0;
  // Adding 22.5 centres each 45-degree sector on its compass point. For 350 this gives 372.5 / 45,
  // floored to 8, and the remainder by 8 wraps it to 0, the upward arrow.
  const auto index = static_cast<std::size_t>(std::floor((reduced + 22.5) / 45.0)) % kArrows.size();
  return kArrows[index];
}

// One decimal, a trailing ".0" dropped ("3", "3.5").
std::string oneDecimalTrimmed(double value) {
  std::string text = base::fixedTextTiesAway(value, 1);
  if (text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
  // A small negative value such as -0.04 can round to "-0.0", which the trimming above leaves as
  // "-0".
  if (text == "-0") text = "0";
  return text;
}

// Folds NaN and infinity into the missing case, so one test covers both before a value is
// formatted.
std::optional<double> finite(std::optional<double> value) {
  return value && std::isfinite(*value) ? value : std::nullopt;
}

std::string lowMediumHigh(double value) { return value <= 33 ? "L" : value <= 66 ? "M" : "H"; }

}  // namespace

// The order of the tests matters: clear sky and the blue codes are taken out first, and what
// remains below 95 is caution, including codes without a case of their own such as 4. So 61 gives
// caution and 95 gives bad.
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

// The cell for a value that is not known, while blank is for one with nothing worth showing.
WeatherMetricCell WeatherMetricCell::empty() { return WeatherMetricCell{.valueText = "--", .shortText = "--"}; }

WeatherMetricCell WeatherMetricCell::blank() { return WeatherMetricCell{}; }

std::vector<WeatherTableRowTitle> basicWeatherRowTitles(const common::AppLocalizations& messages,
                                                        common::WindSpeedUnit windUnit) {
  // Only the two wind titles get this suffix. The order of the titles below is a contract with
  // basicRows, which joins its cells to them by position.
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
  // The stops are in knots, so km/h goes through m/s: 36 km/h is 10 m/s, about 19.4 knots, which
  // falls between the stops at 19 and 21.
  return common::interpolateColorStops(windStops(), kmh / 3.6 / kMetresPerSecondPerKnot);
}

WeatherMetricCell temperatureCell(const ForecastHour& hour) { return temperatureCell(hour.temperature); }

WeatherMetricCell temperatureCell(std::optional<double> celsius) {
  if (!finite(celsius)) return WeatherMetricCell::empty();
  const double t = *celsius;
  // The bar runs from -15 °C (empty) to 40 °C (full): 20 °C gives 35 / 55, a bar of 64. Colder or
  // hotter values stay at the ends, while the text shows the true figure.
  return valueCell(base::roundedText(t), clampedLevel((15 + t) / 55 * 100), temperatureColour(t));
}

WeatherMetricCell cloudCoverCell(const ForecastHour& hour) { return cloudPercentCell(hour.cloudTotal); }

WeatherMetricCell cloudPercentCell(std::optional<double> value) {
  if (!finite(value)) return WeatherMetricCell::empty();
  const int percent = clampedLevel(*value);
  // The bar shows the clear share of the sky: 30 % cloud reads "30" with a bar of 70. The text
  // uses the limited value too, so 104 reads "100".
  return valueCell(std::to_string(percent), 100 - percent, std::nullopt);
}

WeatherMetricCell precipitationCell(const ForecastHour& hour, common::UnitSystem unitSystem) {
  return precipitationCell(hour.precipitation, unitSystem);
}

WeatherMetricCell precipitationCell(std::optional<double> amount, common::UnitSystem unitSystem) {
  if (!finite(amount)) return WeatherMetricCell::empty();
  const double mm = *amount;
  const bool inches = unitSystem == common::UnitSystem::us;
  const double shown = inches ? mm / 25.4 : mm;
  // Decimals depend on the shown amount: 2 mm reads "2.0", or "0.08" in inches, and from 10
  // upwards none are shown. The bar below uses millimetres in both systems, losing 20 per
  // millimetre, so 2 mm leaves 60 and 5 mm or more leaves none.
  const int decimals = shown >= 10 ? 0 : (inches ? 2 : 1);
  return valueCell(base::fixedTextTiesAway(shown, decimals), clampedLevel(100 - 20 * mm), std::nullopt);
}

WeatherMetricCell windCell(std::optional<double> kmh, common::WindSpeedUnit unit) {
  if (!kmh) return WeatherMetricCell::empty();
  const double converted = common::convertWindSpeed(unit, *kmh);
  const std::string text = unit == common::WindSpeedUnit::ms ? base::fixedTextTiesAway(converted, 1)
                                                             : base::roundedText(converted);
  // The bar follows the Beaufort force whatever unit the text uses, losing 11 per force: force 4
  // gives 56 and force 10 reaches 0.
  const double beaufort = common::convertWindSpeed(common::WindSpeedUnit::beaufort, *kmh);
  return valueCell(text, clampedLevel(100 - 11 * beaufort), windColour(*kmh));
}

WeatherMetricCell windDirectionCell(std::optional<double> degrees, std::uint32_t textColor) {
  // Besides hiding unusable values, the finite test protects arrowIcon, which converts the angle
  // to an array index.
  if (!degrees || !std::isfinite(*degrees)) return WeatherMetricCell::empty();
  const std::string text = base::roundedText(*degrees);
  return WeatherMetricCell{.valueText = text,
                           .shortText = text,
                           .icon = std::string(arrowIcon(*degrees)),
                           .barPercent = std::nullopt,
                           .colour = textColor};
}

double heightInDisplayUnits(double metres, common::UnitSystem unitSystem) {
  return unitSystem == common::UnitSystem::us ? metres * 3.28084 : metres;
}

WeatherMetricCell boundaryLayerCell(std::optional<double> metres, common::UnitSystem unitSystem) {
  if (!finite(metres)) return WeatherMetricCell::empty();
  const double x = *metres;
  // Bands and bar are judged in metres and only the text is converted. A height of 1250 m is in
  // the yellow band with a bar of 50, and reads "4101" in US units. The bar is full from 2500 m,
  // before the last colour begins at 4000.
  const std::uint32_t colour = x < 300    ? 0xFFD32F2F
                               : x < 1000 ? 0xFFFFA000
                               : x < 2000 ? 0xFFFFEB3B
                               : x < 4000 ? 0xFF81C784
                                          : 0xFF388E3C;
  return valueCell(base::roundedText(heightInDisplayUnits(x, unitSystem)), clampedLevel(x / 2500 * 100), colour);
}

WeatherMetricCell capeCell(std::optional<double> joulesPerKilogram) {
  if (!finite(joulesPerKilogram)) return WeatherMetricCell::empty();
  const double v = *joulesPerKilogram;
  const std::uint32_t colour = v <= 0     ? 0xFF00B0F0
                               : v < 50   ? 0xFF00ACC1
                               : v < 1000 ? 0xFF00C800
                               : v < 2000 ? 0xFFFF9800
                                          : 0xFFD32F2F;
  // At least 1, so that a known value of zero still shows a sliver of bar. 1000 J/kg gives 25, and
  // from 4000 the bar is full while the text keeps the real number.
  const int bar = std::max(1, clampedLevel(std::clamp(v, 0.0, 4000.0) / 4000 * 100));
  return valueCell(base::roundedText(v), bar, colour);
}

WeatherMetricCell uvCell(std::optional<double> index) {
  if (!finite(index)) return WeatherMetricCell::empty();
  const double v = *index;
  // The bands test the unrounded index with inclusive upper limits, so 2 is green and 2.4 already
  // yellow. The bar is full from 11.
  const std::uint32_t colour = v <= 2    ? 0xFF00C800
                               : v <= 5  ? 0xFFFFFF00
                               : v <= 7  ? 0xFFFFA500
                               : v <= 10 ? 0xFFFF4500
                                         : 0xFF800080;
  const int bar = std::max(1, clampedLevel(std::clamp(v, 0.0, 11.0) / 11 * 100));
  return valueCell(oneDecimalTrimmed(v), bar, colour);
}

WeatherMetricCell stormCloudCheckCell(const ForecastHour& hour, const common::ThemePalette& palette) {
  int met = 0;
  // A missing inhibition counts as met, while a missing lifted index or vapour pressure deficit
  // does not. An hour with none of the three therefore scores 1 and shows "×" with a bar of 33,
  // not "--".
  if (!hour.convectiveInhibition || *hour.convectiveInhibition > -50) ++met;
  if (hour.liftedIndex && *hour.liftedIndex < -2) ++met;
  if (hour.vapourPressureDeficit && *hour.vapourPressureDeficit >= 0.5 && *hour.vapourPressureDeficit <= 3) ++met;
  const std::string mark = met == 3 ? "✓" : met == 2 ? "○" : "×";
  const std::uint32_t colour = met == 3   ? palette.statusGood.value
                               : met == 2 ? palette.statusCaution.value
                                          : palette.statusBad.value;
  return valueCell(mark, clampedLevel(met / 3.0 * 100), colour);
}

WeatherMetricCell riskCell(std::optional<double> percent) {
  if (!finite(percent)) return WeatherMetricCell::empty();
  // Rounding comes before the letter is chosen, so letter, bar and colour rest on the same number:
  // 33.4 becomes 33 and "L", 33.5 becomes 34 and "M".
  const int value = clampedLevel(*percent);
  return valueCell(lowMediumHigh(value), 100 - value, riskColour(value));
}

WeatherMetricCell scoreCell(std::optional<double> score) {
  if (!finite(score)) return WeatherMetricCell::empty();
  const int value = clampedLevel(*score);
  // The full text is the number and the short one its letter, so valueCell does not fit. A score
  // of 70 gives "70", "H" and a bar of 70, without a colour.
  return WeatherMetricCell{.valueText = std::to_string(value), .shortText = lowMediumHigh(value), .barPercent = value};
}

WeatherMetricCell percentOfMaxCell(std::optional<double> value, double maximum, bool inverted) {
  if (!finite(value)) return WeatherMetricCell::empty();
  const double v = *value;
  const std::string text = v < 100 ? oneDecimalTrimmed(v) : base::roundedText(v);
  // The test avoids dividing by zero; a maximum of zero or less counts as an empty bar, which
  // inversion turns into a full one. With 30 of 75 the bar is 40, or 60 inverted.
  const int bar = maximum > 0 ? clampedLevel(v / maximum * 100) : 0;
  return valueCell(text, inverted ? 100 - bar : bar, std::nullopt);
}

WeatherMetricCell oneToEightCell(std::optional<int> level) {
  // A level outside 1 to 8 is treated like a missing one and leaves the cell without text.
  if (!level || *level < 1 || *level > 8) return WeatherMetricCell::blank();
  static const std::vector<ColorStop> stops{{1, 0xFF00C800}, {4, 0xFF5CA3C3}, {8, 0xFFA0A0A0}};
  return valueCell(std::to_string(*level), std::nullopt, common::interpolateColorStops(stops, *level));
}

WeatherMetricCell visibilityCell(std::optional<double> km, common::UnitSystem unitSystem) {
  if (!finite(km)) return WeatherMetricCell::empty();
  const double metres = *km * 1000;
  const double shown = unitSystem == common::UnitSystem::us ? *km * 0.621371 : *km;
  // The decimal depends on the figure in the shown unit: 12 km reads "12", but as miles "7.5".
  // Colour and bar use metres, so they are the same in both systems.
  const std::string text = shown < 10 ? base::fixedTextTiesAway(shown, 1) : base::roundedText(shown);
  const std::uint32_t colour = metres > 5000 ? 0xFF00C800 : metres > 500 ? 0xFFFFA500 : 0xFFD32F2F;
  return valueCell(text, 100 - visibilityBadness(metres), colour);
}

FogKindLetters fogKindLetters(const common::AppLocalizations& messages) {
  return {messages.message("weather_fog_type_radiation"), messages.message("weather_fog_type_advection"),
          messages.message("weather_fog_type_evaporation")};
}

WeatherMetricCell fogCell(const std::optional<FogChance>& chance, const FogKindLetters& letters) {
  // A chance up to 33, the range lowMediumHigh calls low, is hidden so that only notable fog
  // appears. Above it, 60 % advection fog shows "60", the advection letter as short text and a bar
  // of 60.
  if (!chance || chance->percent <= 33) return WeatherMetricCell::blank();
  const std::string& letter = chance->kind == FogKind::radiation   ? letters.radiation
                              : chance->kind == FogKind::advection ? letters.advection
                                                                   : letters.evaporation;
  return WeatherMetricCell{
      .valueText = std::to_string(chance->percent), .shortText = letter, .barPercent = chance->percent};
}

WeatherMetricCell aerosolDepthCell(std::optional<double> depth) {
  if (!finite(depth)) return WeatherMetricCell::empty();
  const double v = *depth;
  return valueCell(base::fixedTextTiesAway(v, 2), 100 - aerosolOpticalDepthPenalty(v), aerosolOpticalDepthColour(v));
}

std::uint32_t usAqiColour(int aqi) {
  // Upper limits are inclusive: 50 is still green and 51 yellow.
  return aqi <= 50    ? 0xFF00C800
         : aqi <= 100 ? 0xFFFFFF00
         : aqi <= 150 ? 0xFFFF7E00
         : aqi <= 200 ? 0xFFFF0000
         : aqi <= 300 ? 0xFF8F3F97
                      : 0xFF7E0023;
}

WeatherMetricCell usAqiCell(std::optional<int> index) {
  if (!index) return WeatherMetricCell::empty();
  return valueCell(std::to_string(*index), 100 - usAqiPenalty(*index), usAqiColour(*index));
}

std::string_view weatherCodeIcon(int code) {
  switch (code) {
    case 0: return "wb_sunny_outlined";
    case 1: case 2: return "wb_cloudy_outlined";
    case 3: return "cloud_outlined";
    case 45: case 48: return "foggy";
    case 51: case 53: case 55: case 61: case 63: case 65: case 66: case 67: case 80: case 81: case 82:
      return "grain_rounded";
    case 71: case 73: case 75: case 77: case 85: case 86: return "ac_unit_rounded";
    case 95: case 96: case 99: return "thunderstorm_outlined";
    // Codes without a case get a plain cloud. The colour is chosen separately in
    // weatherCodeColour, so a new code may need a change in both.
    default: return "cloud_queue";
  }
}

WeatherMetricCell weatherCodeCell(const ForecastHour& hour, const common::ThemePalette& palette) {
  if (!hour.weatherCode) return WeatherMetricCell::empty();
  const int code = *hour.weatherCode;
  return WeatherMetricCell{.valueText = std::to_string(code),
                           .shortText = std::to_string(code),
                           .icon = std::string(weatherCodeIcon(code)),
                           .barPercent = std::nullopt,
                           .colour = weatherCodeColour(code, palette)};
}

WeatherMetricCell numberCell(std::optional<double> value) {
  if (!finite(value)) return WeatherMetricCell::empty();
  // Plain values have no scale to judge them by, so the cell gets neither bar nor colour.
  return valueCell(oneDecimalTrimmed(*value), std::nullopt, std::nullopt);
}

}  // namespace orvane::weather
