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

// The part of the straight step from `earlier` to `later` that lies inside a
// circular framing of radius halfWidth (great-circle distance from the
// centre), the step drawn straight in the azimuthal equidistant projection
// about the centre; none when the straight path meets the circle only
// outside the step or not at all.
std::optional<SkyCrossing> circleCrossing(const common::SkyFraming& framing, const SkySample& earlier,
                                          const SkySample& later);

// The same for a rectangular framing, the step drawn straight in azimuth and
// altitude offsets from the centre (azimuth wrapped to (−180, 180]) and
// clipped against the four edges in the manner of Liang and Barsky.
std::optional<SkyCrossing> rectangleCrossing(const common::SkyFraming& framing, const SkySample& earlier,
                                             const SkySample& later);

// circleCrossing or rectangleCrossing by the framing's shape.
std::optional<SkyCrossing> stepCrossing(const common::SkyFraming& framing, const SkySample& earlier,
                                        const SkySample& later);

// Where a target may come into the framing during a step although the
// straight track between the step's two samples misses it: the real track
// bends (a body culminating just beyond an edge dips inside between the
// samples). Walks the step from `earlier`, skipping the seconds in which the
// target surely stays outside (framing_reach.h), and gives up as soon as the
// target could no longer get inside and back out to where it is at `later`
// in the time left. The crossing (enter and exit the same fraction) is the
// first whole second inside, or else the whole second closest to the
// framing among those within one second's motion of it; none when no second
// came that close.
std::optional<SkyCrossing> bentTrackCrossing(const SkySampleAtTime& sampleAt, const common::SkyFraming& framing,
                                             const TimedSkySample& earlier, const TimedSkySample& later);

}  // namespace orvane::home
