/*
 * Turns the marker of a location link into a candidate in the shared camera ground state, then has
 * the camera's ground resolved again with the height kept.
 */
#include "map/pins/camera_marker_link.h"

#include <algorithm>

#include "common/terrain/camera_pin_ground_state.h"
#include "map/pins/home_map_pins.h"
#include "user_data/camera_elevation/camera_ground_resolution.h"

namespace orvane::map {

QCoro::Task<> linkCameraMarker(bool heightIsElevation, double heightMeters) {
  const auto pin = cameraPinLocation().value();
  if (!pin) co_return;
  // The candidate must be in place before the resolve below starts. Its distance is 0 because it
  // sits exactly on the pin, and a height of -3 becomes 0.
  common::CameraPinGroundState::instance().cameraMarkerLinkCandidate =
      common::CameraMarkerCandidate{.id = "link:camera_marker",
                                     .title = "Camera Marker",
                                     .point = *pin,
                                     .height = std::max(heightMeters, 0.0),
                                     .heightIsElevation = heightIsElevation,
                                     .distance = 0,
                                     .width = 2.0};
  co_await user_data::resolveCameraGround(/*keepHeight=*/true);
}

}  // namespace orvane::map
