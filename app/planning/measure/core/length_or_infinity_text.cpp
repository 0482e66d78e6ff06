/*
 * Converts lengths between metres and the shown unit and prints them with no more decimals than
 * they need. Both directions use one factor, so a typed length survives the round trip up to
 * floating-point rounding.
 */
#include "planning/measure/core/length_or_infinity_text.h"

#include <cmath>
#include <cstdio>

namespace orvane::planning {

namespace {
constexpr double kFeetPerMetre = 3.28084;
}  // namespace

double toMetres(double shown, bool usFeet) { return usFeet ? shown / kFeetPerMetre : shown; }

double fromMetres(double metres, bool usFeet) { return usFeet ? metres * kFeetPerMetre : metres; }

std::string formatLengthOrInfinity(double metres, bool usFeet) {
  if (!std::isfinite(metres)) return "∞";
  const double value = fromMetres(metres, usFeet);
  char text[64];
  // The limit applies to the shown value, not to metres: 31 m in feet is 101.7 and prints "102".
  if (std::abs(value) >= 100) {
    std::snprintf(text, sizeof text, "%.0f", std::round(value));
    return text;
  }
  // Decide on the value as two decimals would show it.
  const double hundredths = std::round(value * 100);
  // 12.5 gives 1250 and prints "12.5"; 99.996 gives 10000 and prints "100".
  if (std::fmod(hundredths, 100) == 0) {
    std::snprintf(text, sizeof text, "%.0f", hundredths / 100);
  } else if (std::fmod(hundredths, 10) == 0) {
    std::snprintf(text, sizeof text, "%.1f", hundredths / 100);
  } else {
    std::snprintf(text, sizeof text, "%.2f", hundredths / 100);
  }
  return text;
}

std::string lengthUnitSuffix(bool usFeet) { return usFeet ? "ft" : "m"; }

}  // namespace orvane::planning
