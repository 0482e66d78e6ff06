#pragma once

#include <optional>

#include "common/sky/core/sky_framing.h"
#include "home/sky_search/core/sky_sample.h"
#include "home/sky_search/core/search_window_refinement.h"

namespace orvane::home {

// Whether a sample lies inside the framing, the framing grown by the sample's
// extent (the Milky-Way core counts while its centre is within 5° of it).
bool framingContainsWithExtent(const common::SkyFraming& framing, const SkySample& sample);
// The framing that framingContainsWithExtent tests the sample's direction against.
common::SkyFraming framingWithExtent(const common::SkyFraming& framing, const SkySample& sample);

// The part of the straight step from `earlier` to `later` (positions as
// azimuth and altitude offsets from the framing's centre, azimuth wrapped to
// (−180, 180]) that lies inside a circular framing of radius halfWidth; none
// when the straight path meets the circle only outside the step or not at all.
std::optional<SkyCrossing> circleCrossing(const common::SkyFraming& framing, const SkySample& earlier,
                                          const SkySample& later);

// The same for a rectangular framing, clipped against the four edges in the
// manner of Liang and Barsky.
std::optional<SkyCrossing> rectangleCrossing(const common::SkyFraming& framing, const SkySample& earlier,
                                             const SkySample& later);

// circleCrossing or rectangleCrossing by the framing's shape.
std::optional<SkyCrossing> stepCrossing(const common::SkyFraming& framing, const SkySample& earlier,
                                        const SkySample& later);

}  // namespace orvane::home
