/*
 * Maps forecast variable keys to what a numbers table shows: title, unit, converted text, bar
 * fill, colour and category. rawVariableCell ties most of this together for one hour: it looks the
 * raw value up by its full key, converts it for the text, and hands the unconverted value to the
 * bar and the colour. Kinds of quantity are often recognised by a part of the base key, so the
 * order of some checks matters, and variableUnit and convertVariableValue have to agree on every
 * key. Units come in as a parameter; only currentVariableUnits reads the display settings.
 */
#include "weather/forecast/forecast_variable_descriptors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/number_text.h"
#include "common/format/core/color_ramps.h"
#include "common/format/value_formatters.h"
#include "common/settings/display_settings.h"
#include "weather/forecast/core/forecast_variables.h"

namespace orvane::weather {

namespace {

using Label = std::pair<std::string_view, std::string_view>;

// Searched by base key, so one row serves a plain key and the same key with "aq_". The size is
// part of the type: another row needs a larger count, and too large a count would leave rows with
// empty keys.
constexpr std::array<Label, 53> kLabels{{
    {"weather_code", "Weather (wmo code)"},
    {"temperature_2m", "Temperature"},
    {"apparent_temperature", "Apparent Temperature"},
    {"relative_humidity_2m", "Relative Humidity"},
    {"dew_point_2m", "Dew Point"},
    {"wet_bulb_temperature_2m", "Wet-bulb Temperature"},
    {"precipitation_probability", "Precipitation Probability"},
    {"precipitation", "Precipitation"},
    {"rain", "Rain"},
    {"showers", "Showers"},
    {"snowfall", "Snowfall"},
    {"snow_depth", "Snow Depth"},
    {"evapotranspiration", "Evapotranspiration"},
    {"et0_fao_evapotranspiration", "ET₀ FAO Evapotranspiration"},
    {"total_column_integrated_water_vapour", "Total Column Water Vapour"},
    {"pressure_msl", "Sea Level Pressure"},
    {"surface_pressure", "Surface Pressure"},
    {"cloud_cover", "Cloud Cover"},
    {"cloud_cover_low", "Low Cloud Cover"},
    {"cloud_cover_mid", "Medium Cloud Cover"},
    {"cloud_cover_high", "High Cloud Cover"},
    {"visibility", "Visibility"},
    {"wind_speed_10m", "Wind Speed"},
    {"wind_speed_80m", "Wind Speed at 80m"},
    {"wind_speed_120m", "Wind Speed at 120m"},
    {"wind_speed_180m", "Wind Speed at 180m"},
    {"wind_direction_10m", "Wind Direction"},
    {"wind_direction_80m", "Wind Direction at 80m"},
    {"wind_direction_120m", "Wind Direction at 120m"},
    {"wind_direction_180m", "Wind Direction at 180m"},
    {"wind_gusts_10m", "Wind Gusts"},
    {"temperature_80m", "Temperature at 80m"},
    {"temperature_120m", "Temperature at 120m"},
    {"temperature_180m", "Temperature at 180m"},
    {"uv_index", "UV Index"},
    {"uv_index_clear_sky", "Clear Sky UV Index"},
    {"direct_radiation", "Direct Radiation"},
    {"cape", "CAPE"},
    {"convective_inhibition", "Convective Inhibition"},
    {"lifted_index", "Lifted Index"},
    {"vapour_pressure_deficit", "Vapour Pressure Deficit"},
    {"freezing_level_height", "Freezing Level Height"},
    {"boundary_layer_height", "Boundary Layer Height"},
    {"temperature_250hPa", "Temperature at 250hPa"},
    {"relative_humidity_250hPa", "Relative Humidity at 250hPa"},
    {"wind_speed_250hPa", "Wind Speed at 250hPa"},
    {"wind_direction_250hPa", "Wind Direction at 250hPa"},
    {"geopotential_height_250hPa", "Geopotential Height at 250hPa"},
    {"pm10", "PM₁₀"},
    {"pm2_5", "PM₂.₅"},
    {"dust", "Dust"},
    {"aerosol_optical_depth", "Aerosol Optical Depth"},
    {"us_aqi", "US AQI"},
}};

bool has(std::string_view key, std::string_view part) { return key.find(part) != std::string_view::npos; }

bool isOneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Covers wet_bulb_temperature_2m and temperature_250hPa alike; the dew point is named on its own
// because its key lacks the word.
bool isTemperature(std::string_view base) { return has(base, "temperature") || base == "dew_point_2m"; }
// Gusts count as wind speed, so they share its unit, conversion and colour.
bool isWindSpeed(std::string_view base) { return has(base, "wind_speed") || has(base, "wind_gusts"); }
// The part "height" takes in the freezing level, boundary layer and geopotential heights.
bool isLength(std::string_view base) { return base == "snow_depth" || base == "visibility" || has(base, "height"); }
// Whole names are compared so that precipitation_probability, a percentage, is not converted as a
// depth; only the evapotranspiration keys are matched by a part.
bool isWaterDepth(std::string_view base) {
  return isOneOf(base, {"precipitation", "rain", "showers", "total_column_integrated_water_vapour"}) ||
         has(base, "evapotranspiration");
}

// The parts of the names of the basic quantities.
constexpr std::array<std::string_view, 8> kBasicParts{"temperature", "humidity",       "dew_point",     "precipitation",
                                                      "cloud_cover", "wind_speed", "wind_direction", "wind_gusts"};

// Clamping comes before the cast, so a far-off value gives 0 or 100 instead of overflowing the
// int. NaN passes through std::clamp, so callers need a finite value.
int roundedPercent(double value) { return static_cast<int>(std::clamp(std::round(value), 0.0, 100.0)); }

// The rounded share of points that x has earned in a segment beginning at from and span wide. For
// x 1500, from 1000, span 1000 and 15 points it is 7.5, rounded away from zero to 8.
int penaltyStep(double x, double from, double span, double points) {
  return static_cast<int>(std::round((x - from) / span * points));
}

}  // namespace

VariableUnits currentVariableUnits() {
  const common::DisplaySettings& settings = common::DisplaySettings::instance();
  // A copy of the four settings: a later change shows only after another call.
  return {.unitSystem = settings.unitSystem(),
          .temperatureUnit = settings.temperatureUnit(),
          .pressureUnit = settings.pressureUnit(),
          .windSpeedUnit = settings.windSpeedUnit()};
}

const std::vector<std::string>& rawHourlyVariableKeys() {
  // Built once, on the first call, and kept for the run, so the returned reference stays valid.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> all = forecastHourlyVariables();
    // The prefix keeps an air-quality key apart from a forecast key of the same name.
    for (const std::string& variable : airQualityVariables()) all.push_back("aq_" + variable);
    return all;
  }();
  return keys;
}

