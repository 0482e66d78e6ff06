/*
 * Pure functions that work out a focal length and reference heights from the values passed in; an
 * opened value left unset falls back on the camera pin's.
 */
#include "viewfinder/scene_loading/core/view_measures.h"

#include <cmath>

namespace orvane::viewfinder {

double rectilinearFocalLengthMm(ViewfinderProjection projection, double fieldOfView, double frameWidthMm) {
  if (projection != ViewfinderProjection::rectilinear) return 0;
  // A 36 mm frame side at a field of view of pi/2 gives 36 / (2 x 1) = 18 mm.
  return frameWidthMm / (2 * std::tan(fieldOfView / 2));
}

double viewerReferenceHeight(const ViewerHeightInputs& in) {
  if (in.aerialMode) return in.aerialAltitude;
  return in.openedEyeElevation.value_or(in.pinEyeElevation);
}

std::optional<double> openedGroundElevation(const ViewerHeightInputs& in) {
  return in.openedGroundElevation ? in.openedGroundElevation : in.pinGroundElevation;
}

}  // namespace orvane::viewfinder
