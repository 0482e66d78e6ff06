#pragma once

namespace orvane::root {

// Gives the home page the map's small views that the map surface provides
// (the map centre's crosshair layer).
void installHomeMapViewPorts();

}  // namespace orvane::root
