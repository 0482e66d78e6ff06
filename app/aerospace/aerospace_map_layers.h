#pragma once

namespace orvane::aerospace {

// Registers the area's home-map layers (live satellites, live aircraft and
// the station transit strips, each made after the first frame with its stored
// switch) and fills the map's ports that reach them: the layers sheet's
// switches, the aircraft rows' close and the camera pin's transit pick.
void registerAerospaceMapLayers();

}  // namespace orvane::aerospace
