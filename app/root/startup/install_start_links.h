#pragma once

namespace orvane::root {

// Has the first home page tie the app-wide values together (the focal-length
// link, the camera-to-scene distance, the ephemeris settings watch) as part
// of its once-per-process wiring.
void installStartLinkPorts();

}  // namespace orvane::root
