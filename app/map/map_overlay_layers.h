#pragma once

namespace orvane::map {

// Registers the map's own layers of the run, each made after the first frame
// on the process's overlay: the user's markers (a tap focuses the marker),
// the imported tracks and the live line of the track being recorded.
void registerMapOverlayLayers();

}  // namespace orvane::map
