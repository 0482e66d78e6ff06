#pragma once

namespace orvane::root {

// The home map overlays of the camera clouds, rockets and offline imagery:
// the offline imagery switch of the home page, the live-rockets switch of the
// layers sheet, and the start after the first frame of the rocket transit
// layer, the user's markers and the user's tracks.
void installHomeMapOverlayPorts();

}  // namespace orvane::root
