#pragma once

namespace orvane::astro::sky {

// The relative airmass towards an altitude (degrees, clamped to −1..90) by
// Kasten and Young (1989): 1 / (sin h + 0.50572 (h + 6.07995)^−1.6364),
// capped at 40 (also where the denominator is not above 0).
double kastenYoungAirmass(double altitudeDeg);

}  // namespace orvane::astro::sky
