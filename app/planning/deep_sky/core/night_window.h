#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/zoned_date_time.h"
#include "planning/deep_sky/core/deep_sky_night_window.h"

namespace orvane::planning {

// The local night of a planning date, instants in epoch milliseconds: the span
// charted and sampled (the Sun's evening and morning passes through +6°), the
// dark window (its passes through the night Sun altitude) and the Moon's
// up-time within the span. darkEnd is after darkStart, nightEnd after nightStart.
struct NightWindow {
  std::int64_t nightStartMs = 0;
  std::int64_t nightEndMs = 0;
  std::int64_t darkStartMs = 0;
  std::int64_t darkEndMs = 0;
  std::vector<NightMoonUpInterval> moonUpIntervals;
};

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
