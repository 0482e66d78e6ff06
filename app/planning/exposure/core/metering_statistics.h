#pragma once

#include <vector>

#include "planning/exposure/core/frame_metering.h"

namespace orvane::planning {

// The share of the region's pixels that are clipped; 0 for a region without pixels.
double clippedFraction(const RegionMetering& region);

// The stops that bring the region's brightest channel level to the target level (sRGB levels,
// compared as linear light); 6 when that channel holds no light.
double stopsToTarget(const RegionMetering& region, int targetLevel);

// log2 of the largest over the second-largest brightness; 0 for fewer than two values or when
// either of the two is not positive.
double peakGapStops(std::vector<double> brightness);

}  // namespace orvane::planning
