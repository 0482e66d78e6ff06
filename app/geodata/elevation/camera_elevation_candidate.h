#pragma once

#include <vector>

#include "common/terrain/camera_pin_ground_state.h"

namespace orvane::geodata {

// Publishes the camera-elevation candidate that the camera pin's eye and
// ground elevation are read from: the first of `candidates` (markers or
// buildings near the camera pin with their heights, nearest first), or
// nothing for an empty list. Listeners hear only of a real change.
void publishCameraElevationCandidate(const std::vector<common::CameraMarkerLink>& candidates);

}  // namespace orvane::geodata
