/*
 * Works out the panorama's canvas projection, coverage and centre in functions without state of
 * their own, which return new values and leave the caller's settings alone. A drag adds unrounded
 * changes to the centre, and roundPanoramaCentre() brings it to tenths afterwards, so small
 * movements are not lost on the way.
 */
#include "viewfinder/panorama/core/panorama_centre_rules.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {
namespace {

bool needsFullSphere(PanoramaCanvasProjection projection) {
  return projection == PanoramaCanvasProjection::littlePlanet || projection == PanoramaCanvasProjection::fisheye;
}

// fmod keeps the sign of its input, so -10 stays -10 until 360 is added and gives 350; the outer
// fmod brings 10, by then 370, back to 10.
double wrap360(double degrees) { return std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0); }

// std::round takes halves away from zero, as the stored centre does.
double roundToTenth(double degrees) { return std::round(degrees * 10) / 10; }

}  // namespace

PanoramaCanvasProjection effectiveCanvasProjection(std::optional<PanoramaCanvasProjection> choice,
                                                   const PanoramaPlanShape& plan) {
  if (choice && (!needsFullSphere(*choice) || plan.horizontalSpan >= 360)) return *choice;
  return plan.fisheyeLens ? PanoramaCanvasProjection::fisheye : PanoramaCanvasProjection::rectangular;
}

PanoramaCoverage coverageForCanvas(PanoramaCoverage coverage, PanoramaCanvasProjection projection) {
  if (!needsFullSphere(projection) || coverage.full360 || coverage.horizontalSpan >= 360) return coverage;
  if (coverage.verticalSpan >= 180) {
    coverage.full360 = true;
  } else {
    coverage.horizontalSpan = 360;
  }
  return coverage;
}

PanoramaCoverage centreOnView(PanoramaCoverage coverage, double yawDegrees, double pitchDegrees) {
  // Rounding 359.96 gives 360, which is north again.
  coverage.centreAzimuth = wrap360(roundToTenth(wrap360(yawDegrees)));
  if (!coverage.full360) coverage.centreElevation = roundToTenth(std::clamp(pitchDegrees, -90.0, 90.0));
  return coverage;
}

PanoramaCentreDrag dragPanoramaCentre(const PanoramaCoverage& coverage, double canvasTilt,
                                      PanoramaCanvasProjection projection, double yawChange, double pitchChange) {
  PanoramaCentreDrag out{coverage, canvasTilt};
  if (projection == PanoramaCanvasProjection::stereographic) {
    out.canvasTilt = std::clamp(canvasTilt + pitchChange, -kCanvasTiltLimit, kCanvasTiltLimit);
    // The tilt has used up the vertical drag, so the centre's elevation must not receive it as
    // well.
    pitchChange = 0;
  }
  const double span = coverage.full360 ? 180 : coverage.verticalSpan;
  // A span of 100 lets the centre run from -40 to 40. Beyond 180 these formulas would cross, and
  // std::clamp needs its bounds in order, so the full range is used instead.
  const double lowest = span >= 180 ? -90 : span / 2 - 90;
  const double highest = span >= 180 ? 90 : 90 - span / 2;
  out.coverage.centreAzimuth = wrap360(coverage.centreAzimuth + yawChange);
  out.coverage.centreElevation = std::clamp(coverage.centreElevation + pitchChange, lowest, highest);
  return out;
}

PanoramaCoverage roundPanoramaCentre(PanoramaCoverage coverage) {
  coverage.centreAzimuth = std::fmod(roundToTenth(coverage.centreAzimuth), 360.0);
  coverage.centreElevation = roundToTenth(coverage.centreElevation);
  return coverage;
}

bool followsCentreElevation(const PanoramaCoverage& coverage) {
  return !coverage.full360 && coverage.verticalSpan < 180;
}

bool topInsetChanged(double published, double measured) { return std::abs(measured - published) > 0.5; }

// The inner max keeps the bounds in order for a count of 0, which gives shot 1.
int clampedShotNumber(int selected, int shotCount) { return std::clamp(selected, 1, std::max(1, shotCount)); }

// A 50 mm lens on a body 24 mm wide gives 36 * 50 / 24, or 75 mm.
double equivalentFocalMm(double focalMm, double bodyWidthMm) { return 36 * focalMm / bodyWidthMm; }

}  // namespace orvane::viewfinder
