/*
 * Turns an optional hue into an opaque pin colour, and picks a light or a dark halo from a
 * colour's luminance.
 */
#include "map/painters/core/map_glyph_colours.h"

#include <cmath>

namespace orvane::map {

std::uint32_t markerPinColour(std::optional<double> hue) {
  if (!hue || !std::isfinite(*hue)) return 0xFFE53935u;
  // The second fmod wraps a negative hue upward: −30 becomes 330.
  const double h = std::fmod(std::fmod(*hue, 360.0) + 360.0, 360.0);
  constexpr double s = 0.85;
  constexpr double v = 0.9;
  const double c = v * s;
  const double x = c * (1 - std::abs(std::fmod(h / 60, 2.0) - 1));
  const double m = v - c;
  double r = 0, g = 0, b = 0;
  // Each sixth of the circle has one full channel (c), one partial (x) and one left at 0; m then
  // lifts all three. Hue 210 lands in case 3 with x at half of c.
  switch (int(h / 60) % 6) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  const auto byte = [&](double channel) { return std::uint32_t(std::lround((channel + m) * 255)); };
  return 0xFF000000u | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

double relativeLuminance(std::uint32_t argb) {
  const auto linear = [](std::uint32_t byte) {
    const double c = double(byte & 0xFF) / 255;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // The mask in `linear` drops the higher bytes, so alpha has no effect.
  return 0.2126 * linear(argb >> 16) + 0.7152 * linear(argb >> 8) + 0.0722 * linear(argb);
}

std::uint32_t scaleBarBracketHalo(std::uint32_t colour) {
  return relativeLuminance(colour) < 0.5 ? 0xC8FFFFFFu : 0xAA000000u;
}

}  // namespace orvane::map
