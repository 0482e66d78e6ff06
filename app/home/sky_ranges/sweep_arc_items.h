#pragma once

#include <cstdint>
#include <vector>

#include "common/format/format_context.h"
#include "home/sky_ranges/core/sky_range.h"
#include "map/painters/core/pin_sky_items.h"

namespace orvane::home {

class SkyRangeService;

// The fixed colour of a sweep arc: Sun rising #FFB71D, Sun setting #E67903,
// Moon rising #7EBCFC, Moon setting #0071FC (opaque ARGB).
std::uint32_t sweepArcColour(SkyRangeBody body, SkyRangeBranch branch);

// The arcs the home map draws: for each sweep the store shows there (one that
// does not follow the sweep switches, or whose body's switch is on), its
// existing arcs in order, with ids "sun-rising", "moon-setting"..., and the
// sweep's altitude as label (formatAltitudeAngle) when it is off the horizon
// by 1e-6 degrees or more. Empty when the store has no requests.
std::vector<map::SweepArcItem> sweepArcItems(const common::FormatContext& context, const SkyRangeService& store);

}  // namespace orvane::home
