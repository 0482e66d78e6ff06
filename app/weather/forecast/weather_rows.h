#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "common/settings/display_setting_types.h"
#include "common/settings/theme_palette.h"
#include "weather/forecast/core/point_forecast.h"
#include "weather/forecast/core/weather_forecast_category.h"
#include "weather/forecast/weather_table_cells.h"

namespace orvane::weather {

// How the weather table shows its rows: graphics (the default) or plain values.
enum class WeatherForecastMode { icons, numbers };

// One row of the weather table: its label, how its cells are drawn in the
// graphic mode and the cell of an hour (or of a day made into an hour row).
struct WeatherRowSpec {
  std::string label;
  WeatherCellKind iconKind = WeatherCellKind::badge;
  std::function<WeatherMetricCell(const ForecastHour&)> valueOf;
};

// A row of the daily timeline with the daily variable it shows.
struct DailyWeatherRow {
  std::string key;
  WeatherRowSpec row;
};

// What the rows read besides the hour: the messages of their labels, the
// display units and the palette of the status colours.
struct WeatherRowContext {
  const common::AppLocalizations& messages;
  common::WindSpeedUnit windUnit = common::WindSpeedUnit::kmh;
  common::UnitSystem unitSystem = common::UnitSystem::metric;
  common::ThemePalette palette{};
};

// The label with " (" and the wind unit and ")" after it.
std::string withWindUnit(const std::string& label, common::WindSpeedUnit unit);

// The graphic rows of a category; `all` gives allHourlyIconRows.
std::vector<WeatherRowSpec> hourlyIconRows(const WeatherRowContext& context, WeatherForecastCategory category);
// The basic rows, UV, the air-quality rows, the other advanced rows, then the
// photography rows: 28 rows.
std::vector<WeatherRowSpec> allHourlyIconRows(const WeatherRowContext& context);
// The badge row of a raw variable: titled by its fixed title with its unit,
// its cell the hour's value under the key in the display units of the time
// of the call ("--" without one).
WeatherRowSpec rawVariableRowSpec(const std::string& key);
// Whether a raw variable's row belongs to the category.
bool rawVariableRowFilter(std::string_view key, WeatherForecastCategory category);
// The raw rows of the numbers view: rawHourlyVariableKeys in the category,
// in list order.
std::vector<WeatherRowSpec> rawHourlyRows(WeatherForecastCategory category);

// The full-scale PM2.5 of the air-quality bar, µg/m³.
inline constexpr double kPm25FullScale = 75;
// The air-quality row's cell: the hour's PM2.5 against 75 µg/m³, inverted,
// so that clean air gives a full bar.
WeatherMetricCell airQualityRowCell(const ForecastHour& hour);
// The optical-depth row's cell of the hour.
WeatherMetricCell aodRowCell(const ForecastHour& hour);
// The numbers rows in numbers mode, else the graphic rows.
std::vector<WeatherRowSpec> hourlyRowsFor(const WeatherRowContext& context, WeatherForecastCategory category,
                                          WeatherForecastMode mode);

// The 19 summarised rows of the daily timeline, titled in the context's
// language: weather, high and low temperature, cloud max/min/avg, visibility
// max/min/avg, UV, rain, showers, snow, precipitation, precipitation hours,
// its probability, wind and gusts (with the wind unit), wind direction.
std::vector<DailyWeatherRow> dailyWeatherRows(const WeatherRowContext& context);
// Whether a daily row's key belongs to the category.
std::function<bool(const DailyWeatherRow&)> isDailyWeatherRowInCategory(WeatherForecastCategory category);
// One badge row per daily forecast key in the category, labelled by
// dailyVariableLabel.
std::vector<WeatherRowSpec> dailyNumberRows(WeatherForecastCategory category);
// The daily numbers rows in numbers mode, else the daily graphic rows of the category.
std::vector<WeatherRowSpec> dailyWeatherRowsFor(const WeatherRowContext& context, WeatherForecastCategory category,
                                         WeatherForecastMode mode);
// The plain value of a daily key of a day row.
WeatherMetricCell dailyValueCell(const ForecastHour& row, std::string_view key);

}  // namespace orvane::weather
