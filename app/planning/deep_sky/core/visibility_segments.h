#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/sky/core/deep_sky_object.h"

namespace orvane::planning {

// A target at one instant as the night's minute-precise scans see it.
struct NightVisibilitySample {
  bool observable = false;   // dark enough and above the limits
  bool moonUp = false;
  double illumination = 0;   // of the Moon, 0..1
  double separation = 0;     // Moon–target, degrees
  double altitude = 0;       // of the target, degrees
  double moonAltitude = 0;   // degrees
};

// A stretch of observable time with the Moon either up or down throughout.
struct VisibilitySegment {
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
  bool moonUp = false;
  double illumination = 0;   // the sample at the segment's middle
  double minSeparation = 0;  // over the samples taken inside, the opening one included
  double maxSeparation = 0;
  double minMoonAltitude = 0;  // likewise, degrees
  double maxMoonAltitude = 0;
};

using VisibilitySampler = std::function<NightVisibilitySample(std::int64_t timeMs)>;

// The observable segments between two instants: the sampler is asked at the
// start and every 60 seconds (the last step cut at the end); where a step
// changes between not observable, observable with the Moon down and
// observable with the Moon up, the change is bisected to 0.5 seconds and its
// later time is the boundary. Empty when the end is not after the start.
std::vector<VisibilitySegment> scanVisibilitySegments(std::int64_t startMs, std::int64_t endMs,
                                                      const VisibilitySampler& sampler);

// The moment a target passes an altitude and whether it is above from then on.
struct AltitudeCrossing {
  std::int64_t timeMs = 0;
  bool above = false;
};

// Where the object's altitude (no refraction, no terrain) passes `altitude`
// between start and end: tested at the start and every 60 seconds, each change
// bisected to 0.5 seconds and recorded at its later time.
std::vector<AltitudeCrossing> altitudeCrossings(std::int64_t endMs, const common::DeepSkyObject& object,
                                                std::int64_t startMs, double altitude, double latitude,
                                                double longitude);

// The segments whose time counts (all when moon time counts, else only the
// moonless ones) and the sum of their lengths.
struct CountedSegments {
  std::vector<VisibilitySegment> segments;
  std::int64_t durationMs = 0;
};
CountedSegments countedSegmentDuration(const std::vector<VisibilitySegment>& segments, bool moonTimeCounts);

}  // namespace orvane::planning
