/*
 * Checks a table of hourly forecast variables through the functions that read it: labels,
 * converted values and their texts, bar lengths, colours, categories and finished cells. Each test
 * runs a list of cases through free functions that find a variable by its string key. Raw values
 * are metric; display units come in separately as a VariableUnits, which bars and colours do not
 * take. The first and last tests also fix the order and number of the variables, so adding one to
 * the table means updating both. No state is shared between tests apart from the two constant unit
 * sets.
 */
#include "weather/forecast/forecast_variable_descriptors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "weather/forecast/weather_rows.h"

namespace orvane::weather {
namespace {

using common::PressureUnit;
using common::TemperatureUnit;
using common::UnitSystem;
using common::WindSpeedUnit;
using Category = WeatherForecastCategory;

// The default members of VariableUnits have to mean °C, hPa, km/h and metric lengths, because the
// metric expectations below set nothing explicitly.
const VariableUnits kMetric{};
// There is no field for lengths here: with these four set, mm and cm turn into in, and m into ft,
// while kPa, W/m² and µg/m³ stay as they are.
const VariableUnits kUs{.unitSystem = UnitSystem::us,
                        .temperatureUnit = TemperatureUnit::fahrenheit,
                        .pressureUnit = PressureUnit::inHg,
                        .windSpeedUnit = WindSpeedUnit::mph};

// Every row's label with metric units and with US units, °F, inHg and mph.
TEST(ForecastVariableDescriptors, LabelsAndUnitsOfEveryRow) {
  // The rows stand in the order of rawHourlyVariableKeys(), since the loop compares the two lists
  // by index. A variable inserted in the middle of the table must go in the same place here, or
  // each row after it fails.
  const struct {
    const char* key;
    const char* metric;
    const char* us;
  } rows[] = {
      {"weather_code", "Weather (wmo code)", "Weather (wmo code)"},
      {"temperature_2m", "Temperature (°C)", "Temperature (°F)"},
      {"apparent_temperature", "Apparent Temperature (°C)", "Apparent Temperature (°F)"},
      {"relative_humidity_2m", "Relative Humidity (%)", "Relative Humidity (%)"},
      {"dew_point_2m", "Dew Point (°C)", "Dew Point (°F)"},
      {"wet_bulb_temperature_2m", "Wet-bulb Temperature (°C)", "Wet-bulb Temperature (°F)"},
      {"precipitation_probability", "Precipitation Probability (%)", "Precipitation Probability (%)"},
      {"precipitation", "Precipitation (mm)", "Precipitation (in)"},
      {"rain", "Rain (mm)", "Rain (in)"},
      {"showers", "Showers (mm)", "Showers (in)"},
      {"snowfall", "Snowfall (cm)", "Snowfall (in)"},
      {"snow_depth", "Snow Depth (m)", "Snow Depth (ft)"},
      {"evapotranspiration", "Evapotranspiration (mm)", "Evapotranspiration (in)"},
      {"et0_fao_evapotranspiration", "ET₀ FAO Evapotranspiration (mm)", "ET₀ FAO Evapotranspiration (in)"},
      {"total_column_integrated_water_vapour", "Total Column Water Vapour (mm)", "Total Column Water Vapour (in)"},
      {"pressure_msl", "Sea Level Pressure (hPa)", "Sea Level Pressure (inHg)"},
      {"surface_pressure", "Surface Pressure (hPa)", "Surface Pressure (inHg)"},
      {"cloud_cover", "Cloud Cover (%)", "Cloud Cover (%)"},
      {"cloud_cover_low", "Low Cloud Cover (%)", "Low Cloud Cover (%)"},
      {"cloud_cover_mid", "Medium Cloud Cover (%)", "Medium Cloud Cover (%)"},
      {"cloud_cover_high", "High Cloud Cover (%)", "High Cloud Cover (%)"},
      {"visibility", "Visibility (m)", "Visibility (ft)"},
      {"wind_speed_10m", "Wind Speed (km/h)", "Wind Speed (mph)"},
      {"wind_speed_80m", "Wind Speed at 80m (km/h)", "Wind Speed at 80m (mph)"},
      {"wind_speed_120m", "Wind Speed at 120m (km/h)", "Wind Speed at 120m (mph)"},
      {"wind_speed_180m", "Wind Speed at 180m (km/h)", "Wind Speed at 180m (mph)"},
      {"wind_direction_10m", "Wind Direction (°)", "Wind Direction (°)"},
      {"wind_direction_80m", "Wind Direction at 80m (°)", "Wind Direction at 80m (°)"},
      {"wind_direction_120m", "Wind Direction at 120m (°)", "Wind Direction at 120m (°)"},
      {"wind_direction_180m", "Wind Direction at 180m (°)", "Wind Direction at 180m (°)"},
      {"wind_gusts_10m", "Wind Gusts (km/h)", "Wind Gusts (mph)"},
      {"temperature_80m", "Temperature at 80m (°C)", "Temperature at 80m (°F)"},
      {"temperature_120m", "Temperature at 120m (°C)", "Temperature at 120m (°F)"},
      {"temperature_180m", "Temperature at 180m (°C)", "Temperature at 180m (°F)"},
      {"uv_index", "UV Index", "UV Index"},
      {"uv_index_clear_sky", "Clear Sky UV Index", "Clear Sky UV Index"},
      {"direct_radiation", "Direct Radiation (W/m²)", "Direct Radiation (W/m²)"},
      {"cape", "CAPE (J/kg)", "CAPE (J/kg)"},
      {"convective_inhibition", "Convective Inhibition (J/kg)", "Convective Inhibition (J/kg)"},
      {"lifted_index", "Lifted Index", "Lifted Index"},
      {"vapour_pressure_deficit", "Vapour Pressure Deficit (kPa)", "Vapour Pressure Deficit (kPa)"},
      {"freezing_level_height", "Freezing Level Height (m)", "Freezing Level Height (ft)"},
      {"boundary_layer_height", "Boundary Layer Height (m)", "Boundary Layer Height (ft)"},
      {"temperature_250hPa", "Temperature at 250hPa (°C)", "Temperature at 250hPa (°F)"},
      {"relative_humidity_250hPa", "Relative Humidity at 250hPa (%)", "Relative Humidity at 250hPa (%)"},
      {"wind_speed_250hPa", "Wind Speed at 250hPa (km/h)", "Wind Speed at 250hPa (mph)"},
      {"wind_direction_250hPa", "Wind Direction at 250hPa (°)", "Wind Direction at 250hPa (°)"},
      {"geopotential_height_250hPa", "Geopotential Height at 250hPa (m)", "Geopotential Height at 250hPa (ft)"},
      {"aq_pm10", "PM₁₀ (µg/m³)", "PM₁₀ (µg/m³)"},
      {"aq_pm2_5", "PM₂.₅ (µg/m³)", "PM₂.₅ (µg/m³)"},
      {"aq_dust", "Dust (µg/m³)", "Dust (µg/m³)"},
      {"aq_aerosol_optical_depth", "Aerosol Optical Depth", "Aerosol Optical Depth"},
      {"aq_us_aqi", "US AQI", "US AQI"},
  };
  const auto& keys = rawHourlyVariableKeys();
  // This has to be an ASSERT: the loop is bounded by keys.size() but also indexes `rows`, so with
  // more keys than rows it would read past the end of the array.
  ASSERT_EQ(keys.size(), std::size(rows));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i], rows[i].key);
    EXPECT_EQ(variableLabel(rows[i].key, kMetric), rows[i].metric);
    EXPECT_EQ(variableLabel(rows[i].key, kUs), rows[i].us);
  }
  // A key outside the table still gets a label: the key itself with its underscores turned into
  // spaces, without capitals or a unit.
  EXPECT_EQ(variableLabel("sunshine_duration", kMetric), "sunshine duration");
  // Only the wind unit is set, so this also shows that it can be chosen independently of the unit
  // system.
  const VariableUnits beaufort{.windSpeedUnit = WindSpeedUnit::beaufort};
  EXPECT_EQ(variableLabel("wind_gusts_10m", beaufort), "Wind Gusts (Bft)");
}