// The result is a view into the argument, so the string behind key must outlive it.
std::string_view variableBaseKey(std::string_view key) { return key.starts_with("aq_") ? key.substr(3) : key; }

std::optional<std::string> variableUnit(std::string_view base, const VariableUnits& units) {
  // The unit system governs lengths, water depths and snowfall only. Temperature, pressure and
  // wind follow their own settings, so feet can stand beside °C.
  const bool us = units.unitSystem == common::UnitSystem::us;
  const std::string length = us ? "ft" : "m";
  if (isOneOf(base, {"weather_code", "uv_index", "uv_index_clear_sky", "lifted_index", "aerosol_optical_depth",
                     "us_aqi"})) {
    return std::nullopt;
  }
  if (isTemperature(base)) return units.temperatureUnit == common::TemperatureUnit::fahrenheit ? "°F" : "°C";
  if (has(base, "humidity") || has(base, "cloud_cover") || base == "precipitation_probability") return "%";
  if (base == "snow_depth") return length;
  if (isWaterDepth(base)) return us ? "in" : "mm";
  if (base == "snowfall") return us ? "in" : "cm";
  // Has to come before the pressure check: the key contains "pressure" but stays in kPa under
  // every setting.
  if (base == "vapour_pressure_deficit") return "kPa";
  if (has(base, "pressure")) return units.pressureUnit == common::PressureUnit::inHg ? "inHg" : "hPa";
  if (base == "visibility" || has(base, "height")) return length;
  if (isWindSpeed(base)) return std::string(windUnitLabel(units.windSpeedUnit));
  if (has(base, "wind_direction")) return "°";
  if (base == "direct_radiation") return "W/m²";
  if (base == "cape" || base == "convective_inhibition") return "J/kg";
  if (isOneOf(base, {"pm10", "pm2_5", "dust"})) return "µg/m³";
  return std::nullopt;
}

