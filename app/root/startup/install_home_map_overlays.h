#pragma once

namespace orvane::root {

// The home map overlays of the camera clouds, rockets and offline imagery:
// the offline imagery switch of the home page, the live-rockets switch of the
// layers sheet and the rocket transit layer's start after the first frame.
void installHomeMapOverlayPorts();

}  // namespace orvane::root
