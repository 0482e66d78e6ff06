#pragma once

#include <optional>

#include "common/geo/geo_point.h"

namespace orvane::map {

// Whether a pin placement moves the pin: true when either point is none or
// the latitudes or longitudes differ by more than 1e-9 degrees.
bool pinPlacementMoves(const std::optional<common::GeoPoint>& from, const std::optional<common::GeoPoint>& to);

// An opaque sRGB colour.
struct PinRgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// The hue of an sRGB colour in the HSV model, degrees 0 to under 360 (0 for a grey).
double hsvHue(const PinRgb& colour);

}  // namespace orvane::map