std::string rawVariableTitle(std::string_view key) {
  const std::string_view base = variableBaseKey(key);
  const auto found = std::find_if(kLabels.begin(), kLabels.end(), [&](const Label& l) { return l.first == base; });
  if (found != kLabels.end()) return std::string(found->second);
  std::string label(base);
  std::replace(label.begin(), label.end(), '_', ' ');
  return label;
}

// Title and unit both go by the base key, so "aq_pm10" reads "PM₁₀ (µg/m³)".
std::string variableLabel(std::string_view key, const VariableUnits& units) {
  const std::string label = rawVariableTitle(key);
  const std::optional<std::string> unit = variableUnit(variableBaseKey(key), units);
  return unit ? label + " (" + *unit + ")" : label;
}

// The branches mirror variableUnit; a change in one needs the same change in the other, or a
// number appears under the wrong unit. 10 m becomes 32.8084 ft and 1013 hPa about 29.91 inHg. Keys
// that match no branch, such as humidity or pm10, come back unchanged.
double convertVariableValue(std::string_view base, double raw, const VariableUnits& units) {
  const bool us = units.unitSystem == common::UnitSystem::us;
  if (isTemperature(base)) {
    return units.temperatureUnit == common::TemperatureUnit::fahrenheit ? raw * 9 / 5 + 32 : raw;
  }
  if (isLength(base)) return us ? raw * 3.28084 : raw;
  if (isWaterDepth(base)) return us ? raw / 25.4 : raw;
  // Snowfall arrives in centimetres, the water depths above in millimetres, hence 2.54 rather than
  // 25.4.
  if (base == "snowfall") return us ? raw / 2.54 : raw;
  if (base == "vapour_pressure_deficit") return raw;
  if (has(base, "pressure")) return units.pressureUnit == common::PressureUnit::inHg ? raw * 0.0295299830714 : raw;
  if (isWindSpeed(base)) return common::convertWindSpeed(units.windSpeedUnit, raw);
  return raw;
}

std::string formatVariableValue(std::string_view key, double value) {
  const std::string_view base = variableBaseKey(key);
  if (base == "weather_code" || base == "us_aqi" || has(base, "wind_direction")) return base::roundedText(value);
  // The magnitude picks the precision, so -12.34 gets one decimal just as 12.34 does.
  const double size = std::fabs(value);
  if (size >= 100) return base::fixedTextTiesAway(value, 0);
  if (size >= 10) return base::fixedTextTiesAway(value, 1);
  std::string text = base::fixedTextTiesAway(value, 2);
  if (text.find('.') != std::string::npos) {
    while (text.ends_with('0')) text.pop_back();
    // The point goes only once its zeros are gone: 3.00 ends as 3, while 2.50 stops at 2.5.
    if (text.ends_with('.')) text.pop_back();
  }
  return text;
}

// Straight pieces that meet at their limits: 500 m gives 90, which is where the next piece starts.
// Moving a limit or a start value means adjusting the neighbouring piece too, or the curve jumps.
// 3000 m gives 60 - 10 = 50.
int visibilityPenalty(double x) {
  if (x <= 100) return 100;
  if (x <= 500) return 100 - penaltyStep(x, 100, 400, 10);
  if (x <= 1000) return 90 - penaltyStep(x, 500, 500, 15);
  if (x <= 2000) return 75 - penaltyStep(x, 1000, 1000, 15);
  if (x <= 4000) return 60 - penaltyStep(x, 2000, 2000, 20);
  if (x <= 10000) return 40 - penaltyStep(x, 4000, 6000, 20);
  if (x <= 20000) return 20 - penaltyStep(x, 10000, 10000, 15);
  if (x <= 25000) return 5 - penaltyStep(x, 20000, 5000, 5);
  return 0;
}

