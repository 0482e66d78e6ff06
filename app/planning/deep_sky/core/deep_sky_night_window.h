#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "astronomy/sky/crescent_dates.h"

namespace orvane::planning {

// The Moon above the horizon during part of the charted night.
struct NightMoonUpInterval {
  double startFraction = 0;  // of the span from nightStart to nightEnd
  double endFraction = 0;
  double illumination = 0;  // the Moon's illuminated fraction in the middle of the span
};

// One night's windows, instants in milliseconds since the epoch: the span
// charted and sampled (the Sun's evening and morning passes through +6°) and
// the dark window (its passes through the night Sun altitude).
struct DeepSkyNightWindow {
  std::int64_t nightStartMs = 0;
  std::int64_t nightEndMs = 0;
  std::int64_t darkStartMs = 0;
  std::int64_t darkEndMs = 0;
  std::vector<NightMoonUpInterval> moonUpIntervals;  // empty until the ranking job fills it
};

// Whether an instant lies within the dark window, both ends included.
bool isWithinDarkWindow(const DeepSkyNightWindow& window, std::int64_t instantMs);

// The local night that holds an instant: from 12:00 to the next day's 12:00 in
// the display zone, the previous day's 12:00 when the instant reads before
// noon. Milliseconds since the epoch.
struct NoonToNoonBounds {
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
};
NoonToNoonBounds noonToNoonBounds(std::int64_t instantMs, const astro::sky::LocalClock& clock);

// The night between the noon-to-noon bounds at a place (height 0): none when
// the Sun never goes below the night Sun altitude in it. In a polar night the
// dark window starts at the bounds' start; darkness is cut at the bounds' end.
std::optional<DeepSkyNightWindow> computeDeepSkyNightWindow(std::int64_t boundsStartMs, std::int64_t boundsEndMs,
                                                            double latitude, double longitude,
                                                            double nightSunAltitude);

}  // namespace orvane::planning
