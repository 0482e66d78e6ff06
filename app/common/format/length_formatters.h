#pragma once

#include <string>

namespace orvane::common::inline format {

// Length texts in the unit system of the display settings: metres and
// kilometres, or feet, inches and miles (US customary). 1 m = 3.28084 ft =
// 39.3701 in; 1 km = 0.621371 mi.

// True when the unit system is US customary.
bool usesImperialUnits();
// "ft" (US customary) or "m".
std::string heightUnitLabel();
// "°F" or "°C" by the temperature unit.
std::string temperatureUnitLabel();
// A temperature given in °C as a whole number with its unit: "21°C", or
// converted and rounded "70°F" when the temperature unit is Fahrenheit.
std::string formatTemperatureWhole(double celsius);

// Whole feet or metres: "1640 ft", "500 m".
std::string formatHeightWhole(double metres);
// Feet or metres with two decimals: "12.34 m".
std::string formatHeightPrecise(double metres);
// Feet or metres with up to `decimals` decimals, trailing zeros dropped:
// 12.5 m with 2 gives "12.5 m", 10 m with 1 gives "10 m".
std::string formatHeight(double metres, int decimals = 1);
// Whole miles or kilometres: "12 mi", "20 km".
std::string formatKilometresWhole(double km);
// A distance (sign dropped): under 1 km in whole metres, under 10 km with one
// decimal, else whole km ("850 m", "2.5 km", "12 km"); US customary: under
// 1000 ft in whole feet, under 10 mi with one decimal, else whole miles.
std::string formatDistanceKm(double km);
// formatDistanceKm of metres / 1000.
std::string formatDistanceMeters(double metres);
// A short distance: "∞" when not finite; US customary: under 12 in with one
// decimal in inches, under 100 ft with one decimal in feet, under a mile in
// whole feet, else miles with two decimals; metric: formatMetricDistance.
std::string formatDistanceMetres(double metres);

}  // namespace orvane::common::format