// Each piece starts at the penalty the one before it ends with. An AQI of 75 gives 10 + 10 = 20.
int usAqiPenalty(int aqi) {
  const double a = aqi;
  if (a <= 50) return penaltyStep(a, 0, 50, 10);
  if (a <= 100) return 10 + penaltyStep(a, 50, 50, 20);
  if (a <= 150) return 30 + penaltyStep(a, 100, 50, 20);
  if (a <= 200) return 50 + penaltyStep(a, 150, 50, 20);
  if (a <= 300) return 70 + penaltyStep(a, 200, 100, 20);
  // An AQI of 500 reaches 100, and the clamp holds higher values there.
  return 90 + std::clamp(penaltyStep(a, 300, 200, 10), 0, 10);
}

// Built like the other penalties: a depth of 0.4 lies halfway between 0.3 and 0.5 and gives 20 +
// 10 = 30.
int aerosolOpticalDepthPenalty(double x) {
  if (x <= 0.1) return 0;
  if (x <= 0.3) return penaltyStep(x, 0.1, 0.2, 20);
  if (x <= 0.5) return 20 + penaltyStep(x, 0.3, 0.2, 20);
  if (x <= 0.8) return 40 + penaltyStep(x, 0.5, 0.3, 20);
  if (x <= 1.2) return 60 + penaltyStep(x, 0.8, 0.4, 20);
  if (x <= 1.5) return 80 + penaltyStep(x, 1.2, 0.3, 20);
  return 100;  // deeper, or not a number
}

std::uint32_t aerosolOpticalDepthColour(double depth) {
  // Static, so the table is not rebuilt for each cell. Each stop pairs a depth with its colour.
  static const std::vector<common::ColorStop> stops{{0, 0xFF006697},   {0.25, 0xFF7DB6D1}, {0.5, 0xFFAAB7BD},
                                                    {1, 0xFFC2C37D},   {2, 0xFFE85319},    {3, 0xFFBD3413},
                                                    {4, 0xFF4B0C00}};
  return common::interpolateColorStops(stops, depth);
}

// Expects the raw metric value, not the converted one; a Fahrenheit number would fill the
// temperature bar too far.
std::optional<int> variableBarPercent(std::string_view key, double raw) {
  const std::string_view base = variableBaseKey(key);
  // The bar is empty at -15 °C and full at 40 °C, so 12.5 °C gives 27.5 / 55, or 50. Values
  // outside that range are clamped.
  if (isTemperature(base)) return roundedPercent((raw + 15) / 55 * 100);
  if (has(base, "humidity") || has(base, "cloud_cover")) return roundedPercent(raw);
  // A penalty grows as things get worse, so it is subtracted to give a fill: a penalty of 20
  // leaves a bar of 80.
  if (base == "visibility") return 100 - visibilityPenalty(raw);
  // An index of 11 or more fills the bar; 5.5 gives 50.
  if (base == "uv_index" || base == "uv_index_clear_sky") return roundedPercent(std::clamp(raw, 0.0, 11.0) / 11 * 100);
  if (base == "us_aqi") return 100 - usAqiPenalty(static_cast<int>(std::round(raw)));
  if (base == "aerosol_optical_depth") return 100 - aerosolOpticalDepthPenalty(raw);
  // 4000 J/kg or more fills the bar; 1000 gives 25.
  if (base == "cape") return roundedPercent(std::clamp(raw, 0.0, 4000.0) / 4000 * 100);
  return std::nullopt;
}

