#pragma once

namespace orvane::root {

// Gives the home page its map: the map host with the marker layer, the
// chrome, the camera fan's handles and the offline flow's area frame and
// download chip over it (the map's and the user data's views, which no area
// may include together); and the live web views' crash-report key.
void installHomeMapPorts();

}  // namespace orvane::root
