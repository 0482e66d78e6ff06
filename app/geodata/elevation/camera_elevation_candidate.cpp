/*
 * Passes the first candidate to the shared notifier; an empty list clears it, so no earlier
 * candidate lingers.
 */
#include "geodata/elevation/camera_elevation_candidate.h"

namespace orvane::geodata {

void publishCameraElevationCandidate(const std::vector<common::CameraMarkerLink>& candidates) {
  auto& notifier = common::CameraPinGroundState::instance().cameraMarkerLink;
  if (candidates.empty()) {
    notifier.setValue(std::nullopt);
  } else {
    notifier.setValue(candidates.front());
  }
}

}  // namespace orvane::geodata
