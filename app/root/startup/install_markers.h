#pragma once

namespace orvane::root {

// Gives the marker bulk editor the user's stored markers to load and save.
void installMarkerPorts();

}  // namespace orvane::root
