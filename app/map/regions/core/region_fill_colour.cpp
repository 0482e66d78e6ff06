/*
 * Reads and replaces the top byte of an ARGB colour as an opacity.
 */
#include "map/regions/core/region_fill_colour.h"

#include <algorithm>
#include <cmath>

namespace orvane::map {

double fillOpacityOf(std::uint32_t argb) { return static_cast<double>((argb >> 24) & 0xFFu) / 255.0; }

std::uint32_t withFillOpacity(std::uint32_t argb, double opacity) {
  const double clamped = std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 1.0;
  // An opacity of 0.5 gives 127.5, rounded to 128, which fillOpacityPercent later shows as 50.
  const auto alpha = static_cast<std::uint32_t>(std::lround(clamped * 255.0));
  return (alpha << 24) | (argb & 0x00FFFFFFu);
}

int fillOpacityPercent(double opacity) { return static_cast<int>(std::lround(opacity * 100.0)); }

}  // namespace orvane::map
