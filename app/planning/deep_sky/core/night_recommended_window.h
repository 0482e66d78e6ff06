#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/duration.h"
#include "planning/deep_sky/core/visibility_spans.h"

namespace orvane::planning {

// The best stretch of a target's night for one set of exposures.
struct NightRecommendedWindow {
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
  double peakAltitude = 0;  // the highest sampled altitude within it, degrees
  bool moonless = true;     // the Moon below the horizon throughout
};

// How good one instant is to shoot the target, larger is better: the sine of
// its altitude, less up to 0.7 for a bright, high Moon near it (a quarter of
// that for the same Moon on the far side of the sky).
double nightSlotScore(const NightVisibilitySample& sample);

// The recommended window among the spans the plan may use: the spans cut into
// minute slots, each scored at its middle, the best slot (the first of equals)
// grown over touching slots scored within 0.08 of it. None without a slot.
std::optional<NightRecommendedWindow> recommendNightWindow(bool includeMoonlit,
                                                           const std::vector<VisibilitySpan>& spans,
                                                           const VisibilitySampler& sampler);

// The time the plan may use: the length of the spans it keeps (0 for none).
std::int64_t availableWindowTotal(const std::vector<VisibilitySpan>& spans, bool includeMoonlit);

// "H:MM:SS" of a duration in milliseconds (whole seconds, rounded down).
std::string formatHms(std::int64_t durationMs);

// How many exposures, each followed by the gap but the last, fit in the
// span, counted on whole microseconds. Throws std::invalid_argument for an
// exposure that is not positive or a negative gap.
std::int64_t framesInWindow(const VisibilitySpan& window, base::Duration exposure, base::Duration gap);

}  // namespace orvane::planning
