/*
 * Cuts a time range into stretches where a target is usable under an unchanging Moon state, and
 * finds the moments a target passes an altitude. Both scans walk in 60-second steps, compare the
 * state at a step's end with the state held so far and bisect when the two differ, so a change
 * that reverts before the step ends goes unseen. The filter and the sum work on finished spans and
 * sample nothing.
 */
#include "planning/deep_sky/core/visibility_spans.h"

#include <algorithm>
#include <cmath>

#include "planning/deep_sky/core/night_sky_geometry.h"

namespace orvane::planning {

namespace {

constexpr std::int64_t kStepMs = 60000;
constexpr std::int64_t kBoundaryMs = 500;

// The Moon is ignored while the target is not usable, so a moonrise in unusable time makes no
// boundary.
int levelOf(const NightVisibilitySample& sample) {
  if (!sample.usable) return 0;
  return sample.moonUp ? 2 : 1;
}

// Extremes that keep a NaN once one is met, so a span with an unknown
// separation never shows a made-up range.
double nanMin(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : std::min(a, b); }
double nanMax(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : std::max(a, b); }

}  // namespace

std::vector<VisibilitySpan> scanVisibilitySpans(std::int64_t startMs, std::int64_t endMs,
                                                const VisibilitySampler& sampler) {
  std::vector<VisibilitySpan> spans;
  if (endMs <= startMs) return spans;

  const NightVisibilitySample first = sampler(startMs);
  int level = levelOf(first);
  std::int64_t spanStart = startMs;
  double minSeparation = first.moonSeparation;
  double maxSeparation = first.moonSeparation;

  // Adds nothing for unusable or zero-length stretches. It reads the extremes that open()
  // overwrites, so a boundary must call close() first.
  const auto close = [&](std::int64_t at) {
    if (level == 0 || at <= spanStart) return;
    // The half duration is cut to whole microseconds, that is whole
    // milliseconds here.
    const NightVisibilitySample middle = sampler(spanStart + (at - spanStart) / 2);
    spans.push_back({spanStart, at, level == 2, middle.moonIllumination, minSeparation, maxSeparation});
  };
  const auto open = [&](std::int64_t at, const NightVisibilitySample& sample) {
    spanStart = at;
    level = levelOf(sample);
    minSeparation = maxSeparation = sample.moonSeparation;
  };

  for (std::int64_t t = startMs; t < endMs;) {
    const std::int64_t next = std::min(t + kStepMs, endMs);
    const NightVisibilitySample stepSample = sampler(next);
    std::int64_t low = t;
    // A step may hold more than one change (say the Moon rising as the target
    // clears the limit): each is bisected from the boundary before it, so the
    // open span always has the level of its own samples.
    while (levelOf(stepSample) != level) {
      std::int64_t high = next;
      NightVisibilitySample highSample = stepSample;
      // Low keeps the open span's level and high has a different one, so their gap holds a change.
      // Seven halvings bring 60000 ms down to about 469 ms; high's sample is kept to open the next
      // span.
      while (high - low > kBoundaryMs) {
        const std::int64_t mid = low + (high - low) / 2;
        const NightVisibilitySample midSample = sampler(mid);
        if (levelOf(midSample) == level) {
          low = mid;
        } else {
          high = mid;
          highSample = midSample;
        }
      }
      close(high);
      open(high, highSample);
      low = high;
    }
    // Runs after the boundaries are settled, so the step's end counts towards the span that is
    // open there, not one already closed.
    minSeparation = nanMin(minSeparation, stepSample.moonSeparation);
    maxSeparation = nanMax(maxSeparation, stepSample.moonSeparation);
    t = next;
  }
  // No change of level ends the last span, so the end of the range does.
  close(endMs);
  return spans;
}

std::vector<AltitudeCrossing> altitudeCrossings(std::int64_t endMs, const common::DeepSkyObject& object,
                                                std::int64_t startMs, double altitude, double latitude,
                                                double longitude) {
  // An altitude exactly at the limit counts as above.
  const auto aboveAt = [&](std::int64_t timeMs) {
    return targetHorizontalAt(timeMs, object.raDeg, object.decDeg, latitude, longitude).altitude >= altitude;
  };
  std::vector<AltitudeCrossing> crossings;
  if (endMs <= startMs) return crossings;
  bool above = aboveAt(startMs);
  for (std::int64_t t = startMs; t < endMs;) {
    const std::int64_t next = std::min(t + kStepMs, endMs);
    if (aboveAt(next) != above) {
      std::int64_t low = t;
      std::int64_t high = next;
      while (high - low > kBoundaryMs) {
        const std::int64_t mid = low + (high - low) / 2;
        (aboveAt(mid) == above ? low : high) = mid;
      }
      // With just two states a flip gives the new one, and high is a tested moment that already
      // has it.
      above = !above;
      crossings.push_back({high, above});
    }
    t = next;
  }
  return crossings;
}

std::vector<VisibilitySpan> spansForPlan(const std::vector<VisibilitySpan>& spans, bool includeMoonlit) {
  if (includeMoonlit) return spans;
  std::vector<VisibilitySpan> moonless;
  for (const VisibilitySpan& span : spans) {
    if (!span.moonlit) moonless.push_back(span);
  }
  return moonless;
}

// Gaps between spans are not counted, but overlapping spans would count twice.
std::int64_t totalSpanDuration(const std::vector<VisibilitySpan>& spans) {
  std::int64_t total = 0;
  for (const VisibilitySpan& span : spans) total += span.endMs - span.startMs;
  return total;
}

}  // namespace orvane::planning
