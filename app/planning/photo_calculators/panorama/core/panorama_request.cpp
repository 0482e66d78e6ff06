/*
 * Turns the panorama settings into the request a plan is computed from, and estimates how many
 * frames that request needs. fromSettings resolves the full-sphere and fisheye switches once, so
 * the estimate works on plain sweeps. maxFocalForShotLimit runs the estimate at trial focal
 * lengths, using the caller's frame-angle function.
 */
#include "planning/photo_calculators/panorama/core/panorama_request.h"

#include <algorithm>

namespace orvane::planning {

PanoramaRequest PanoramaRequest::fromSettings(const PanoramaSettings& settings, double focalLengthMm, int shotNumber) {
  PanoramaRequest r;
  r.horizontalSweep = settings.full360 ? 360.0 : settings.horizontalSweep;
  r.verticalSweep = settings.full360 ? 180.0 : settings.verticalSweep;
  r.focalLength = settings.fisheye ? settings.fisheyeFocal : focalLengthMm;
  if (settings.fisheye) r.fisheyeCircle = settings.fisheyeCircle;
  r.portrait = settings.portrait;
  r.overlap = settings.overlap;
  r.clickdegH = settings.clickdegH;
  r.clickdegV = settings.clickdegV;
  r.horizonElevation = settings.horizonElevation;
  r.centerAz = settings.centerAz;
  r.centerEl = settings.centerEl;
  r.canvasProjection = settings.canvasProjection;
  r.shotNumber = shotNumber;
  return r;
}

// PanoramaPlanKey compares through this, so a new field that changes the plan must be added here,
// or plans for different inputs would count as equal.
bool PanoramaRequest::samePlanInputs(const PanoramaRequest& a, const PanoramaRequest& b) {
  return a.horizontalSweep == b.horizontalSweep && a.verticalSweep == b.verticalSweep &&
         a.focalLength == b.focalLength && a.portrait == b.portrait && a.overlap == b.overlap &&
         a.clickdegH == b.clickdegH && a.clickdegV == b.clickdegV && a.horizonElevation == b.horizonElevation &&
         a.centerAz == b.centerAz && a.centerEl == b.centerEl && a.fisheyeCircle == b.fisheyeCircle;
}

double estimateShotCountForFrame(const PanoramaRequest& request, double frameH, double frameV) {
  const double keep = 1 - std::clamp(request.overlap, 0, 90) / 100.0;
  const double h = std::clamp(request.horizontalSweep, 1.0, 360.0);
  // A vertical sweep of 0 counts as one frame height. At 40 % overlap a 40 by 60 degree frame over
  // 180 degrees gives 180 / 24 = 7.5 columns, 60 / 36 = 1.67 rows and an estimate of 12.5.
  const double v = request.isFullSphere() ? 180.0 : std::clamp(std::max(request.verticalSweep, frameV), 1.0, 180.0);
  const double columns = std::max(h / (frameH * keep), 1.0);
  const double rows = std::max(v / (frameV * keep), 1.0);
  const double estimate = columns * rows;
  return request.isFullSphere() ? estimate * 0.6366197723675814 : estimate;
}

double maxFocalForShotLimit(const PanoramaRequest& request, const FrameAnglesAt& frameAngles) {
  const auto estimateAt = [&](double focal) {
    const auto [h, v] = frameAngles(focal);
    return estimateShotCountForFrame(request, h, v);
  };
  double low = 1, high = 5000;
  if (estimateAt(high) <= kPanoramaShotLimit) return high;
  // Relies on the estimate growing with focal length. high stays over the limit and low moves only
  // to lengths within it, so low is returned; it stays 1 when no trial fits.
  for (int round = 0; round < 40; ++round) {
    const double middle = (low + high) / 2;
    if (estimateAt(middle) > kPanoramaShotLimit) {
      high = middle;
    } else {
      low = middle;
    }
  }
  return low;
}

}  // namespace orvane::planning
