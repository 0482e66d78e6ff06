#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings/display_setting_types.h"
#include "weather/cards/core/weather_calendar_range.h"

namespace orvane::weather {

// One tile of the calendar day's metric grid.
struct WeatherMetricRow {
  std::string label{};
  std::string value{};
  std::optional<std::string> detail{};

  friend bool operator==(const WeatherMetricRow&, const WeatherMetricRow&) = default;
};

// The form a few fixed labels of the grid and the chart legend take: they are
// written in English, simplified and traditional Chinese only.
enum class FixedLabelForm { english, simplified, traditional };

// The form for a locale: Chinese ("zh" after deprecated codes are replaced)
// in the Hant script traditional, other Chinese simplified, every other
// language English.
FixedLabelForm localizedFixedLabel(std::string_view language, std::string_view script);

// A fixed label in its three forms.
struct FixedLabelTexts {
  std::string_view english;
  std::string_view simplified;
  std::string_view traditional;
};
std::string fixedLabel(const FixedLabelTexts& texts, FixedLabelForm form);

// What the grid's texts depend on besides the hours: the display units, the
// form of the fixed labels and the three catalogue labels.
struct WeatherMetricFormat {
  common::UnitSystem unitSystem = common::UnitSystem::metric;
  common::WindSpeedUnit windUnit = common::WindSpeedUnit::kmh;
  common::PressureUnit pressureUnit = common::PressureUnit::hpa;
  FixedLabelForm labels = FixedLabelForm::english;
  std::string visibilityLabel{};     // "weather_row_visibility"
  std::string dewPointLabel{};       // "text_dew_point"
  std::string precipitationLabel{};  // "calx_precipitation"
};

// The aggregates of one field over the hours, skipping none values; none
// when no hour has one. Directions are averaged as plain numbers.
using HourField = std::optional<double> WeatherCalendarHour::*;
std::optional<double> minOfHours(const std::vector<WeatherCalendarHour>& hours, HourField field);
std::optional<double> maxOfHours(const std::vector<WeatherCalendarHour>& hours, HourField field);
std::optional<double> sumOfHours(const std::vector<WeatherCalendarHour>& hours, HourField field);
std::optional<double> meanOfHours(const std::vector<WeatherCalendarHour>& hours, HourField field);

// The span texts: one text when both ends read the same, else both joined
// by " ~ ".
std::string formatPercentSpan(double low, double high);
std::string formatTemperatureSpan(double low, double high);  // °C as delivered, not converted
std::string formatWindSpan(double lowKmh, double highKmh, common::WindSpeedUnit unit);
std::string formatPressureSpan(double lowHpa, double highHpa, common::PressureUnit unit);
// "1.2 mm", "12 mm"; US customary "0.05 in".
std::string formatPrecipitationAmount(double millimetres, common::UnitSystem units);
// "1.2 cm"; US customary "0.5 in".
std::string formatSnowfall(double centimetres, common::UnitSystem units);
// "NW 337°": the nearest of the eight compass points and the whole degrees.
std::string formatCompassDirection(double degrees);

// The grid's tiles of the hours, in the fixed order clouds, visibility,
// temperature, humidity, precipitation, wind, pressure; a metric without
// data is left out. The visibility is written by the shared distance
// formatter, which follows the display settings' unit system.
std::vector<WeatherMetricRow> weatherMetricRows(const std::vector<WeatherCalendarHour>& hours,
                                                const WeatherMetricFormat& format);

}  // namespace orvane::weather
