#pragma once

namespace orvane::root {

// Gives the home page the map's small views that the map engines and
// surface provide (the map centre's crosshair layer), and lets the web
// maps offer a tapped place as a selection.
void installMapSurfaceViewPorts();

}  // namespace orvane::root
