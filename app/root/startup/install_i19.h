#pragma once

namespace orvane::root {

// Gives the home page the map's small views that the map engines and
// surface provide: the map centre's crosshair layer.
void installMapSurfaceViewPorts();

}  // namespace orvane::root
