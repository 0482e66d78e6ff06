#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/sky/core/deep_sky_object.h"

namespace orvane::planning {

// A target at one instant as the night's minute-precise scans see it.
struct NightVisibilitySample {
  bool usable = false;           // dark enough and above the limits
  bool moonUp = false;
  double moonIllumination = 0;   // 0..1
  double moonSeparation = 0;     // Moon–target, degrees
  double targetAltitude = 0;     // degrees
  double moonAltitude = 0;       // degrees
};

// A stretch of usable time with the Moon either up or down throughout.
struct VisibilitySpan {
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
  bool moonlit = false;
  double moonIllumination = 0;  // the sample at the span's middle
  double minSeparation = 0;     // over the samples taken inside, the opening one included;
  double maxSeparation = 0;     // NaN once a NaN separation was met
};

using VisibilitySampler = std::function<NightVisibilitySample(std::int64_t timeMs)>;

// The usable spans between two instants: the sampler is asked at the
// start and every 60 seconds (the last step cut at the end); where a step
// changes between not usable, usable with the Moon down and usable with the
// Moon up, the change is bisected to 0.5 seconds and its
// later time is the boundary. Empty when the end is not after the start.
std::vector<VisibilitySpan> scanVisibilitySpans(std::int64_t startMs, std::int64_t endMs,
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

// The spans a plan may use: all when moonlit ones are allowed, else only the
// moonless ones.
std::vector<VisibilitySpan> spansForPlan(const std::vector<VisibilitySpan>& spans, bool includeMoonlit);

// The sum of the spans' lengths, milliseconds (0 for none).
std::int64_t totalSpanDuration(const std::vector<VisibilitySpan>& spans);

}  // namespace orvane::planning
