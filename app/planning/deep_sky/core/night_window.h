#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/zoned_date_time.h"
#include "planning/deep_sky/core/deep_sky_night_window.h"

namespace orvane::planning {

// The local night of a planning date: the same record as the deep-sky page's
// night (the span charted and sampled, the dark window and the Moon's up-time
// within the span), here found from the planning date-time instead of its
// noon-to-noon bounds. darkEnd is after darkStart, nightEnd after nightStart.
using NightWindow = DeepSkyNightWindow;

// The night of the planning date-time at a place (height 0): the one that
// begins on the evening of its calendar day, or, before local noon, the one
// that began the evening before. None when the Sun does not set through the
// night Sun altitude after that noon or does not rise through it again within
// a day; a day whose Sun stays below +6° spans the 24 hours from that noon.
std::optional<NightWindow> computeNightWindow(const base::ZonedDateTime& time, double latitude, double longitude,
                                              double nightSunAltitude);

// The Moon above the horizon (standard refraction) in 12-minute steps of the
// span, each up-step its own interval with the illuminated fraction at its
// middle; steps with the Moon down are left out.
std::vector<NightMoonUpInterval> computeMoonUpIntervals(std::int64_t nightStartMs, std::int64_t nightEndMs,
                                                        double latitude, double longitude);

}  // namespace orvane::planning
