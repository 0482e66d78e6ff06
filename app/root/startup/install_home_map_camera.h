#pragma once

namespace orvane::root {

// Fills what the home-map camera state needs: the pin markers and the
// marker-layer switches of the home map, the ground resolution, the pixel
// ratio of the application's main view (which the pin bitmaps are made at);
// and the rocket transits' camera aim.
void installHomeMapCameraPorts();

}  // namespace orvane::root