TEST(ForecastVariableDescriptors, ValuesInDisplayUnitsAndTheirTexts) {
  const VariableUnits knots{.windSpeedUnit = WindSpeedUnit::knots};
  // The number of decimals depends on the size of the value as well as on the variable. For
  // precipitation, 104.4 becomes "104", 12.0 keeps its decimal as "12.0", and below ten trailing
  // zeros go, so 3.0 is "3" while 0.05 keeps both digits. Size ignores the sign: -40 °C is -40 °F
  // and reads "-40.0". Whole-number variables round halves up, 180.5 to "181" and 42.5 to "43";
  // rounding to even would give 180 and 42.
  const struct {
    const char* key;
    // In the unit the data arrives in, whatever `units` says: 25.4 mm of precipitation and 2.54 cm
    // of snow both come out as 1 inch, and 90 km/h divided by 1.852 gives 48.6 knots.
    double raw;
    VariableUnits units;
    const char* text;
  } cases[] = {
      {"precipitation", 0.25, kMetric, "0.25"},
      {"precipitation", 12.0, kMetric, "12.0"},
      {"precipitation", 104.4, kMetric, "104"},
      {"precipitation", 2.5, kMetric, "2.5"},
      {"precipitation", 3.0, kMetric, "3"},
      {"precipitation", 0.05, kMetric, "0.05"},
      {"precipitation", 25.4, kUs, "1"},
      {"snowfall", 2.54, kUs, "1"},
      {"wind_gusts_10m", 90, knots, "48.6"},
      {"temperature_2m", 100, kUs, "212"},
      {"dew_point_2m", -40, kUs, "-40.0"},
      {"pressure_msl", 1013.25, kUs, "29.9"},
      {"vapour_pressure_deficit", 1.234, kUs, "1.23"},
      {"visibility", 1000, kUs, "3281"},
      {"wind_direction_10m", 180.5, kMetric, "181"},
      {"weather_code", 3, kMetric, "3"},
      {"aq_us_aqi", 42.5, kMetric, "43"},
      {"aq_pm2_5", 7.1, kUs, "7.1"},
      {"cape", 0, kMetric, "0"},
  };
  for (const auto& c : cases) {
    // Conversion goes first and is looked up by the base key; the formatter then receives the key
    // as it stands together with the converted number. The decimals therefore follow the displayed
    // value: 1000 m is formatted as 3280.84 ft and rounds to "3281".
    EXPECT_EQ(formatVariableValue(c.key, convertVariableValue(variableBaseKey(c.key), c.raw, c.units)), c.text)
        << c.key << " " << c.raw;
  }
}

