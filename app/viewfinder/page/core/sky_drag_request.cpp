/*
 * Builds the camera spot search's request from the state of a sky drag, or gives nothing when one
 * of the five required inputs is missing. The subject's top is worked out first, because the
 * altitude offset is measured to it. Whether the candidate is the snapped body then decides
 * between a limb to aim and an azimuth offset to keep.
 */
#include "viewfinder/page/core/sky_drag_request.h"

#include "base/angle_math.h"
#include "common/geo/geodesy.h"
#include "common/geo/local_frames.h"

namespace orvane::viewfinder {
namespace {

std::optional<LimbAlignment> alignmentOf(SkyDragLimb limb) {
  switch (limb) {
    case SkyDragLimb::lowerLimb:
      return LimbAlignment::lowerLimb;
    case SkyDragLimb::centre:
      return LimbAlignment::centre;
    case SkyDragLimb::upperLimb:
      return LimbAlignment::upperLimb;
    case SkyDragLimb::none:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<CameraSpotRequest> buildCameraSpotRequest(const SkyDragRequestInput& input) {
  if (!input.scenePin || !input.camera || !input.sceneLoaded || !input.subject || !input.candidate) {
    return std::nullopt;
  }
  const double ground = input.groundOverride.value_or(input.sceneElevationAtPin.value_or(input.sceneGround));
  const double top = ground + input.sceneHeight.value_or(0);
  const bool snapped = input.candidate->body == input.snappedBody;

  CameraSpotRequest request;
  request.target = *input.scenePin;
  request.camera = *input.camera;
  request.body = input.candidate->body == SkyDragBody::moon ? "moon" : "sun";
  request.targetHeight = top;
  request.distance = common::geodesicDistance(*input.camera, *input.scenePin);
  request.eyeElevation = input.eyeElevation;
  // The scene's own measure of the subject's altitude against the ellipsoid's.
  request.altitudeOffset =
      input.subject->altitude - common::elevationAngleBetween(*input.camera, *input.scenePin, input.eyeAltitude, top);
  request.timeMicros = input.timeMicros;
  request.draggedAzimuth = input.subject->azimuth;
  request.draggedAltitude = input.subject->altitude;
  // Wrapped to the short way round north: a body at 359 degrees and a subject at 1 give -2, not
  // 358.
  request.azimuthOffset = snapped ? 0 : base::normalizeDegreesSigned(input.candidate->azimuth - input.subject->azimuth);
  request.defaultCorrection = input.candidate->altitude - input.subject->altitude;
  // A snap in azimuth only has the limb none, for which alignmentOf gives an empty value, so no
  // limb is set.
  if (snapped) request.limbAlignment = alignmentOf(input.snappedLimb);
  request.directionAt = input.directionAt;
  return request;
}

}  // namespace orvane::viewfinder
