#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "common/sky/core/lerp_color_linear.h"

namespace orvane::common::inline sky {

// Colours (0xAARRGGBB) and their stops (0..1, increasing) of a gradient that
// colours a time bar by the Sun's altitude; the lists have equal length.
struct DaylightGradient {
  std::vector<std::uint32_t> colors;
  std::vector<double> stops;

  bool operator==(const DaylightGradient&) const = default;
};

// The sky colour for a Sun altitude (degrees, rounded half away from zero to
// whole degrees first): day blue from 6°, amber at the horizon, through the
// twilight blues to night from -18°.
std::uint32_t skyColorForSunAltitude(double altitudeDegrees);

// The daylight gradient from `start` to `end` at a place (degrees): steps + 1
// colours of the Sun's altitude at evenly spread instants. None when the end is
// not after the start or steps < 1. Results are memoised (at most 13), so a
// time bar that repaints costs no Sun positions.
std::optional<DaylightGradient> daylightGradient(const base::DateTime& end, const base::DateTime& start,
                                                 double latitude, double longitude, int steps = 96);

}  // namespace orvane::common::sky
