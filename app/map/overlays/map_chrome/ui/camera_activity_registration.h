#pragma once

namespace orvane::map {

// Gives the home map's camera activity chip the interval run and the held
// shutter of the connected camera.
void registerCameraActivity();

}  // namespace orvane::map
