#pragma once

#include <optional>

namespace orvane::astro::sky {

// Extinction coefficient (magnitudes per air mass) of a clear sky.
inline constexpr double kClearSkyExtinction = 0.2;

// Light lost to the atmosphere towards an altitude (degrees), in EV:
// k × 1.3288 × (air mass − 1), never below 0; k is the extinction
// coefficient in magnitudes per air mass (kClearSkyExtinction when none).
// 1.3288 = log2(10) / 2.5 turns magnitudes into stops.
double extinctionLossEv(std::optional<double> extinctionCoefficient, double altitudeDeg);

}  // namespace orvane::astro::sky
