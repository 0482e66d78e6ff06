#pragma once

#include <cmath>
#include <concepts>
#include <optional>
#include <vector>

#include "common/geo/geoid_grid.h"

namespace orvane::common::inline geo {

// Standard-atmosphere pressure (hPa) at a pressure altitude (feet).
double standardPressureAtAltitudeFeet(double pressureAltitudeFeet);

// A pressure altitude (feet, standard atmosphere) as height above mean sea
// level (feet) under the sea-level pressure `qnhHpa`.
double barometricAltitudeQnhFeet(double pressureAltitudeFeet, double qnhHpa);

// The altitude fields of a live aircraft record that the corrections read and
// write (feet, each optional), next to its position in degrees.
template <class Aircraft>
concept HasAircraftAltitudes = requires(Aircraft a) {
  { a.latitude } -> std::convertible_to<double>;
  { a.longitude } -> std::convertible_to<double>;
  requires std::same_as<decltype(a.geometricAltitude), std::optional<double>>;
  requires std::same_as<decltype(a.geometricAltitudeMsl), std::optional<double>>;
  requires std::same_as<decltype(a.barometricAltitude), std::optional<double>>;
  requires std::same_as<decltype(a.barometricAltitudeQnh), std::optional<double>>;
};

// One corrected copy of each aircraft, in order: geometricAltitudeMsl from the
// geometric altitude and the geoid (when both are present), barometricAltitudeQnh
// from the pressure altitude and the sea-level pressure in hPa (when both are
// present); otherwise the existing derived values stay. Every other field is copied.
template <HasAircraftAltitudes Aircraft>
std::vector<Aircraft> correctAircraftAltitudes(const std::vector<Aircraft>& aircraft, const GeoidGrid* grid,
                                               std::optional<double> seaLevelPressureHpa) {
  std::vector<Aircraft> corrected;
  corrected.reserve(aircraft.size());
  for (const Aircraft& original : aircraft) {
    Aircraft copy = original;
    if (copy.geometricAltitude && grid) {
      copy.geometricAltitudeMsl = geometricAltitudeMslFeet(*grid, copy.latitude, copy.longitude, *copy.geometricAltitude);
    }
    if (copy.barometricAltitude && seaLevelPressureHpa) {
      copy.barometricAltitudeQnh = barometricAltitudeQnhFeet(*copy.barometricAltitude, *seaLevelPressureHpa);
    }
    corrected.push_back(std::move(copy));
  }
  return corrected;
}

}  // namespace orvane::common::geo
