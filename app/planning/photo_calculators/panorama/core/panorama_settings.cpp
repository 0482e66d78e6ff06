/*
 * Holds the rules that keep panorama settings consistent: copying with changes, widening the sweep
 * for disc-shaped projections, and choosing the elevation of a full sphere's first row. That
 * elevation comes from defaultHorizonElevation unless the user set one, and snapElevationToClick
 * then puts it on a stop of the head. The functions return new values and leave their input
 * unchanged.
 */
#include "planning/photo_calculators/panorama/core/panorama_settings.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::planning {

bool isCircularProjection(PanoramaCanvasProjection projection) {
  return projection == PanoramaCanvasProjection::littlePlanet || projection == PanoramaCanvasProjection::fisheye;
}

PanoramaCanvasProjection projectionFromIndex(long long index) {
  // Clamping before the cast, in the wide type, keeps huge or negative indexes valid: -3 gives 0
  // and 12 gives 11.
  return static_cast<PanoramaCanvasProjection>(std::clamp<long long>(index, 0, kPanoramaCanvasProjectionCount - 1));
}

PanoramaSettings PanoramaSettings::copyWith(const Change& change) const {
  PanoramaSettings copy = *this;
  if (change.horizontalSweep) copy.horizontalSweep = *change.horizontalSweep;
  if (change.verticalSweep) copy.verticalSweep = *change.verticalSweep;
  if (change.full360) copy.full360 = *change.full360;
  if (change.overlap) copy.overlap = *change.overlap;
  if (change.clickdegH) copy.clickdegH = *change.clickdegH;
  if (change.clickdegV) copy.clickdegV = *change.clickdegV;
  // Testing the outer optional alone lets an empty inner one through, which resets the row to
  // automatic.
  if (change.horizonElevation) copy.horizonElevation = *change.horizonElevation;
  if (change.portrait) copy.portrait = *change.portrait;
  if (change.centerAz) copy.centerAz = *change.centerAz;
  if (change.centerEl) copy.centerEl = *change.centerEl;
  if (change.fisheye) copy.fisheye = *change.fisheye;
  if (change.fisheyeFocal) copy.fisheyeFocal = *change.fisheyeFocal;
  if (change.fisheyeCircle) copy.fisheyeCircle = *change.fisheyeCircle;
  return copy;
}

PanoramaSettings adaptSettingsToProjection(PanoramaCanvasProjection projection, const PanoramaSettings& settings) {
  if (!isCircularProjection(projection) || settings.full360 || settings.horizontalSweep >= 360) return settings;
  // 180 by 180 degrees becomes the full sphere, while 180 by 60 becomes 360 by 60. The result
  // still carries the old canvasProjection.
  if (settings.verticalSweep >= 180) return settings.copyWith({.full360 = true});
  return settings.copyWith({.horizontalSweep = 360.0});
}

double roundHalfAway(double value) { return std::round(value); }

double snapElevationToClick(double elevation, double clickStep) {
  const double clamped = std::clamp(elevation, 0.0, 85.0);
  if (!(clickStep > 0)) return clamped;
  const double lower = clamped > 0 ? 1.0 : 0.0;
  // At least one step is allowed, so the range stays valid for steps above 85. With a step of 15,
  // 38 goes to 45 and 3 is lifted to 15 rather than dropping to 0; a step of 90 gives 90, beyond
  // the 85 clamp.
  const double upper = std::max(1.0, std::floor(85.0 / clickStep));
  const double steps = std::clamp(roundHalfAway(clamped / clickStep), lower, upper);
  return steps * clickStep;
}

double defaultHorizonElevation(double verticalFov) {
  if (!(verticalFov > 0)) return 0;
  // A fisheye frame can be taller than 180 degrees, where the tangent turns
  // negative: such a frame reaches the zenith like a 180 degree one.
  if (verticalFov >= 180) return 85;
  // For 60 degrees, 0.6 * tan 30 is 0.346, whose arctangent of 19.1 rounds to 20. Small frames
  // that round to 0 are raised to 5 below.
  const double raw = base::atanDegrees(0.6 * base::tanDegrees(verticalFov / 2));
  const double rounded = roundHalfAway(raw / 5) * 5;
  return std::clamp(std::max(rounded, 5.0), 5.0, 85.0);
}

}  // namespace orvane::planning
