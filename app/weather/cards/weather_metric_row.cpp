/*
 * Turns a day's hourly values into the labelled text rows of the metric tiles. weatherMetricRows
 * reduces each field to a minimum, maximum, sum or mean over the hours that have a value, then
 * passes the numbers in metric units to the format functions, which convert and round them. A
 * quantity without data gives no row, and a row whose main value is missing shows "--" or a
 * related quantity. The order in which rows are pushed is the order of the tiles.
 */
#include "weather/cards/weather_metric_row.h"

#include <array>
#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "common/format/length_formatters.h"
#include "common/format/value_formatters.h"
#include "common/l10n/legacy_language_codes.h"

namespace orvane::weather {
namespace {

constexpr double kInHgPerHpa = 0.0295299830714;
constexpr const char* kDetailSeparator = "  ·  ";

// The texts of each entry stand in the order English, simplified Chinese, traditional Chinese;
// fixedLabel picks one by the form.
constexpr FixedLabelTexts kClouds{"Clouds", "云量", "雲量"};
constexpr FixedLabelTexts kTemperature{"Temperature", "温度", "溫度"};
constexpr FixedLabelTexts kFeels{"Feels", "体感", "體感"};
constexpr FixedLabelTexts kHumidity{"Humidity", "湿度", "濕度"};
constexpr FixedLabelTexts kWetBulb{"Wet bulb", "湿球", "濕球"};
constexpr FixedLabelTexts kRain{"Rain", "雨", "雨"};
constexpr FixedLabelTexts kSnow{"Snow", "雪", "雪"};
constexpr FixedLabelTexts kWind{"Wind", "风", "風"};
constexpr FixedLabelTexts kGust{"Gust", "阵风", "陣風"};
constexpr FixedLabelTexts kPressure{"Pressure", "气压", "氣壓"};
constexpr FixedLabelTexts kSurface{"Surface", "地面", "地面"};

// Compares the finished texts and not the numbers, so values that round alike show once: 40.2 and
// 40.4 both read "40" and give "40", not "40 ~ 40".
std::string span(const std::string& low, const std::string& high) { return low == high ? low : low + " ~ " + high; }

std::string whole(double value) { return base::roundedText(value); }

std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

// No parts give no detail at all instead of an empty text, for which the grid would still reserve
// a gap and a line.
std::optional<std::string> detailOf(const std::vector<std::string>& parts, const char* separator) {
  if (parts.empty()) return std::nullopt;
  return joined(parts, separator);
}

// Starts from the first value present instead of from zero, so missing hours do not pull a minimum
// down. The hours none, 3, 5 give a minimum of 3 and a sum of 8; if no hour has a value, the
// result is none.
template <typename Combine>
std::optional<double> fold(const std::vector<WeatherCalendarHour>& hours, HourField field, Combine combine) {
  std::optional<double> result;
  for (const WeatherCalendarHour& hour : hours) {
    const std::optional<double>& value = hour.*field;
    if (!value) continue;
    result = result ? combine(*result, *value) : *value;
  }
  return result;
}

// A missing sum and a sum of zero both count as not positive.
bool positive(const std::optional<double>& value) { return value && *value > 0; }

}  // namespace

FixedLabelForm localizedFixedLabel(std::string_view language, std::string_view script) {
  // The script matters for Chinese only. Any script other than exactly "Hant", an empty one
  // included, gives the simplified form.
  if (common::canonicalLanguageCode(language) != "zh") return FixedLabelForm::english;
  return script == "Hant" ? FixedLabelForm::traditional : FixedLabelForm::simplified;
}

std::string fixedLabel(const FixedLabelTexts& texts, FixedLabelForm form) {
  switch (form) {
    // English leaves the switch for the return below, which also serves a form outside the listed
    // cases.
    case FixedLabelForm::english: break;
    case FixedLabelForm::simplified: return std::string(texts.simplified);
    case FixedLabelForm::traditional: return std::string(texts.traditional);
  }
  return std::string(texts.english);
}

std::optional<double> minOfHours(const std::vector<WeatherCalendarHour>& hours, HourField field) {
  return fold(hours, field, [](double a, double b) { return std::min(a, b); });
}

std::optional<double> maxOfHours(const std::vector<WeatherCalendarHour>& hours, HourField field) {
  return fold(hours, field, [](double a, double b) { return std::max(a, b); });
}

std::optional<double> sumOfHours(const std::vector<WeatherCalendarHour>& hours, HourField field) {
  return fold(hours, field, [](double a, double b) { return a + b; });
}

std::optional<double> meanOfHours(const std::vector<WeatherCalendarHour>& hours, HourField field) {
  const std::optional<double> sum = sumOfHours(hours, field);
  // A sum exists only if at least one hour had a value, so the count below cannot be zero. Hours
  // of 2, none and 4 give 6 / 2 = 3, as the missing hour is not counted.
  if (!sum) return std::nullopt;
  std::size_t count = 0;
  for (const WeatherCalendarHour& hour : hours) count += (hour.*field).has_value();
  return *sum / static_cast<double>(count);
}

std::string formatPercentSpan(double low, double high) { return span(whole(low), whole(high)) + "%"; }

std::string formatTemperatureSpan(double low, double high) {
  const std::string a = whole(low);
  const std::string b = whole(high);
  // Each end carries its own degree sign, as in "12° ~ 18°", so span with a single trailing unit
  // does not fit here. Ends that round alike still collapse to one.
  return a == b ? a + "°" : a + "° ~ " + b + "°";
}

std::string formatWindSpan(double lowKmh, double highKmh, common::WindSpeedUnit unit) {
  // One m/s is 3.6 km/h, so whole numbers would be coarse in that unit; it keeps one decimal and
  // the others none.
  const int decimals = unit == common::WindSpeedUnit::ms ? 1 : 0;
  const auto text = [&](double kmh) { return base::fixedTextTiesAway(common::convertWindSpeed(unit, kmh), decimals); };
  const char* label = "km/h";
  switch (unit) {
    case common::WindSpeedUnit::kmh: label = "km/h"; break;
    case common::WindSpeedUnit::ms: label = "m/s"; break;
    case common::WindSpeedUnit::mph: label = "mph"; break;
    case common::WindSpeedUnit::knots: label = "kn"; break;
    case common::WindSpeedUnit::beaufort: label = "Bft"; break;
  }
  return span(text(lowKmh), text(highKmh)) + " " + label;
}

std::string formatPressureSpan(double lowHpa, double highHpa, common::PressureUnit unit) {
  const bool inHg = unit == common::PressureUnit::inHg;
  const auto text = [&](double hpa) {
    // Standard pressure, 1013.25 hPa, gives 29.92 inHg. An inch of mercury is about 34 hPa, so two
    // decimals are needed to show a change that whole hPa already show.
    return base::fixedTextTiesAway(inHg ? hpa * kInHgPerHpa : hpa, inHg ? 2 : 0);
  };
  return span(text(lowHpa), text(highHpa)) + (inHg ? " inHg" : " hPa");
}

std::string formatPrecipitationAmount(double millimetres, common::UnitSystem units) {
  const bool us = units == common::UnitSystem::us;
  const double amount = us ? millimetres / 25.4 : millimetres;
  // The decimals depend on the converted amount, not on the millimetres. 12.4 mm reads "12 mm" and
  // 3.25 mm keeps one decimal; in US units 5.08 mm is 0.2 in and reads "0.20 in".
  const int decimals = amount >= 10 ? 0 : (us ? 2 : 1);
  return base::fixedTextTiesAway(amount, decimals) + (us ? " in" : " mm");
}

std::string formatSnowfall(double centimetres, common::UnitSystem units) {
  // Snowfall comes in centimetres, unlike the millimetres of the other amounts, hence 2.54 and not
  // 25.4: 5.08 cm reads "2.0 in".
  if (units == common::UnitSystem::us) return base::fixedTextTiesAway(centimetres / 2.54, 1) + " in";
  return base::fixedTextTiesAway(centimetres, 1) + " cm";
}

std::string formatCompassDirection(double degrees) {
  static constexpr std::array<const char*, 8> kPoints{"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  // fmod keeps the sign of its input, so a negative angle is moved up by a full turn: -90 becomes
  // 270 and gives index 6, "W".
  double turned = std::fmod(degrees, 360.0);
  if (turned < 0) turned += 360.0;
  // Each point covers 45° around its own direction. The remainder brings the last half sector back
  // to north: 350 / 45 is about 7.8, rounds to 8 and becomes 0, "N".
  const auto index = static_cast<std::size_t>(std::llround(turned / 45.0) % 8);
  return std::string(kPoints[index]) + " " + whole(degrees) + "°";
}

std::vector<WeatherMetricRow> weatherMetricRows(const std::vector<WeatherCalendarHour>& hours,
                                                const WeatherMetricFormat& format) {
  using H = WeatherCalendarHour;
  const auto label = [&](const FixedLabelTexts& texts) { return fixedLabel(texts, format.labels); };
  const auto low = [&](HourField field) { return minOfHours(hours, field); };
  const auto high = [&](HourField field) { return maxOfHours(hours, field); };
  std::vector<WeatherMetricRow> rows;

  // Both ends come from the same hours and field, so they are present or absent together; the
  // paired tests here and below guard the dereferences.
  if (const auto a = low(&H::cloudCover), b = high(&H::cloudCover); a && b) {
    rows.push_back({label(kClouds), formatPercentSpan(*a, *b), std::nullopt});
  }

  const auto visibilityLow = low(&H::visibility), visibilityHigh = high(&H::visibility);
  const auto aerosolLow = low(&H::aerosolOpticalDepth), aerosolHigh = high(&H::aerosolOpticalDepth);
  // Either quantity is enough for a row. With aerosol data alone, the value stays "--" and the
  // detail carries the AOD.
  if (visibilityLow || aerosolLow) {
    WeatherMetricRow row{format.visibilityLabel, "--", std::nullopt};
    if (visibilityLow && visibilityHigh) {
      row.value = span(common::formatDistanceMeters(*visibilityLow), common::formatDistanceMeters(*visibilityHigh));
    }
    if (aerosolLow && aerosolHigh) {
      row.detail = "AOD " + span(base::fixedTextTiesAway(*aerosolLow, 2), base::fixedTextTiesAway(*aerosolHigh, 2));
    }
    rows.push_back(std::move(row));
  }

  const auto tLow = low(&H::temperature), tHigh = high(&H::temperature);
  const auto feelsLow = low(&H::apparentTemperature), feelsHigh = high(&H::apparentTemperature);
  if (tLow || tHigh || feelsLow) {
    WeatherMetricRow row{label(kTemperature), "--", std::nullopt};
    if (tLow && tHigh) {
      row.value = formatTemperatureSpan(*tLow, *tHigh);
    } else if (feelsLow && feelsHigh) {
      row.value = formatTemperatureSpan(*feelsLow, *feelsHigh);
    }
    if (feelsLow && feelsHigh) row.detail = label(kFeels) + " " + formatTemperatureSpan(*feelsLow, *feelsHigh);
    rows.push_back(std::move(row));
  }

  const auto rhLow = low(&H::relativeHumidity), rhHigh = high(&H::relativeHumidity);
  const auto wetLow = low(&H::wetBulbTemperature), wetHigh = high(&H::wetBulbTemperature);
  const auto dewLow = low(&H::dewPoint), dewHigh = high(&H::dewPoint);
  if (rhLow || rhHigh || dewLow || wetLow) {
    WeatherMetricRow row{label(kHumidity), "--", std::nullopt};
    // The value takes the first quantity present, in the order relative humidity, wet bulb, dew
    // point. "RH" marks the first, since the other two are temperatures.
    if (rhLow && rhHigh) {
      row.value = "RH " + formatPercentSpan(*rhLow, *rhHigh);
    } else if (wetLow && wetHigh) {
      row.value = formatTemperatureSpan(*wetLow, *wetHigh);
    } else if (dewLow && dewHigh) {
      row.value = formatTemperatureSpan(*dewLow, *dewHigh);
    }
    std::vector<std::string> lines;
    if (wetLow && wetHigh) lines.push_back(label(kWetBulb) + " " + formatTemperatureSpan(*wetLow, *wetHigh));
    if (dewLow && dewHigh) lines.push_back(format.dewPointLabel + " " + formatTemperatureSpan(*dewLow, *dewHigh));
    // Joined by a line break, so that the grid puts wet bulb and dew point on separate lines; the
    // rows with short details use the dot separator.
    row.detail = detailOf(lines, "\n");
    rows.push_back(std::move(row));
  }

  const auto precipitation = sumOfHours(hours, &H::precipitation);
  const auto rain = sumOfHours(hours, &H::rain);
  const auto snow = sumOfHours(hours, &H::snowfall);
  // A dry day gets no row at all, unlike the other quantities, for which zero is a reading worth
  // showing.
  if (positive(precipitation) || positive(rain) || positive(snow)) {
    std::vector<std::string> parts;
    if (positive(rain)) parts.push_back(label(kRain) + " " + formatPrecipitationAmount(*rain, format.unitSystem));
    if (positive(snow)) parts.push_back(label(kSnow) + " " + formatSnowfall(*snow, format.unitSystem));
    rows.push_back({format.precipitationLabel,
                    formatPrecipitationAmount(precipitation.value_or(rain.value_or(0)), format.unitSystem),
                    detailOf(parts, kDetailSeparator)});
  }

  const auto windLow = low(&H::windSpeed), windHigh = high(&H::windSpeed);
  const auto gusts = high(&H::windGusts);
  const auto direction = meanOfHours(hours, &H::windDirection);
  // Any one of the three is enough for a row; without speeds the value stays "--" and the detail
  // lists what there is.
  if (windLow || gusts || direction) {
    WeatherMetricRow row{label(kWind), "--", std::nullopt};
    if (windLow && windHigh) row.value = formatWindSpan(*windLow, *windHigh, format.windUnit);
    std::vector<std::string> parts;
    if (gusts) parts.push_back(label(kGust) + " " + whole(*gusts));
    if (direction) parts.push_back(formatCompassDirection(*direction));
    row.detail = detailOf(parts, kDetailSeparator);
    rows.push_back(std::move(row));
  }

  const auto mslLow = low(&H::pressureMsl), mslHigh = high(&H::pressureMsl);
  const auto surfaceLow = low(&H::surfacePressure), surfaceHigh = high(&H::surfacePressure);
  if (mslLow || surfaceLow) {
    WeatherMetricRow row{label(kPressure), "--", std::nullopt};
    if (mslLow && mslHigh) {
      row.value = formatPressureSpan(*mslLow, *mslHigh, format.pressureUnit);
    } else if (surfaceLow && surfaceHigh) {
      row.value = formatPressureSpan(*surfaceLow, *surfaceHigh, format.pressureUnit);
    }
    // The surface pressure is added as a detail only beside a sea-level value. When it already
    // stands in as the value, there is no detail to repeat it.
    if (mslLow && mslHigh && surfaceLow && surfaceHigh) {
      row.detail = label(kSurface) + " " + formatPressureSpan(*surfaceLow, *surfaceHigh, format.pressureUnit);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace orvane::weather
