#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/sky/core/deep_sky_object.h"
#include "planning/deep_sky/core/night_recommended_window.h"
#include "planning/deep_sky/core/visibility_spans.h"

namespace orvane::planning {

// One object's night to the minute, copied into the worker that scans it.
struct NightExposureRequest {
  common::DeepSkyObject object;
  std::int64_t dayStartMs = 0;  // the noon-to-noon bounds of the night
  std::int64_t dayEndMs = 0;
  double latitude = 0;
  double longitude = 0;
  double minAltitude = 20;  // degrees
  std::vector<double> horizonProfile;
  double nightSunAltitude = -18;
  bool includeMoonlit = true;
};

struct NightExposureResult {
  std::vector<VisibilitySpan> spans;
  std::optional<NightRecommendedWindow> recommendation;
};

// The object's usable spans from noon to noon and the recommended
// window among them. Pure.
NightExposureResult runNightExposureJob(const NightExposureRequest& job);

}  // namespace orvane::planning
