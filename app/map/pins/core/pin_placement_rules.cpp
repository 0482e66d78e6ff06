/*
 * Two independent rules: whether a new position counts as a move, and which hue a colour has.
 */
#include "map/pins/core/pin_placement_rules.h"

#include <algorithm>
#include <cmath>

namespace orvane::map {

bool pinPlacementMoves(const std::optional<common::GeoPoint>& from, const std::optional<common::GeoPoint>& to) {
  if (!from || !to) return true;
  constexpr double kSamePlaceDegrees = 1e-9;
  return std::abs(from->latitude - to->latitude) > kSamePlaceDegrees ||
         std::abs(from->longitude - to->longitude) > kSamePlaceDegrees;
}

double hsvHue(const PinRgb& colour) {
  const double r = colour.red / 255.0;
  const double g = colour.green / 255.0;
  const double b = colour.blue / 255.0;
  const double high = std::max({r, g, b});
  const double chroma = high - std::min({r, g, b});
  // Equal channels have no hue, and returning here avoids a division by zero.
  if (chroma <= 0) return 0;
  double sector = 0;
  if (high == r) {
    // std::fmod keeps the sign, so more blue than green gives a negative sector: 255, 0, 128 gives
    // about -30 degrees, returned as about 330.
    sector = std::fmod((g - b) / chroma, 6.0);
  } else if (high == g) {
    sector = (b - r) / chroma + 2;
  } else {
    sector = (r - g) / chroma + 4;
  }
  const double hue = 60 * sector;
  return hue < 0 ? hue + 360 : hue;
}

}  // namespace orvane::map