TEST(ForecastVariableDescriptors, BarsAndColoursOfRawValues) {
  // Several bars are 100 minus the penalty tested further down. Visibility of 5000 m lies a sixth
  // of the way from 4000 m (penalty 40) to 10000 m (penalty 20), so its penalty is about 36.7 and
  // the bar 63. Others are a share of a full scale: UV 5.5 gives 50 and 12 stops at 100, CAPE 1000
  // gives 25 and 5000 stops at 100. Colours change in steps, so AQI 100 and 101 share the bar 70
  // but not the colour.
  const struct {
    const char* key;
    double raw;
    // No bar is different from an empty one: visibility of 100 m has a bar of 0, whereas wind
    // gusts have none. Bar and colour are also independent, as low cloud cover has only a bar and
    // boundary layer height only a colour.
    std::optional<int> bar;
    std::optional<std::uint32_t> colour;
  } cases[] = {
      {"temperature_2m", -15, 0, temperatureColour(-15)},
      {"temperature_2m", 40, 100, temperatureColour(40)},
      {"temperature_2m", 50, 100, temperatureColour(50)},
      {"cloud_cover_low", 42.4, 42, std::nullopt},
      {"visibility", 100, 0, 0xFFD32F2F},
      {"visibility", 500, 10, 0xFFD32F2F},
      {"visibility", 5000, 63, 0xFFFFA500},
      {"visibility", 25001, 100, 0xFF00C800},
      {"uv_index", 5.5, 50, 0xFFFFA500},
      {"uv_index", 12, 100, 0xFF800080},
      {"aq_us_aqi", 100, 70, 0xFFFFFF00},
      {"aq_us_aqi", 101, 70, 0xFFFF7E00},
      {"aq_us_aqi", 150, 50, 0xFFFF7E00},
      {"aq_aerosol_optical_depth", 0.5, 60, 0xFFAAB7BD},
      {"cape", 0, 0, 0xFF00B0F0},
      {"cape", 49, 1, 0xFF00ACC1},
      {"cape", 1000, 25, 0xFFFF9800},
      {"cape", 5000, 100, 0xFFD32F2F},
      {"boundary_layer_height", 299, std::nullopt, 0xFFD32F2F},
      {"boundary_layer_height", 4000, std::nullopt, 0xFF388E3C},
      {"wind_gusts_10m", 90, std::nullopt, windColour(90)},
      {"precipitation", 3, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(variableBarPercent(c.key, c.raw), c.bar) << c.key << " " << c.raw;
    EXPECT_EQ(variableColour(c.key, c.raw), c.colour) << c.key << " " << c.raw;
  }
  // 90 km/h are 48.6 kn, between the wind scale's stops 46 and 51.
  EXPECT_NE(windColour(90), 0xFFE7D7D7u);
  // The gust case above compares variableColour with windColour itself and so can't tell whether
  // the scale is right. These two checks ask for a colour that differs from both constants, which
  // a blend between the stops gives and a snap to either one would not.
  EXPECT_NE(windColour(90), 0xFFDBD487u);
}

TEST(ForecastVariableDescriptors, PenaltiesOnBothSidesOfTheirBands) {
  // Penalties run in straight lines between the band limits: 25 is halfway from 0 to 50 and costs
  // 5 of 10, and 250 is halfway from 200 to 300 and costs 80, between 70 and 90. 101 works out at
  // 30.4 and rounds to 30. From 500 on the penalty stays at 100.
  const std::pair<int, int> aqi[] = {{0, 0}, {25, 5}, {50, 10}, {100, 30}, {101, 30}, {150, 50},
                                     {200, 70}, {250, 80}, {300, 90}, {400, 95}, {500, 100}, {900, 100}};
  for (const auto& [value, penalty] : aqi) EXPECT_EQ(usAqiPenalty(value), penalty) << value;
  // 0.2 lies halfway between 0.1 (no penalty) and 0.3 (20) and gives 10. Above 1.5 the result
  // stays at 100.
  const std::pair<double, int> aod[] = {{0.1, 0}, {0.2, 10}, {0.3, 20}, {0.5, 40}, {0.8, 60},
                                        {1.2, 80}, {1.5, 100}, {1.6, 100}};
  for (const auto& [value, penalty] : aod) EXPECT_EQ(aerosolOpticalDepthPenalty(value), penalty) << value;
  // NaN compares false with any limit, so it matches no band by comparison; the expected result is
  // the worst penalty, not zero.
  EXPECT_EQ(aerosolOpticalDepthPenalty(std::numeric_limits<double>::quiet_NaN()), 100);
  // This scale runs the other way: the penalty falls as the distance in metres grows, from 100 at
  // 100 m to 0 at 25000 m.
  const std::pair<double, int> visibility[] = {{100, 100}, {500, 90},  {1000, 75}, {2000, 60},
                                               {4000, 40}, {10000, 20}, {20000, 5}, {25000, 0}};
  for (const auto& [value, penalty] : visibility) EXPECT_EQ(visibilityPenalty(value), penalty) << value;
}

TEST(ForecastVariableDescriptors, CategoriesOfTheKeys) {
  const struct {
    const char* key;
    // The categories overlap and do not cover the whole table. Visibility counts for both
    // photography and air quality, while the two evapotranspiration variables belong to none of
    // the four and so can be reached only through Category::all.
    bool basic, photography, airQuality, advanced;
  } cases[] = {
      {"evapotranspiration", false, false, false, false},
      {"et0_fao_evapotranspiration", false, false, false, false},
      {"geopotential_height_250hPa", false, false, false, true},
      {"temperature_80m", true, true, false, false},
      {"temperature_250hPa", true, false, false, true},
      {"visibility", false, true, true, false},
      {"aq_aerosol_optical_depth", false, true, true, false},
      {"aq_pm10", false, false, true, false},
      {"weather_code", true, false, false, false},
      {"snow_depth", true, false, false, false},
      {"vapour_pressure_deficit", false, true, false, true},
      {"direct_radiation", false, true, false, false},
      {"uv_index", false, false, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(rawVariableInCategory(c.key, Category::all)) << c.key;
    EXPECT_EQ(rawVariableInCategory(c.key, Category::basic), c.basic) << c.key;
    EXPECT_EQ(rawVariableInCategory(c.key, Category::photography), c.photography) << c.key;
    EXPECT_EQ(rawVariableInCategory(c.key, Category::airQuality), c.airQuality) << c.key;
    EXPECT_EQ(rawVariableInCategory(c.key, Category::advanced), c.advanced) << c.key;
  }
}

TEST(ForecastVariableDescriptors, CellsOfAnHour) {
  // Only rain and temperature are set, which leaves snowfall as the missing variable for the empty
  // cell below.
  ForecastHour hour;
  hour.variables.set("rain", 0.25);
  hour.variables.set("temperature_2m", 40);
  EXPECT_EQ(rawVariableCell(hour, "rain", kMetric),
            (WeatherMetricCell{.valueText = "0.25", .shortText = "0.25", .icon = std::nullopt, .barPercent = std::nullopt,
                              .colour = std::nullopt}));
  // Text and bar use different numbers: the text shows 40 °C converted to 104 °F, while bar and
  // colour are taken from the raw 40. Passing the converted value to them would make the look of a
  // cell depend on the chosen units.
  EXPECT_EQ(rawVariableCell(hour, "temperature_2m", kUs),
            (WeatherMetricCell{.valueText = "104", .shortText = "104", .barPercent = 100, .colour = temperatureColour(40)}));
  EXPECT_EQ(rawVariableCell(hour, "snowfall", kMetric), WeatherMetricCell::empty());

  const common::ThemePalette palette{};
  // Code 100 checks the fallback icon, which 56 and 57 share. The other codes each stand for a
  // group with an icon of its own.
  const std::pair<int, const char*> icons[] = {
      {0, "wb_sunny_outlined"}, {2, "wb_cloudy_outlined"},    {3, "cloud_outlined"}, {48, "foggy"},
      {56, "cloud_queue"},      {57, "cloud_queue"},          {67, "grain_rounded"}, {86, "ac_unit_rounded"},
      {99, "thunderstorm_outlined"}, {100, "cloud_queue"},
  };
  for (const auto& [code, icon] : icons) {
    // The code is a field of the hour and not an entry in `variables`, so the same hour can be
    // reused for each case.
    hour.weatherCode = code;
    const WeatherMetricCell cell = weatherCodeCell(hour, palette);
    EXPECT_EQ(cell.icon, std::optional<std::string>(icon)) << code;
    EXPECT_EQ(cell.shortText, std::to_string(code));
    EXPECT_EQ(cell.valueText, std::to_string(code));
  }
  ForecastHour day;
  day.variables.set("visibility_min", 2500);
  // Metres are divided by 1000, so 2500 becomes 2.5. A key that was not set gives no value instead
  // of 0, which would read as no visibility at all.
  EXPECT_EQ(dailyValueInKm(day, "visibility_min"), 2.5);
  EXPECT_EQ(dailyValueInKm(day, "visibility_max"), std::nullopt);
}

TEST(ForecastVariableDescriptors, NumbersModeRowsFollowTheCategory) {
  const std::vector<WeatherRowSpec> rows = rawHourlyRows(Category::photography);
  // An ASSERT, because front() and back() on an empty vector are undefined.
  ASSERT_EQ(rows.size(), 10u);
  // The rows keep the order of the table, so first and last are its first and last photography
  // variables. No units are passed, and the label comes out metric.
  EXPECT_EQ(rows.front().label, "Total Column Water Vapour (mm)");
  EXPECT_EQ(rows.back().label, "Aerosol Optical Depth");
  for (const WeatherRowSpec& row : rows) EXPECT_EQ(row.iconKind, WeatherCellKind::badge);
  // The same 53 variables as in the label test; this number has to change along with that list.
  EXPECT_EQ(rawHourlyRows(Category::all).size(), 53u);
}

}  // namespace
}  // namespace orvane::weather
