/*
 * Builds the row lists of the weather table, pairing a label and a drawing kind with a function
 * that makes the cell of one hour. The entry points take a category and a mode: numbers mode lists
 * variables by key, icons mode picks from fixed groups of rows. Building a list computes no cells;
 * the cell functions run later, when called with an hour. They hold copies of the units, colours
 * and texts they need, so a changed language, unit or palette shows once the lists are built
 * again. Daily rows work the same way on a day made into an hour row.
 */
#include "weather/forecast/weather_rows.h"

#include <utility>

#include "weather/forecast/core/daily_variable_label.h"
#include "weather/forecast/core/forecast_variables.h"
#include "weather/forecast/forecast_variable_descriptors.h"
#include "weather/forecast/ports.h"

namespace orvane::weather {

namespace {

using Kind = WeatherCellKind;
using CellOf = std::function<WeatherMetricCell(const ForecastHour&)>;

WeatherRowSpec row(std::string label, Kind kind, CellOf valueOf) {
  return WeatherRowSpec{std::move(label), kind, std::move(valueOf)};
}

// The photography values of an hour; none while no provider estimates them.
PhotographyRowValues photographyValues(const ForecastHour& hour) {
  // The port is read on each call, not when the row is built, so a provider that appears later
  // also serves existing rows. Ten of the twelve photography rows come through here, so drawing
  // one hour of them asks the provider ten times.
  const PhotographyRowValuesPort& port = photographyRowValuesPort.get();
  return port.valuesOf ? port.valuesOf(hour) : PhotographyRowValues{};
}

// The member pointer picks the estimate, so one function serves the five risk rows. It suits
// values where low is good: riskCell shrinks the bar as the value grows, so a risk of 20 gives a
// bar of 80.
CellOf photographyRisk(std::optional<double> PhotographyRowValues::* member) {
  return [member](const ForecastHour& hour) { return riskCell(photographyValues(hour).*member); };
}

// The counterpart for values whose bar should grow with them: a score of 70 gives a bar of 70.
CellOf photographyScore(std::optional<double> PhotographyRowValues::* member) {
  return [member](const ForecastHour& hour) { return scoreCell(photographyValues(hour).*member); };
}

std::vector<WeatherRowSpec> basicRows(const WeatherRowContext& c) {
  const std::vector<WeatherTableRowTitle> titles = basicWeatherRowTitles(c.messages, c.windUnit);
  // The cell functions capture these copies instead of c, which refers to the caller's context and
  // may be gone by the time a cell is drawn.
  const common::ThemePalette palette = c.palette;
  const common::UnitSystem units = c.unitSystem;
  const common::WindSpeedUnit wind = c.windUnit;
  // Joined to the titles by position, so the order here must be that of basicWeatherRowTitles.
  // Swapping two entries in one list alone would put values under the wrong label.
  const std::vector<CellOf> cells{
      [palette](const ForecastHour& h) { return weatherCodeCell(h, palette); },
      [](const ForecastHour& h) { return temperatureCell(h.apparentTemperature); },
      [](const ForecastHour& h) { return cloudPercentCell(h.cloudTotal); },
      [](const ForecastHour& h) { return riskCell(h.precipitationProbability); },
      [units](const ForecastHour& h) { return precipitationCell(h, units); },
      [wind](const ForecastHour& h) { return windCell(h.windGusts, wind); },
      [wind](const ForecastHour& h) { return windCell(h.windSpeed, wind); },
      [textColour = palette.text.value](const ForecastHour& h) {
        return windDirectionCell(h.windDirection, textColour);
      },
  };
  std::vector<WeatherRowSpec> rows;
  // The loop counts titles, so a title added without a cell here would index past the end of
  // cells.
  for (std::size_t i = 0; i < titles.size(); ++i) rows.push_back(row(titles[i].title, titles[i].kind, cells[i]));
  return rows;
}

// Kept apart from otherAdvancedRows because the full list places the air-quality rows between UV
// and the other advanced rows.
WeatherRowSpec uvRow(const WeatherRowContext& c) {
  return row(c.messages.message("weather_row_uv"), Kind::badge, [](const ForecastHour& h) { return uvCell(h.uvIndex); });
}

std::vector<WeatherRowSpec> otherAdvancedRows(const WeatherRowContext& c) {
  const common::ThemePalette palette = c.palette;
  const common::UnitSystem units = c.unitSystem;
  return {
      row(c.messages.message("weather_row_cape"), Kind::badge, [](const ForecastHour& h) { return capeCell(h.cape); }),
      row(c.messages.message("weather_row_convective"), Kind::convective,
          [palette](const ForecastHour& h) { return stormCloudCheckCell(h, palette); }),
      row(c.messages.message("weather_row_blh"), Kind::badge,
          [units](const ForecastHour& h) { return boundaryLayerCell(h.boundaryLayerHeight, units); }),
  };
}

std::vector<WeatherRowSpec> airQualityRows(const WeatherRowContext& c) {
  return {
      row(c.messages.message("weather_row_visibility"), Kind::badge,
          [units = c.unitSystem](const ForecastHour& h) { return visibilityCell(h.visibilityKm, units); }),
      row(c.messages.message("weather_row_air_quality"), Kind::airQualityBars, airQualityRowCell),
      row(c.messages.message("weather_row_aod"), Kind::badge, aodRowCell),
      row(c.messages.message("weather_row_us_aqi"), Kind::badge, [](const ForecastHour& h) { return usAqiCell(h.usAqi); }),
  };
}

std::vector<WeatherRowSpec> photographyRows(const WeatherRowContext& c) {
  // Capturing by reference is fine here, as the function is called only while the list is being
  // built and no cell keeps it.
  const auto label = [&](std::string_view key) { return c.messages.message(key); };
  using V = PhotographyRowValues;
  return {
      row(label("weather_row_lens_frost"), Kind::risk, photographyRisk(&V::lensFrost)),
      row(label("weather_row_camera_heat"), Kind::risk, photographyRisk(&V::cameraHeat)),
      row(label("weather_row_battery_freeze"), Kind::risk, photographyRisk(&V::batteryFreeze)),
      row(label("weather_row_tripod"), Kind::risk, photographyRisk(&V::tripodTip)),
      row(label("weather_row_drone"), Kind::risk, photographyRisk(&V::droneStall)),
      row(label("weather_row_contrail"), Kind::score, photographyScore(&V::contrail)),
      row(label("weather_row_fog"), Kind::score,
          [letters = fogKindLetters(c.messages)](const ForecastHour& h) {
            // The letters were looked up once when the row was built, so drawing an hour needs no
            // message lookup.
            return fogCell(photographyValues(h).lowFog, letters);
          }),
      row(label("weather_row_telephoto"), Kind::score, photographyScore(&V::telephotoClarity)),
      row(label("weather_row_vibrancy"), Kind::score, photographyScore(&V::colourVibrancy)),
      row(label("weather_row_instability"), Kind::score, photographyScore(&V::cloudInstability)),
      row(label("weather_row_seeing_7timer"), Kind::badge,
          [](const ForecastHour& h) { return oneToEightCell(h.seeing); }),
      row(label("weather_row_transparency_7timer"), Kind::badge,
          [](const ForecastHour& h) { return oneToEightCell(h.transparency); }),
  };
}

// Takes the second list by value so that a temporary can be passed in and its labels and functions
// moved over instead of copied.
void append(std::vector<WeatherRowSpec>& to, std::vector<WeatherRowSpec> rows) {
  for (WeatherRowSpec& row : rows) to.push_back(std::move(row));
}

// The air-quality keys of the hourly values are the answer's keys behind "aq_".
DailyWeatherRow dayRow(std::string key, std::string label, Kind kind, CellOf valueOf) {
  return DailyWeatherRow{std::move(key), row(std::move(label), kind, std::move(valueOf))};
}

}  // namespace

// basicWeatherRowTitles builds the same suffix on its own, so a change of its form has to be made
// in both places to keep hourly and daily wind labels alike.
std::string withWindUnit(const std::string& label, common::WindSpeedUnit unit) {
  return label + " (" + std::string(windUnitLabel(unit)) + ")";
}

// Fixes the order of the full list: 8 basic rows, 1 UV, 4 air-quality, 3 other advanced and 12
// photography rows, 28 in all.
std::vector<WeatherRowSpec> allHourlyIconRows(const WeatherRowContext& context) {
  std::vector<WeatherRowSpec> rows = basicRows(context);
  rows.push_back(uvRow(context));
  append(rows, airQualityRows(context));
  append(rows, otherAdvancedRows(context));
  append(rows, photographyRows(context));
  return rows;
}

std::vector<WeatherRowSpec> hourlyIconRows(const WeatherRowContext& context, WeatherForecastCategory category) {
  switch (category) {
    case WeatherForecastCategory::basic:
      return basicRows(context);
    case WeatherForecastCategory::photography:
      return photographyRows(context);
    case WeatherForecastCategory::airQuality:
      return airQualityRows(context);
    case WeatherForecastCategory::advanced: {
      std::vector<WeatherRowSpec> rows{uvRow(context)};
      append(rows, otherAdvancedRows(context));
      return rows;
    }
    // Leaves the switch for the return below, which also gives the function a result for a value
    // outside the listed categories.
    case WeatherForecastCategory::all:
      break;
  }
  return allHourlyIconRows(context);
}

WeatherRowSpec rawVariableRowSpec(const std::string& key) {
  // Read once and shared by the label and the cells, so the unit in the title and the numbers
  // under it agree. After a change of units the row must be built again.
  const VariableUnits units = currentVariableUnits();
  return row(variableLabel(key, units), Kind::badge,
             [key, units](const ForecastHour& h) { return rawVariableCell(h, key, units); });
}

bool rawVariableRowFilter(std::string_view key, WeatherForecastCategory category) {
  return rawVariableInCategory(key, category);
}

std::vector<WeatherRowSpec> rawHourlyRows(WeatherForecastCategory category) {
  std::vector<WeatherRowSpec> rows;
  for (const std::string& key : rawHourlyVariableKeys()) {
    if (rawVariableRowFilter(key, category)) rows.push_back(rawVariableRowSpec(key));
  }
  return rows;
}

WeatherMetricCell aodRowCell(const ForecastHour& hour) { return aerosolDepthCell(hour.aerosolOpticalDepth); }

WeatherMetricCell airQualityRowCell(const ForecastHour& hour) {
  // The last argument inverts the bar: 15 µg/m³ is 20 % of 75 and gives a bar of 80, and from 75
  // upwards the bar is empty. The text still shows the measured value.
  return percentOfMaxCell(hour.pm2_5, kPm25FullScale, true);
}

std::vector<WeatherRowSpec> hourlyRowsFor(const WeatherRowContext& context, WeatherForecastCategory category,
                                          WeatherForecastMode mode) {
  return mode == WeatherForecastMode::numbers ? rawHourlyRows(category) : hourlyIconRows(context, category);
}

std::vector<DailyWeatherRow> dailyWeatherRows(const WeatherRowContext& c) {
  const common::ThemePalette palette = c.palette;
  const common::WindSpeedUnit wind = c.windUnit;
  const common::UnitSystem units = c.unitSystem;
  const auto title = [&](std::string_view key) { return c.messages.message(key); };
  // Makes a reader for one daily key. The returned function owns its copy of the key, so it can
  // outlive this call inside a row.
  const auto value = [](std::string key) {
    return [key = std::move(key)](const ForecastHour& h) { return h.variables.value(key); };
  };
  const auto temperature = [&](std::string key, std::string_view titleKey) {
    // The key is copied into dayRow, not moved, because value(key) in the same call needs it too
    // and the order in which arguments are evaluated is not fixed.
    return dayRow(key, title(titleKey), Kind::badge,
                  [v = value(key)](const ForecastHour& h) { return temperatureCell(v(h)); });
  };
  const auto cloud = [&](std::string key, std::string_view titleKey) {
    return dayRow(key, title(titleKey), Kind::badge,
                  [v = value(key)](const ForecastHour& h) { return cloudPercentCell(v(h)); });
  };
  // Goes through dailyValueInKm instead of value, because visibilityCell expects kilometres.
  const auto visibility = [&](std::string key, std::string_view titleKey) {
    return dayRow(key, title(titleKey), Kind::badge,
                  [key, units](const ForecastHour& h) { return visibilityCell(dailyValueInKm(h, key), units); });
  };
  const auto precipitation = [&](std::string key, std::string_view titleKey) {
    return dayRow(key, title(titleKey), Kind::badge,
                  [v = value(key), units](const ForecastHour& h) { return precipitationCell(v(h), units); });
  };
  // For amounts without a cell function of their own; the bar is the share of fullScale. With 24
  // for the precipitation hours, 6 hours give a bar of 25.
  const auto amount = [&](std::string key, std::string_view titleKey, double fullScale) {
    return dayRow(key, title(titleKey), Kind::badge,
                  [v = value(key), fullScale](const ForecastHour& h) { return percentOfMaxCell(v(h), fullScale); });
  };
  const auto windRow = [&](std::string key, std::string_view titleKey) {
    return dayRow(key, withWindUnit(title(titleKey), wind), Kind::badge,
                  [v = value(key), wind](const ForecastHour& h) { return windCell(v(h), wind); });
  };
  // The weather code and wind direction rows read the hour's own fields, not its variables, so a
  // day row must have those fields filled as well. For these two the key only decides the
  // category.
  return {
      dayRow("weather_code", title("title_weather"), Kind::weatherCode,
             [palette](const ForecastHour& h) { return weatherCodeCell(h, palette); }),
      temperature("temperature_2m_max", "weather_day_temp_high"),
      temperature("temperature_2m_min", "weather_day_temp_low"),
      cloud("cloud_cover_max", "weather_day_cloud_max"),
      cloud("cloud_cover_min", "weather_day_cloud_min"),
      cloud("cloud_cover_mean", "weather_day_cloud_avg"),
      visibility("visibility_max", "weather_day_vis_max"),
      visibility("visibility_min", "weather_day_vis_min"),
      visibility("visibility_mean", "weather_day_vis_avg"),
      dayRow("uv_index_max", title("weather_row_uv"), Kind::badge,
             [v = value("uv_index_max")](const ForecastHour& h) { return uvCell(v(h)); }),
      precipitation("rain_sum", "weather_day_rain"),
      precipitation("showers_sum", "weather_day_showers"),
      amount("snowfall_sum", "weather_day_snow", 20),
      precipitation("precipitation_sum", "weather_row_precipitation"),
      amount("precipitation_hours", "weather_day_precip_hours", 24),
      dayRow("precipitation_probability_max", title("weather_row_precip_probability"), Kind::risk,
             [v = value("precipitation_probability_max")](const ForecastHour& h) { return riskCell(v(h)); }),
      windRow("wind_speed_10m_max", "weather_row_wind"),
      windRow("wind_gusts_10m_max", "weather_row_wind_gust"),
      dayRow("wind_direction_10m_dominant", title("weather_row_wind_direction"), Kind::windDirection,
             [textColour = palette.text.value](const ForecastHour& h) {
               return windDirectionCell(h.windDirection, textColour);
             }),
  };
}

std::function<bool(const DailyWeatherRow&)> isDailyWeatherRowInCategory(WeatherForecastCategory category) {
  // The category is captured by value, so the returned test can be kept after this call.
  return [category](const DailyWeatherRow& dayRow) { return isVariableInCategory(dayRow.key, category); };
}

std::vector<WeatherRowSpec> dailyNumberRows(WeatherForecastCategory category) {
  std::vector<WeatherRowSpec> rows;
  for (const std::string& key : forecastDailyVariables()) {
    if (!isVariableInCategory(key, category)) continue;
    rows.push_back(row(dailyVariableLabel(key), Kind::badge,
                       [key](const ForecastHour& h) { return dailyValueCell(h, key); }));
  }
  return rows;
}

std::vector<WeatherRowSpec> dailyWeatherRowsFor(const WeatherRowContext& context, WeatherForecastCategory category,
                                         WeatherForecastMode mode) {
  if (mode == WeatherForecastMode::numbers) return dailyNumberRows(category);
  std::vector<WeatherRowSpec> rows;
  const auto inCategory = isDailyWeatherRowInCategory(category);
  // Builds the whole daily list and then drops what is outside the category. Only the row is moved
  // out, after the test has read the key beside it.
  for (DailyWeatherRow& dayRow : dailyWeatherRows(context)) {
    if (inCategory(dayRow)) rows.push_back(std::move(dayRow.row));
  }
  return rows;
}

WeatherMetricCell dailyValueCell(const ForecastHour& row, std::string_view key) {
  return numberCell(row.variables.value(key));
}

}  // namespace orvane::weather
