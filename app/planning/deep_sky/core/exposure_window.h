#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/duration.h"
#include "planning/deep_sky/core/visibility_segments.h"

namespace orvane::planning {

// The best stretch of a target's night for one set of exposures.
struct RecommendedExposureWindow {
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
  double peakAltitude = 0;  // the highest altitude within it, degrees
  bool moonless = true;     // the Moon below the horizon throughout
};

// The recommended window among the counted segments (all when moon time
// counts, else the moonless ones): the segments cut into pieces of at most a
// minute, each rated at its middle by its height less the Moon's glare; the
// best piece grown over touching pieces rated within 0.08 of it. None with
// fewer than two usable pieces.
std::optional<RecommendedExposureWindow> recommendExposureWindow(bool moonTimeCounts,
                                                                 const std::vector<VisibilitySegment>& segments,
                                                                 const VisibilitySampler& sampler);

// The sum of the windows' lengths, milliseconds (0 for none).
std::int64_t totalWindowDuration(const std::vector<VisibilitySegment>& windows);

// "H:MM:SS" of a duration in milliseconds (whole seconds, rounded down).
std::string formatWindowDuration(std::int64_t durationMs);

// How many exposures, each followed by the gap but the last, fit in the
// window, counted on whole microseconds. Throws std::invalid_argument for an
// exposure that is not positive or a negative gap.
std::int64_t framesInWindow(const VisibilitySegment& window, base::Duration exposure, base::Duration gap);

}  // namespace orvane::planning
