#include "common/format/value_formatters.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/number_text.h"
#include "common/l10n/locale_helpers.h"
#include "common/settings/display_settings.h"

namespace orvane::common::inline format {
namespace {

constexpr double kMphPerKmh = 0.621371;
constexpr double kKnotsPerKmh = 0.539957;
// Lower bounds of Beaufort forces 1 to 12, in m/s.
constexpr std::array<double, 12> kBeaufortThresholds{0.3, 1.6, 3.4, 5.5, 8.0, 10.8, 13.9, 17.2, 20.8, 24.5, 28.5, 32.7};
constexpr const char* kDash = "—";

int beaufortNumber(double metresPerSecond) {
  int force = 0;
  for (double threshold : kBeaufortThresholds) {
    if (threshold <= metresPerSecond) ++force;
  }
  return force;
}

}  // namespace

double convertWindSpeed(WindSpeedUnit unit, double kmh) {
  switch (unit) {
    case WindSpeedUnit::kmh: return kmh;
    case WindSpeedUnit::ms: return kmh / 3.6;
    case WindSpeedUnit::mph: return kmh * kMphPerKmh;
    case WindSpeedUnit::knots: return kmh * kKnotsPerKmh;
    case WindSpeedUnit::beaufort: return beaufortNumber(kmh / 3.6);
  }
  return kmh;
}

std::string formatWindSpeed(WindSpeedUnit unit, double kmh) {
  switch (unit) {
    case WindSpeedUnit::kmh: return base::roundedText(kmh) + " km/h";
    case WindSpeedUnit::ms: return base::fixedTextTiesAway(kmh / 3.6, 1) + " m/s";
    case WindSpeedUnit::mph: return base::roundedText(kmh * kMphPerKmh) + " mph";
    case WindSpeedUnit::knots: return base::roundedText(kmh * kKnotsPerKmh) + " kn";
    case WindSpeedUnit::beaufort: return std::to_string(beaufortNumber(kmh / 3.6)) + " Bft";
  }
  return base::roundedText(kmh) + " km/h";
}

std::string formatSpeed(double kmh) { return formatWindSpeed(DisplaySettings::instance().speedUnit(), kmh); }

std::string formatExposureTime(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return kDash;
  if (seconds < 0.29) {
    double reciprocal = 1 / seconds;
    if (reciprocal > 10) reciprocal = std::round(reciprocal);
    return "1/" + base::wholeOrOneDecimalText(reciprocal);
  }
  if (seconds < 60) return base::wholeOrOneDecimalText(seconds) + "\"";
  const double s = std::round(seconds);
  const double totalMinutes = std::floor(s / 60);
  const double restSeconds = s - totalMinutes * 60;
  if (totalMinutes < 60) {
    const std::string minutes = base::roundedText(totalMinutes) + "'";
    return restSeconds == 0 ? minutes : minutes + " " + base::roundedText(restSeconds) + "\"";
  }
  const double hours = std::floor(s / 3600);
  const double restMinutes = totalMinutes - std::floor(totalMinutes / 60) * 60;
  const std::string hoursText = base::roundedText(hours) + "h";
  return restMinutes == 0 ? hoursText : hoursText + " " + base::roundedText(restMinutes) + "m";
}

std::string formatDurationHms(std::string_view localeName, double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) return kDash;
  const DurationUnitLabels words = durationUnitLabels(localeName);
  const std::string separator = localeName.starts_with("zh") ? "" : " ";
  const double s = std::round(seconds);
  const double hours = std::floor(s / 3600);
  const auto minutes = static_cast<long long>(std::floor((s - hours * 3600) / 60));
  const auto rest = static_cast<long long>(s - hours * 3600 - static_cast<double>(minutes) * 60);
  if (hours > 0) {
    return base::roundedText(hours) + words.hour + separator + base::zeroPadded(minutes, 2) + words.minute + separator +
           base::zeroPadded(rest, 2) + words.second;
  }
  if (minutes == 0) return std::to_string(rest) + words.second;
  return std::to_string(minutes) + words.minute + separator + base::zeroPadded(rest, 2) + words.second;
}

std::string formatNumberTrimmed(double value) { return base::wholeOrOneDecimalText(value); }

std::string formatNumberCompact(double value) {
  if (std::isfinite(value) && value == std::trunc(value)) return base::roundedText(value);
  return base::shortestDecimalText(value);
}

std::string formatDegrees(double value) { return base::wholeOrOneDecimalText(value) + "°"; }

std::string formatSignedWholeDegrees(double value) {
  return std::string(value >= 0 ? "+" : "−") + base::roundedText(std::fabs(value)) + "°";
}

std::string formatHex4(long long value) {
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%04llX", magnitude);
  std::string text = value < 0 ? "-" : "";
  text += buffer;
  return text;
}

std::string formatApparentSize(std::optional<double> slantRangeKm, std::optional<double> sizeMetres) {
  if (!slantRangeKm || !sizeMetres || !(*sizeMetres > 0)) return kDash;
  const double rangeMetres = *slantRangeKm * 1000;
  if (!std::isfinite(rangeMetres) || rangeMetres <= 0) return kDash;
  const double arcMinutes = 2 * std::atan(*sizeMetres / 2 / rangeMetres) * 180 / std::numbers::pi * 60;
  if (arcMinutes >= 1) return base::fixedTextTiesAway(arcMinutes, 1) + "′";
  return base::roundedText(arcMinutes * 60) + "″";
}

}  // namespace orvane::common::format
