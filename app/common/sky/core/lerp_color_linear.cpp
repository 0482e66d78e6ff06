#include "common/sky/core/lerp_color_linear.h"

#include <algorithm>
#include <cmath>

namespace orvane::common::inline sky {

std::uint32_t lerpColorLinear(std::uint32_t a, std::uint32_t b, double t) {
  if (t == 0.0) return a;
  if (t == 1.0) return b;
  std::uint32_t out = 0;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const double from = (a >> shift) & 0xFFu;
    const double to = (b >> shift) & 0xFFu;
    const auto channel = static_cast<std::uint32_t>(std::clamp(std::lround(from + (to - from) * t), 0L, 255L));
    out |= channel << shift;
  }
  return out;
}

}  // namespace orvane::common::sky
