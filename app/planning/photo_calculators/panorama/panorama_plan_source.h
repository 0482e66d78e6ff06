#pragma once

#include <memory>

#include "common/settings/camera_sensor.h"
#include "planning/photo_calculators/panorama/core/panorama_shot_plan.h"

namespace orvane::planning {

// The quick frame-count estimate of `request` at `focalLengthMm` on `sensor`,
// always as a rectilinear lens.
double estimateShotCount(const common::CameraSensor& sensor, const PanoramaRequest& request, double focalLengthMm);

// The longest focal length (1..5000 mm) whose estimate stays within 300 frames.
double maxFocalForShotLimit(const common::CameraSensor& sensor, const PanoramaRequest& request);

// The plan of `request` on `sensor`: a rectilinear lens capped by
// maxFocalForShotLimit, a fisheye at its own focal length and circle.
PanoramaShotPlan planPanorama(const common::CameraSensor& sensor, const PanoramaRequest& request);

// The selected camera body, or the built-in 36 x 24 mm one when none is chosen.
common::CameraSensor panoramaCameraSensor();

// The request of the current panorama settings and lens focal length.
PanoramaRequest currentPanoramaRequest();

// The plan of the current settings, lens and camera; recomputed only when
// its plan key (plan inputs and sensor size) changed.
std::shared_ptr<const PanoramaShotPlan> currentPanoramaPlan();

// The longest focal length whose plan stays within 300 shots for the current
// settings and camera.
double panoramaFocalCap();

// The focal length the current plan uses: the fisheye's, else the lens
// focal length capped by panoramaFocalCap.
double panoramaFocalLength();

}  // namespace orvane::planning
