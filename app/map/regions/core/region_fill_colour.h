#pragma once

#include <cstdint>

namespace orvane::map {

// The opacity (0..1) of an ARGB fill colour: its alpha / 255.
double fillOpacityOf(std::uint32_t argb);

// The colour with its alpha replaced by `opacity` (clamped to 0..1, rounded
// to the nearest of 256 steps).
std::uint32_t withFillOpacity(std::uint32_t argb, double opacity);

// The opacity as the whole percentage the dialog shows (0.502 gives 50).
int fillOpacityPercent(double opacity);

}  // namespace orvane::map
