#pragma once

namespace orvane::root {

// Gives the home map's camera activity chip the interval run and the held
// shutter of the connected camera.
void installCameraActivityPorts();

}  // namespace orvane::root
