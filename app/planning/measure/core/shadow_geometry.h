#pragma once

#include <optional>
#include <string>

#include "planning/measure/core/measured_value.h"

namespace orvane::planning {

// Heights from shadows. Lengths in metres, angles in degrees. The ground
// slope runs along the shadow, positive where the ground rises from the foot
// of the object towards the shadow's tip (rising ground shortens a shadow).

// The object's height with the range that the shadow's length tolerance and
// half a degree of Sun elevation allow; none when no real shadow fits.
std::optional<MeasuredValue> heightFromShadow(double slope, double shadowLength, double lengthTolerance,
                                              double sunElevation);

// The shadow an object of `height` casts; none when it casts none.
std::optional<double> shadowLengthFromHeight(double slope, double height, double sunElevation);

// Three per cent of the length, never under 0.2 m.
double shadowLengthTolerance(double shadowLength);

struct SunElevationVerdict {
  MeasureQuality quality = MeasureQuality::good;
  // The advice message key when the verdict is not good.
  std::optional<std::string> adviceKey;
};

// How well a shadow at this Sun elevation measures (for 0 < elevation < 90).
SunElevationVerdict sunElevationQuality(double sunElevation);

// The azimuth (0..360) a shadow falls towards.
double shadowDirection(double sunAzimuth);

}  // namespace orvane::planning
