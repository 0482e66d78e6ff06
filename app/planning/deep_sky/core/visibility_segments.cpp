/*
 * Samples a time range in steps of one minute and bisects each detected change down to half a
 * second. scanVisibilitySegments cuts the range into observable stretches with and without the
 * Moon, and countedSegmentDuration then adds up those that count. altitudeCrossings applies the
 * same stepping to a single altitude limit.
 */
#include "planning/deep_sky/core/visibility_segments.h"

#include <algorithm>

#include "planning/deep_sky/core/night_sky_geometry.h"

namespace orvane::planning {

namespace {

// A state that begins and ends between two neighbouring samples goes unnoticed. A full step needs
// seven halvings, from 60000 ms to under 500 ms.
constexpr std::int64_t kStepMs = 60000;
constexpr std::int64_t kBoundaryMs = 500;

// The Moon is ignored while the target is not observable, so a moonrise then does not count as a
// change.
int stateOf(const NightVisibilitySample& sample) {
  if (!sample.observable) return 0;
  return sample.moonUp ? 2 : 1;
}

}  // namespace

std::vector<VisibilitySegment> scanVisibilitySegments(std::int64_t startMs, std::int64_t endMs,
                                                      const VisibilitySampler& sampler) {
  std::vector<VisibilitySegment> segments;
  if (endMs <= startMs) return segments;

  NightVisibilitySample first = sampler(startMs);
  int state = stateOf(first);
  std::int64_t segmentStart = startMs;
  double minSeparation = first.separation;
  double maxSeparation = first.separation;
  double minMoonAltitude = first.moonAltitude;
  double maxMoonAltitude = first.moonAltitude;

  // Unobservable and empty stretches are dropped. The illumination comes from one extra sample at
  // the middle of the segment, while the separation and Moon altitude ranges have been gathered
  // along the way.
  const auto close = [&](std::int64_t at) {
    if (state == 0 || at <= segmentStart) return;
    const NightVisibilitySample middle = sampler(segmentStart + (at - segmentStart) / 2);
    segments.push_back({segmentStart, at, state == 2, middle.illumination, minSeparation, maxSeparation,
                        minMoonAltitude, maxMoonAltitude});
  };
  const auto open = [&](std::int64_t at, const NightVisibilitySample& sample) {
    segmentStart = at;
    state = stateOf(sample);
    minSeparation = maxSeparation = sample.separation;
    minMoonAltitude = maxMoonAltitude = sample.moonAltitude;
  };

  for (std::int64_t t = startMs; t < endMs;) {
    const std::int64_t next = std::min(t + kStepMs, endMs);
    const NightVisibilitySample stepSample = sampler(next);
    std::int64_t low = t;
    // A step may hold more than one change (say the Moon rising as the target
    // clears the limit): each is bisected from the boundary before it.
    while (stateOf(stepSample) != state) {
      // Throughout the bisection low is in the current state and high is not. If the state goes
      // from 0 to 1 at 20 s and to 2 at 40 s, the first pass ends near 20 s and the second
      // searches from there. The last pass ends at next at the latest, where the state matches
      // stepSample.
      std::int64_t high = next;
      NightVisibilitySample highSample = stepSample;
      while (high - low > kBoundaryMs) {
        const std::int64_t mid = low + (high - low) / 2;
        const NightVisibilitySample midSample = sampler(mid);
        if (stateOf(midSample) == state) {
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
    // Done after the changes are settled, so the sample widens the ranges of the segment it
    // belongs to and not those of the one just closed.
    minSeparation = std::min(minSeparation, stepSample.separation);
    maxSeparation = std::max(maxSeparation, stepSample.separation);
    minMoonAltitude = std::min(minMoonAltitude, stepSample.moonAltitude);
    maxMoonAltitude = std::max(maxMoonAltitude, stepSample.moonAltitude);
    t = next;
  }
  close(endMs);
  return segments;
}

std::vector<AltitudeCrossing> altitudeCrossings(std::int64_t endMs, const common::DeepSkyObject& object,
                                                std::int64_t startMs, double altitude, double latitude,
                                                double longitude) {
  const auto aboveAt = [&](std::int64_t timeMs) {
    return targetHorizontalAt(timeMs, object.raDeg, object.decDeg, latitude, longitude).altitude >= altitude;
  };
  std::vector<AltitudeCrossing> crossings;
  if (endMs <= startMs) return crossings;
  bool above = aboveAt(startMs);
  for (std::int64_t t = startMs; t < endMs;) {
    const std::int64_t next = std::min(t + kStepMs, endMs);
    // Only the two ends of the step are compared, so a rise and a fall within the same minute
    // cancel out.
    if (aboveAt(next) != above) {
      std::int64_t low = t;
      std::int64_t high = next;
      while (high - low > kBoundaryMs) {
        const std::int64_t mid = low + (high - low) / 2;
        (aboveAt(mid) == above ? low : high) = mid;
      }
      above = !above;
      // high is the earliest tested moment on the new side, and the flag is true when the target
      // has climbed to the limit or above it.
      crossings.push_back({high, above});
    }
    t = next;
  }
  return crossings;
}

CountedSegments countedSegmentDuration(const std::vector<VisibilitySegment>& segments, bool moonTimeCounts) {
  CountedSegments counted;
  for (const VisibilitySegment& segment : segments) {
    // Skipped segments leave both the list and the total: 60 minutes without the Moon and 30 with
    // it count as 60, or as 90 when Moon time counts.
    if (!moonTimeCounts && segment.moonUp) continue;
    counted.segments.push_back(segment);
    counted.durationMs += segment.endMs - segment.startMs;
  }
  return counted;
}

}  // namespace orvane::planning
