#pragma once

#include "common/geo/home_map_pin_kind.h"

namespace orvane::map {

// Puts the marker of a placed pin on the home map ("home_map_pin_camera" or
// "home_map_pin_scene": its pin image for the kind and selected state,
// 48 x 56 anchored at the foot disc, draggable, z-index 1000 for the camera
// and 1001 for the scene), or removes it when the pin has no point. A drag
// places the pin where it was let go (checking the rooftop); a tap selects
// the pin, or clears the selection when it was selected.
void refreshPinMarker(common::HomeMapPinKind kind);

// Keeps both pin markers in step with the selected pin, for the process.
void startPinMarkers();

}  // namespace orvane::map
