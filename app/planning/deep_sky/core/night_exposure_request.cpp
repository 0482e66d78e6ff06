/*
 * Scans one object's night for usable spans and picks the recommended window from them, using one
 * sampler for both steps so that they judge an instant by the same rules.
 */
#include "planning/deep_sky/core/night_exposure_request.h"

#include <memory>

#include "planning/deep_sky/core/night_target_ranking.h"

namespace orvane::planning {

NightExposureResult runNightExposureJob(const NightExposureRequest& job) {
  // One memo for the scan and the recommendation: both ask the same minutes.
  const auto memo = std::make_shared<NightSkyMemo>(job.latitude, job.longitude);
  const VisibilitySampler sampler = visibilitySampler(job.object, job.horizonProfile, job.nightSunAltitude,
                                                      job.latitude, job.longitude, job.minAltitude, memo);
  NightExposureResult result;
  result.spans = scanVisibilitySpans(job.dayStartMs, job.dayEndMs, sampler);
  // The spans must be complete first, because the recommendation only looks inside them.
  result.recommendation = recommendNightWindow(job.includeMoonlit, result.spans, sampler);
  return result;
}

}  // namespace orvane::planning
