#include "common/format/length_formatters.h"

#include <cmath>

#include "common/format/metric_distance.h"
#include "base/number_text.h"
#include "common/settings/display_settings.h"

namespace orvane::common::inline format {
namespace {

constexpr double kFeetPerMetre = 3.28084;
constexpr double kFeetPerKm = 3280.84;
constexpr double kMilesPerKm = 0.621371;
constexpr double kMilesPerMetre = 6.21371e-4;
constexpr double kInchesPerMetre = 39.3701;

}  // namespace

bool usesImperialUnits() { return DisplaySettings::instance().unitSystem() == UnitSystem::us; }

std::string heightUnitLabel() { return usesImperialUnits() ? "ft" : "m"; }

std::string temperatureUnitLabel() {
  return DisplaySettings::instance().temperatureUnit() == TemperatureUnit::fahrenheit ? "°F" : "°C";
}

std::string formatTemperatureWhole(double celsius) {
  if (DisplaySettings::instance().temperatureUnit() == TemperatureUnit::fahrenheit) {
    return base::roundedText(celsius * 9 / 5 + 32) + "°F";
  }
  return base::roundedText(celsius) + "°C";
}

std::string formatHeightWhole(double metres) {
  if (usesImperialUnits()) return base::roundedText(metres * kFeetPerMetre) + " ft";
  return base::roundedText(metres) + " m";
}

std::string formatHeightPrecise(double metres) {
  if (usesImperialUnits()) return base::fixedTextTiesAway(metres * kFeetPerMetre, 2) + " ft";
  return base::fixedTextTiesAway(metres, 2) + " m";
}

std::string formatHeight(double metres, int decimals) {
  const bool imperial = usesImperialUnits();
  std::string text = base::fixedTextTiesAway(imperial ? metres * kFeetPerMetre : metres, decimals);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text + (imperial ? " ft" : " m");
}

std::string formatKilometresWhole(double km) {
  if (usesImperialUnits()) return base::roundedText(km * kMilesPerKm) + " mi";
  return base::roundedText(km) + " km";
}

std::string formatDistanceKm(double km) {
  km = std::fabs(km);
  if (usesImperialUnits()) {
    const double feet = kFeetPerKm * km;
    if (feet < 1000) return base::roundedText(feet) + " ft";
    const double miles = kMilesPerKm * km;
    return (miles >= 10 ? base::roundedText(miles) : base::fixedTextTiesAway(miles, 1)) + " mi";
  }
  if (km < 1) return base::roundedText(km * 1000) + " m";
  return (km >= 10 ? base::roundedText(km) : base::fixedTextTiesAway(km, 1)) + " km";
}

std::string formatDistanceMeters(double metres) { return formatDistanceKm(metres / 1000); }

std::string formatDistanceMetres(double metres) {
  if (!std::isfinite(metres)) return "∞";
  if (!usesImperialUnits()) return formatMetricDistance(metres);
  const double inches = kInchesPerMetre * metres;
  if (inches < 12) return base::fixedTextTiesAway(inches, 1) + " in";
  const double feet = kFeetPerMetre * metres;
  if (feet >= 5280) return base::fixedTextTiesAway(metres * kMilesPerMetre, 2) + " mi";
  if (feet >= 100) return base::roundedText(feet) + " ft";
  return base::fixedTextTiesAway(feet, 1) + " ft";
}

}  // namespace orvane::common::format
