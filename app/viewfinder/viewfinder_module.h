#pragma once

namespace orvane::viewfinder {

// Registers the viewfinder area with the application: what follows a
// capture on screen (the flight of the picture, its sheet, the message and
// the haptic cue). Start-up calls it once; the edges to areas it may not
// include are the composition root's.
void registerViewfinderModule();

}  // namespace orvane::viewfinder
