#pragma once

namespace orvane::root {

// Fills what the home-map camera state needs of the root: the pixel ratio of
// the application's main view, which the pin bitmaps are made at.
void installHomeMapCameraPorts();

}  // namespace orvane::root
