#pragma once

namespace orvane::planning {

// Linear light of an sRGB-encoded value v in 0..1 (IEC 61966-2-1 transfer curve).
double srgbToLinear(double v);

// Linear light of an 8-bit sRGB level (clamped to 0..255).
double srgbLevelToLinear(int level);

}  // namespace orvane::planning
