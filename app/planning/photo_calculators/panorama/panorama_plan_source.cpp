/*
 * Feeds the core shot planner from the application's live state: panorama settings, lens focal
 * length and camera body. The explicit functions take sensor and request as arguments, while the
 * current ones gather them first and then call the explicit ones. The current plan is kept with
 * its key, so repeated callers share one object until an input changes.
 */
#include "planning/photo_calculators/panorama/panorama_plan_source.h"

#include <algorithm>
#include <optional>

#include "common/settings/camera_preferences.h"
#include "planning/photo_calculators/panorama/panorama_settings_store.h"

namespace orvane::planning {

double estimateShotCount(const common::CameraSensor& sensor, const PanoramaRequest& request, double focalLengthMm) {
  const auto [h, v] = common::angleOfViewForBody(request.portrait, sensor, focalLengthMm);
  return estimateShotCountForFrame(request, h, v);
}

double maxFocalForShotLimit(const common::CameraSensor& sensor, const PanoramaRequest& request) {
  return maxFocalForShotLimit(request, [&](double focal) {
    return common::angleOfViewForBody(request.portrait, sensor, focal);
  });
}

PanoramaShotPlan planPanorama(const common::CameraSensor& sensor, const PanoramaRequest& request) {
  // The cap applies to rectilinear lenses only; with a cap of 200 mm, a 400 mm lens is planned at
  // 200 mm.
  const double focal =
      request.fisheyeCircle ? request.focalLength : std::min(request.focalLength, maxFocalForShotLimit(sensor, request));
  const auto [h, v] = common::angleOfViewForBody(request.portrait, sensor, focal, request.fisheyeCircle);
  return computeShotPlan(request, h, v);
}

common::CameraSensor panoramaCameraSensor() {
  const auto& selected = common::selectedCameraNotifier().value();
  return selected ? *selected : common::fallbackCameraBody();
}

PanoramaRequest currentPanoramaRequest() {
  return PanoramaRequest::fromSettings(panoramaSettingsNotifier().value(), common::lensFocalLengthMm().value());
}

std::shared_ptr<const PanoramaShotPlan> currentPanoramaPlan() {
  // One plan with its key, as the viewfinder and the calculator page share it.
  static std::optional<PanoramaPlanKey> cachedKey;
  static std::shared_ptr<const PanoramaShotPlan> cachedPlan;
  const common::CameraSensor sensor = panoramaCameraSensor();
  // The sensor size belongs in the key because the same request gives other frame angles on
  // another body.
  const PanoramaPlanKey key{currentPanoramaRequest(), sensor.widthMm, sensor.heightMm};
  if (!cachedPlan || !cachedKey || !(*cachedKey == key)) {
    // A new object is made instead of changing the old one, so callers that still hold the earlier
    // plan keep it intact.
    cachedPlan = std::make_shared<const PanoramaShotPlan>(planPanorama(sensor, key.request));
    cachedKey = key;
  }
  return cachedPlan;
}

double panoramaFocalCap() { return maxFocalForShotLimit(panoramaCameraSensor(), currentPanoramaRequest()); }

// Must choose the focal length as planPanorama does, or the value shown would not match the
// planned frames.
double panoramaFocalLength() {
  const PanoramaSettings& settings = panoramaSettingsNotifier().value();
  if (settings.fisheye) return settings.fisheyeFocal;
  return std::min(common::lensFocalLengthMm().value(), panoramaFocalCap());
}

}  // namespace orvane::planning
