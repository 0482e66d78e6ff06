#pragma once

#include <cstdint>

namespace orvane::common::inline sky {

// a when t is exactly 0, b when exactly 1; else each ARGB channel
// a + (b - a) × t rounded half away from zero.
std::uint32_t lerpColorLinear(std::uint32_t a, std::uint32_t b, double t);

}  // namespace orvane::common::sky
