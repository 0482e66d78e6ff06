/*
 * Turns satellite angles, speeds and transit durations into short display texts, with two local
 * helpers doing the rounding so that zero never carries a minus sign.
 */
#include "aerospace/satellites/core/satellite_view_formats.h"

#include <cmath>
#include <cstdio>

namespace orvane::aerospace {

namespace {

// Rounds half away from zero and never yields "-0".
long long wholeNumber(double value) {
  const long long rounded = std::llround(value);
  return rounded == 0 ? 0 : rounded;
}

std::string withDecimals(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string result = text;
  // A value that rounds to zero is written without a sign.
  if (result.starts_with('-') && result.find_first_not_of("-0.") == std::string::npos) result.erase(0, 1);
  return result;
}

}  // namespace

std::string formatWholeDegrees(double degrees) { return std::to_string(wholeNumber(degrees)) + "°"; }

std::string formatAngleChipText(double azimuthDegrees, double elevationDegrees) {
  return std::to_string(wholeNumber(azimuthDegrees)) + "° / " + formatWholeDegrees(elevationDegrees);
}

std::string formatSatelliteSpeed(double kmPerSecond, bool usCustomary) {
  // 7.66 km/s becomes "17135 mph".
  if (usCustomary) return std::to_string(wholeNumber(kmPerSecond * 3600.0 * 0.621371)) + " mph";
  return withDecimals(kmPerSecond, 1) + " km/s";
}

std::string formatTransitDuration(double seconds) {
  // NaN and infinity share the text for durations of zero or less.
  if (!std::isfinite(seconds) || seconds <= 0) return "<0.1s";
  // The choice uses the unrounded value, so 9.96 gives "10.0s" while 10.4 gives "10s".
  if (seconds < 10) return withDecimals(seconds, 1) + "s";
  return std::to_string(wholeNumber(seconds)) + "s";
}

}  // namespace orvane::aerospace