// The limits apply to raw metric values, and each chain is tested from the lowest limit up, so the
// first match decides.
std::optional<std::uint32_t> variableColour(std::string_view key, double raw) {
  const std::string_view base = variableBaseKey(key);
  if (isTemperature(base)) return temperatureColour(raw);
  if (isWindSpeed(base)) return windColour(raw);
  // The limits belong to the lower band: 500 m is still red and 5000 m still orange.
  if (base == "visibility") return raw <= 500 ? 0xFFD32F2F : raw <= 5000 ? 0xFFFFA500 : 0xFF00C800;
  if (base == "uv_index" || base == "uv_index_clear_sky") {
    return raw <= 2 ? 0xFF00C800 : raw <= 5 ? 0xFFFFFF00 : raw <= 7 ? 0xFFFFA500 : raw <= 10 ? 0xFFFF4500 : 0xFF800080;
  }
  if (base == "aerosol_optical_depth") return aerosolOpticalDepthColour(raw);
  if (base == "us_aqi") return usAqiColour(static_cast<int>(std::round(raw)));
  if (base == "cape") {
    // Zero belongs to the first band, but the later limits open the next one: exactly 50 J/kg
    // already takes the third colour.
    return raw <= 0 ? 0xFF00B0F0 : raw < 50 ? 0xFF00ACC1 : raw < 1000 ? 0xFF00C800 : raw < 2000 ? 0xFFFF9800 : 0xFFD32F2F;
  }
  if (base == "boundary_layer_height") {
    return raw < 300 ? 0xFFD32F2F : raw < 1000 ? 0xFFFFA000 : raw < 2000 ? 0xFFFFEB3B : raw < 4000 ? 0xFF81C784 : 0xFF388E3C;
  }
  return std::nullopt;
}

// Some categories compare the full key and others the base key, which decides whether an "aq_"
// variable can match.
bool rawVariableInCategory(std::string_view key, WeatherForecastCategory category) {
  const std::string_view base = variableBaseKey(key);
  switch (category) {
    case WeatherForecastCategory::all:
      return true;
    case WeatherForecastCategory::airQuality:
      return key.starts_with("aq_") || key == "visibility";
    case WeatherForecastCategory::photography:
      // Full keys are compared, so the aerosol depth is listed in both its forms.
      return isOneOf(key, {"visibility", "aerosol_optical_depth", "aq_aerosol_optical_depth", "direct_radiation",
                           "freezing_level_height", "boundary_layer_height", "temperature_80m", "temperature_120m",
                           "temperature_180m", "total_column_integrated_water_vapour", "vapour_pressure_deficit"});
    case WeatherForecastCategory::advanced:
      return isOneOf(base, {"uv_index", "uv_index_clear_sky", "cape", "convective_inhibition", "lifted_index",
                            "vapour_pressure_deficit", "freezing_level_height", "boundary_layer_height"}) ||
             base.ends_with("250hPa");
    case WeatherForecastCategory::basic:
      // The parts below are matched anywhere in the key, so an air-quality name containing one
      // would otherwise count as basic.
      if (key.starts_with("aq_")) return false;
      // temperature_250hPa matches through "temperature", so it is basic as well as advanced.
      return key == "weather_code" ||
             std::any_of(kBasicParts.begin(), kBasicParts.end(), [&](std::string_view part) { return has(key, part); }) ||
             isOneOf(key, {"rain", "showers", "snowfall", "snow_depth", "pressure_msl", "surface_pressure"});
  }
  // Reached only by a value that has no case above.
  return false;
}

WeatherMetricCell rawVariableCell(const ForecastHour& hour, std::string_view key, const VariableUnits& units) {
  const std::optional<double> raw = hour.variables.value(std::string(key));
  // NaN and infinities stop here, before the bar and colour code casts to int.
  if (!raw || !std::isfinite(*raw)) return WeatherMetricCell::empty();
  const std::string text = formatVariableValue(key, convertVariableValue(variableBaseKey(key), *raw, units));
  // With Fahrenheit selected, a raw 20 °C gives the text "68.0", while the bar is 35 / 55, rounded
  // to 64, and the colour is looked up for 20.
  return WeatherMetricCell{.valueText = text,
                           .shortText = text,
                           .icon = std::nullopt,
                           .barPercent = variableBarPercent(key, *raw),
                           .colour = variableColour(key, *raw)};
}

std::optional<double> dailyValueInKm(const ForecastHour& row, std::string_view key) {
  const std::optional<double> metres = row.variables.value(std::string(key));
  // A missing value stays missing instead of reading as 0 km; 24140 m gives 24.14.
  return metres ? std::optional<double>(*metres / 1000) : std::nullopt;
}

}  // namespace orvane::weather
