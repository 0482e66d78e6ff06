#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "planning/photo_calculators/panorama/core/panorama_settings.h"

namespace orvane::planning {

// The frozen input of one panorama plan (angles in degrees): the settings
// resolved for the lens in use, and the shot the viewer shows first.
struct PanoramaRequest {
  double horizontalSweep = 180;            // 360 for a full sphere
  double verticalSweep = 0;                // 180 for a full sphere
  double focalLength = 50;                 // mm
  bool portrait = true;
  int overlap = 40;                        // percent
  double clickdegH = 0;                    // 0 = no click stop
  double clickdegV = 0;
  std::optional<double> horizonElevation;  // none = automatic
  double centerAz = 0;
  double centerEl = 0;
  PanoramaCanvasProjection canvasProjection = PanoramaCanvasProjection::rectangular;
  int shotNumber = 1;                      // 1-based
  std::optional<double> fisheyeCircle;     // present exactly for a fisheye lens

  // Full sphere turned into 360 by 180; a fisheye takes its own focal length
  // and image circle, any other lens `focalLengthMm`.
  static PanoramaRequest fromSettings(const PanoramaSettings& settings, double focalLengthMm, int shotNumber = 1);

  bool isFullSphere() const { return horizontalSweep >= 360 && verticalSweep >= 180; }

  // Equal in everything that changes the plan (all but the projection and the shot number).
  static bool samePlanInputs(const PanoramaRequest& a, const PanoramaRequest& b);

  friend bool operator==(const PanoramaRequest& a, const PanoramaRequest& b) {
    return samePlanInputs(a, b) && a.canvasProjection == b.canvasProjection && a.shotNumber == b.shotNumber;
  }
};

// The cache key of a computed plan: the request and the sensor size (mm) it was made for.
struct PanoramaPlanKey {
  PanoramaRequest request;
  double sensorWidthMm = 0;
  double sensorHeightMm = 0;

  friend bool operator==(const PanoramaPlanKey& a, const PanoramaPlanKey& b) {
    return PanoramaRequest::samePlanInputs(a.request, b.request) && a.sensorWidthMm == b.sensorWidthMm &&
           a.sensorHeightMm == b.sensorHeightMm;
  }
};

// The quick frame-count estimate of a request for a rectilinear frame of
// h by v degrees (no row layout); full spheres are scaled by 2/pi.
double estimateShotCountForFrame(const PanoramaRequest& request, double frameH, double frameV);

// The most frames a plan may take; longer rectilinear lenses are capped to stay within it.
inline constexpr double kPanoramaShotLimit = 300;

// The rectilinear frame angles (h, v, degrees) of a focal length (mm) on the sensor in use.
using FrameAnglesAt = std::function<std::pair<double, double>(double focalLengthMm)>;

// The longest focal length in 1..5000 mm whose estimate stays within the
// shot limit: 5000 when that is within it, else 40 rounds of bisection.
double maxFocalForShotLimit(const PanoramaRequest& request, const FrameAnglesAt& frameAngles);

}  // namespace orvane::planning
